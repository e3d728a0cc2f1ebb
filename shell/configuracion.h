#pragma once
#include <SimpleIni.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/texto_ini.h"

// The nine function bindings of the main window: a key code and a joystick button each.
enum TFuncion { fPause, fAyuda, fVerChat, fChat, fVerFrames, fCaptura, fJugadorSiguiente, fJugadorAnterior, fSalir };
constexpr int NumFunciones = 9;
extern const char* const NombresFunciones[NumFunciones];

// TarvellaOnline.ini: read once at start, written back at close, when a game is
// abandoned and when the options are saved. The file stays open (in memory)
// for the whole run so that keys we never write survive untouched.
class TConfiguracion {
 public:
  // Opens the file; a missing or unreadable one reads as empty.
  void Abrir(const std::string& Fichero);
  const std::string& Fichero() const { return FFichero; }
  CSimpleIniA& Ini() { return FIni; }

  // Replaying a game: the configuration it was recorded with, kept in memory only.
  bool CargarTexto(const std::string& Texto);
  bool Texto(std::string& Texto) { return TextoDeIni(FIni, Texto); }
  // Saving does nothing (and succeeds): a replay leaves the files as they are.
  bool SoloLectura = false;

  bool LeerConfiguracion();
  // Writes the keys we own, then [Version]; saved through a temporary file so a
  // crash never leaves half a file behind.
  bool GrabarConfiguracion();
  bool Guardar();

  std::string LeerTexto(const char* Seccion, const char* Clave, const std::string& Defecto) const;
  long LeerEntero(const char* Seccion, const char* Clave, long Defecto) const;

  // [Pantalla]
  bool PantallaCompleta = false, VerFrames = false, Transparencias = false, VTransparentes = false;
  int16_t CanalAlpha = 0;
  // [Volumen]
  bool MusicaOn = false, SonidosOn = false;
  int VolumenSonidos = 0, VolumenMusica = 0;
  // [Teclas] and [Joystick]
  std::array<uint16_t, NumFunciones> Teclas{};
  std::array<uint16_t, NumFunciones> Botones{};
  // [Conexiones]
  int32_t TiempoTramas = 0;
  std::string URL;
  int16_t Puerto = 0;
  // Read only, never written back: the web site of the two pages (default: the
  // service's own address) and extra certificates for a service of one's own.
  std::string URLWeb;
  std::string CAFile;
  // [Trucos]
  bool Invulnerable = false;
  // [Configuracion]
  uint32_t Intervalo = 0;
  bool AltaPrioridad = false, DepuracionClicks = false;
  // Language name written back as Idioma (the selected entry of the language list).
  std::string Idioma;

  static constexpr const char* URLPorDefecto = "https://www.tarvella-online.net/";

 private:
  CSimpleIniA FIni{true, false, false};
  std::string FFichero;
  // A file that exists but could not be read is never replaced by the defaults.
  bool FIlegible = false;
};
