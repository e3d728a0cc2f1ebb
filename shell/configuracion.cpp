/*
 * Keeps TarvellaOnline.ini in a CSimpleIniA for the whole run. Abrir loads it, LeerConfiguracion
 * copies its keys into typed fields with defaults and bounds, and GrabarConfiguracion writes the
 * fields back, then calls Guardar. The key name for each function comes from NombresFunciones,
 * whose order follows TFuncion and both default tables.
 */
#include "shell/configuracion.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "engine/texto_ini.h"
#include "shell/version.h"

const char* const NombresFunciones[NumFunciones] = {
    "Pause", "Ayuda", "VerChat", "Chat", "VerFrames", "Captura", "JugadorSiguiente", "JugadorAnterior", "Salir"};

namespace {
// Same order as NombresFunciones: Pause gets key 80 and button 5.
constexpr uint16_t TeclasPorDefecto[NumFunciones] = {80, 72, 121, 120, 122, 123, 34, 33, 27};
constexpr uint16_t BotonesPorDefecto[NumFunciones] = {5, 4, 6, 7, 8, 9, 10, 11, 12};
}  // namespace

void TConfiguracion::Abrir(const std::string& Fichero) {
  FFichero = Fichero;
  // Read whole and leniently: a NUL, a broken section header or a stray byte costs that
  // line at most, so the next save keeps every key that could be read.
  std::vector<std::string> avisos;
  const TResultadoFichero r = CargarIni(FIni, Fichero, LimiteIni, &avisos);
  for (const std::string& a : avisos) LogLine("WARNING in " + Fichero + " : " + a);
  // A missing file does not count as unreadable: it reads as empty, the defaults apply and the
  // first save creates it.
  FIlegible = r != TResultadoFichero::Correcto && r != TResultadoFichero::NoExiste;
  if (FIlegible)
    LogLine("ERROR reading " + Fichero + " : the file " + TextoResultado(r) + ", using the defaults");
}

// Drops every loaded key and clears FIlegible; returns true when SimpleIni accepts the text (a
// result of 0 or above).
bool TConfiguracion::CargarTexto(const std::string& Texto) {
  FIni.Reset();
  FIlegible = false;
  return FIni.LoadData(Texto) >= 0;
}

std::string TConfiguracion::LeerTexto(const char* Seccion, const char* Clave,
                                      const std::string& Defecto) const {
  const char* v = FIni.GetValue(Seccion, Clave, nullptr);
  return v ? v : Defecto;
}

long TConfiguracion::LeerEntero(const char* Seccion, const char* Clave, long Defecto) const {
  return FIni.GetLongValue(Seccion, Clave, Defecto);
}

bool TConfiguracion::LeerConfiguracion() {
  // Any non-zero integer reads as true.
  auto booleano = [&](const char* s, const char* k, bool d) { return LeerEntero(s, k, d ? 1 : 0) != 0; };
  // Out-of-range values are clamped: a Sonido of 150 reads as 100, and one of -5 reads as 0.
  auto acotado = [&](const char* s, const char* k, long d, long lo, long hi) {
    return std::clamp(LeerEntero(s, k, d), lo, hi);
  };
  PantallaCompleta = booleano("Pantalla", "PantallaCompleta", true);
  VerFrames = booleano("Pantalla", "VerFrames", true);
  Transparencias = booleano("Pantalla", "Transparencias", true);
  VTransparentes = booleano("Pantalla", "VTransparentes", true);
  CanalAlpha = static_cast<int16_t>(acotado("Pantalla", "CanalAlpha", 1, 0, 1));
  MusicaOn = booleano("Volumen", "MusicaOn", true);
  SonidosOn = booleano("Volumen", "SonidosOn", true);
  VolumenSonidos = static_cast<int>(acotado("Volumen", "Sonido", 90, 0, 100));
  VolumenMusica = static_cast<int>(acotado("Volumen", "Musica", 70, 0, 100));
  for (int i = 0; i < NumFunciones; ++i)
    Teclas[i] = static_cast<uint16_t>(acotado("Teclas", NombresFunciones[i], TeclasPorDefecto[i], 0, 65535));
  for (int i = 0; i < NumFunciones; ++i)
    Botones[i] = static_cast<uint16_t>(acotado("Joystick", NombresFunciones[i], BotonesPorDefecto[i], 0, 65535));
  // The bounds are the field type's own range, so the cast cannot wrap: a Puerto of 70000 becomes
  // 32767.
  TiempoTramas = static_cast<int32_t>(acotado("Conexiones", "TiempoTramas", 100, INT32_MIN, INT32_MAX));
  URL = LeerTexto("Conexiones", "URL", URLPorDefecto);
  // URLWeb defaults to the URL just read, not to URLPorDefecto.
  URLWeb = LeerTexto("Conexiones", "URLWeb", URL);
  CAFile = LeerTexto("Conexiones", "CAFile", "");
  Puerto = static_cast<int16_t>(acotado("Conexiones", "Puerto", 6500, INT16_MIN, INT16_MAX));
  Invulnerable = booleano("Trucos", "Invulnerable", false);
  Intervalo = static_cast<uint32_t>(acotado("Configuracion", "Intervalo", 15, 0, 50));
  AltaPrioridad = booleano("Configuracion", "Prioridad", false);
  DepuracionClicks = booleano("Configuracion", "DepuracionClicks", false);
  return true;
}

// TiempoTramas, URL, URLWeb, CAFile, Invulnerable, Intervalo and DepuracionClicks are never
// written, so the file keeps its own values for them.
bool TConfiguracion::GrabarConfiguracion() {
  bool ok = true;
  auto entero = [&](const char* s, const char* k, long v) {
    // The call comes before && ok, so every key is still written after an earlier one failed.
    ok = FIni.SetLongValue(s, k, v) >= 0 && ok;
  };
  auto booleano = [&](const char* s, const char* k, bool v) { entero(s, k, v ? 1 : 0); };
  booleano("Pantalla", "PantallaCompleta", PantallaCompleta);
  booleano("Pantalla", "VerFrames", VerFrames);
  booleano("Pantalla", "Transparencias", Transparencias);
  booleano("Pantalla", "VTransparentes", VTransparentes);
  entero("Pantalla", "CanalAlpha", CanalAlpha);
  entero("Conexiones", "Puerto", Puerto);
  entero("Volumen", "Sonido", VolumenSonidos);
  entero("Volumen", "Musica", VolumenMusica);
  booleano("Volumen", "SonidosOn", SonidosOn);
  booleano("Volumen", "MusicaOn", MusicaOn);
  ok = FIni.SetValue("Configuracion", "Idioma", Idioma.c_str()) >= 0 && ok;
  booleano("Configuracion", "Prioridad", AltaPrioridad);
  for (int i = 0; i < NumFunciones; ++i) entero("Teclas", NombresFunciones[i], Teclas[i]);
  for (int i = 0; i < NumFunciones; ++i) entero("Joystick", NombresFunciones[i], Botones[i]);
  ok = FIni.SetValue("Version", "Version", VersionJuego) >= 0 && ok;
  ok = FIni.SetValue("Version", "SubVersion", SubVersionJuego) >= 0 && ok;
  // Guardar runs even when a key failed to be set.
  return Guardar() && ok;
}

bool TConfiguracion::Guardar() {
  if (SoloLectura) return true;
  if (FFichero.empty()) return false;
  // A file that could not be read at start is left as it is, so keys it may hold are not replaced
  // by defaults.
  if (FIlegible) {
    LogLine("ERROR " + FFichero + " could not be read at start: it is left as it is");
    return false;
  }
  FIni.SetSpaces(false);
  std::string motivo;
  if (!GuardarIni(FIni, FFichero, &motivo)) {
    LogLine("ERROR " + motivo + " : the configuration was not saved");
    return false;
  }
  return true;
}
