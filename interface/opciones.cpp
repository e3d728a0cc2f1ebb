/*
 * Holds the options dialog's fields as strings and flags and moves them between player profiles,
 * the sound engine, the settings and the language. Construction registers a provider of the
 * dialog's captions with the language and loads the flag pictures. FormCreate then fills the
 * fields from the first profile, or starts a new one, and from the sound engine and settings, and
 * lists up to nine languages with their flags. Switching, creating or saving writes the profile
 * being left, named by PerfilAnterior, except while FPerfilIlegible marks its file as unreadable.
 * sb_GuardarClick checks the fields, writes the profile, applies sound and settings and closes
 * with OK, while passwords travel only as MD5 digests.
 */
#include "interface/opciones.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/fichero_seguro.h"
#include "engine/texto_utf8.h"
#include "interface/global.h"
#include "engine/log.h"
#include "engine/md5.h"
#include "interface/perfil.h"

namespace {

// The number a field holds, when it holds one (blanks around it allowed).
bool Numero(const std::string& Texto, long& Valor) {
  // strtol skips leading blanks itself; only spaces may follow the number. Example: "  42 " gives
  // 42 and true, "4x" gives false.
  const char* inicio = Texto.c_str();
  char* fin = nullptr;
  Valor = std::strtol(inicio, &fin, 10);
  // No digit was consumed (empty text or letters), so the field holds no number.
  if (fin == inicio) return false;
  while (*fin == ' ') ++fin;
  return *fin == 0;
}

std::string Relleno(long Valor, int Cifras) {
  char t[16];
  // Pads with zeros to Cifras digits, so Relleno(5, 3) is "005"; longer numbers are not cut.
  std::snprintf(t, sizeof t, "%0*ld", Cifras, Valor);
  return t;
}

std::string Recortado(const std::string& Texto) {
  // Empty or blank-only text gives an empty string, which callers treat as no name.
  const size_t a = Texto.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return Texto.substr(a, Texto.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

// Shown in the password field when a digest is remembered; DigestoContrasenya treats exactly this
// content as "keep the stored digest" instead of hashing it.
const std::string TF_Opciones::MarcadorContrasenya(8, '\x01');

std::string TF_Opciones::TextoJoystick(const std::string& Texto) {
  long n;
  // Text with no number gives "00"; numbers are clamped to 0..15 and padded to two digits: "20"
  // becomes "15", "3" becomes "03".
  return Numero(Texto, n) ? Relleno(std::clamp(n, 0L, 15L), 2) : "00";
}

std::string TF_Opciones::TextoVolumen(const std::string& Texto) {
  long n;
  // Clamped to 0..100 and padded to three digits: "150" becomes "100", "7" becomes "007".
  return Numero(Texto, n) ? Relleno(std::clamp(n, 0L, 100L), 3) : "000";
}

std::string TF_Opciones::TextoPuerto(const std::string& Texto) {
  long n;
  // Clamped to 0..66000 here; sb_GuardarClick caps the stored value again at 32767, so "70000"
  // shows as "66000" and is stored as 32767.
  return Numero(Texto, n) ? std::to_string(std::clamp(n, 0L, 66000L)) : "6500";
}

TF_Opciones::TF_Opciones(TEntornoOpciones Entorno) : FEntorno(std::move(Entorno)) {
  // Seeds every key with its designed caption, so the provider and PonerTextosOpciones always have
  // a value to fall back on.
  for (const auto& c : TLenguaje::ClavesOpciones()) FTitulos[c.Clave] = c.Titulo;
  e_Pais = "es";
  e_Joystick = "00";
  // While the dialog exists, the language file written on a switch gains its captions.
  FEntorno.Lenguaje.EstablecerProveedorOpciones([this] {
    TLenguaje::TValores v;
    for (const auto& c : TLenguaje::ClavesOpciones()) v.emplace_back(c.Clave, FTitulos[c.Clave]);
    return v;
  });
  // Flags need a renderer; without one FBanderas stays null and every flag lookup and fatal flag
  // error below is skipped.
  if (TSDLPantalla* p = FEntorno.Plataforma.Pantalla(); p && p->Renderer)
    FBanderas = std::make_unique<TBanderas>(p->Renderer, FEntorno.CarpetaPrograma + "Paises/");
}

// Removes the provider set in the constructor, whose lambda captures this.
TF_Opciones::~TF_Opciones() { FEntorno.Lenguaje.EstablecerProveedorOpciones(nullptr); }

std::string TF_Opciones::TituloDe(const std::string& Clave) const {
  const auto it = FTitulos.find(Clave);
  // An unknown key gives an empty caption without inserting it, unlike the operator[] used
  // elsewhere.
  return it == FTitulos.end() ? std::string() : it->second;
}

void TF_Opciones::PonerTextosOpciones() {
  TLenguaje& l = FEntorno.Lenguaje;
  const std::string idioma = l.IdiomaActual();
  for (const auto& c : TLenguaje::ClavesOpciones())
    FTitulos[c.Clave] = TLenguaje::LngATexto(l.LeerValor(idioma, "Opciones", c.Clave, FTitulos[c.Clave] + "@"));
}

bool TF_Opciones::FormCreate() {
  PonerTextosOpciones();
  CreandoJugador = false;
  cb_Jugadores = FEntorno.ListaPerfiles;
  if (!cb_Jugadores.empty()) {
    cb_JugadoresIndice = 0;
    CargarDatosPerfil(cb_Jugadores[0]);
  } else {
    // With no profiles the dialog starts on a new player; e_PaisExit checks the constructor's "es"
    // and loads its flag.
    sb_NuevoClick();
    e_PaisExit();
  }
  // e_PaisExit may have found no flag and set a fatal error; the dialog then does not open.
  if (FResultado == TResultado::ErrorFatal) return false;
  if (TVLMSonidoEngine* s = FEntorno.MotorSonido) {
    e_Volumen = Relleno(s->VolumenSonidos, 3);
    e_VolumenMusica = Relleno(s->VolumenMusica, 3);
    bcb_Musica = s->MusicaOn;
    bcb_Sonidos = s->SonidosOn;
  } else {
    e_Volumen = "090";
    e_VolumenMusica = "070";
  }
  // Remembered so Cancel can undo a music toggle, which bcb_MusicaClick applies at once.
  FMusicaAntes = bcb_Musica;
  bcb_Prioridad = FEntorno.Ajustes.AltaPrioridad;
  bcb_do3D = false;
  bcb_Transparencias = FEntorno.Ajustes.Transparencias;
  bcb_VTransparentes = FEntorno.Ajustes.VTransparentes;
  e_Puerto = std::to_string(FEntorno.Ajustes.Puerto);

  FIdiomas.clear();
  const auto& idiomas = FEntorno.Lenguaje.ListaIdiomas();
  // Only the first nine languages get a flag button; i_BanderaClick's K runs from 1 to
  // FIdiomas.size().
  for (size_t k = 0; k < idiomas.size() && k < 9; ++k) {
    const std::string codigo = Minusculas(FEntorno.Lenguaje.LeerValor(idiomas[k], "Idioma", "Bandera", "xx"));
    // A language whose flag is not among the countries shows the unknown flag.
    SDL_Texture* t = FBanderas ? FBanderas->Textura(codigo) : nullptr;
    // A language whose flag code is unknown shows "xx"; the dialog fails only when that picture is
    // missing too, and without FBanderas the language is listed with no flag.
    if (!t && FBanderas) t = FBanderas->Textura("xx");
    if (!t && FBanderas) {
      FatalBandera(codigo);
      return false;
    }
    FIdiomas.push_back({Minusculas(idiomas[k]), t});
  }
  return true;
}

bool TF_Opciones::CargarDatosPerfil(const std::string& Nombre) {
  if (Nombre.empty()) return false;
  const std::string ruta = RutaPerfil(CarpetaPerfiles(), Nombre);
  TPerfil p;
  // A name failing NombreFicheroSimple is never read: p keeps its defaults and leido is false.
  const bool leido = NombreFicheroSimple(Mayusculas(Nombre) + ".ini") && LeerPerfil(ruta, p);
  std::error_code ec;
  // A file that exists but cannot be read is left alone unless the player saves over it.
  FPerfilIlegible = !leido && std::filesystem::exists(ruta, ec);
  if (FPerfilIlegible) LogLine("profile " + Nombre + " cannot be read; the dialog shows the defaults");
  e_Nombre = p.Nombre;
  FDigestoRecordado = p.ContrasenyaMD5;
  // A remembered digest shows only as the marker, and Recordar is ticked exactly when one was
  // stored.
  e_Contrasenya = FDigestoRecordado.empty() ? "" : MarcadorContrasenya;
  bcb_Recordar = !FDigestoRecordado.empty();
  e_Nueva.clear();
  e_Confirmar.clear();
  bcb_Subir = p.SubirOffline;
  e_Pais = p.Pais;
  e_PaisExit();
  TeclaDerecha = static_cast<uint16_t>(p.TeclaDerecha);
  TeclaIzquierda = static_cast<uint16_t>(p.TeclaIzquierda);
  TeclaDisparo = static_cast<uint16_t>(p.TeclaDisparo);
  TeclaSalto = static_cast<uint16_t>(p.TeclaSalto);
  bcb_Joystick = p.Joystick;
  bcb_Teclado = p.Teclado;
  bcb_Invertir = p.InvertirDireccion;
  // Passing the stored id through TextoJoystick shows an out-of-range one clamped: 20 shows as
  // "15".
  e_Joystick = TextoJoystick(std::to_string(p.IDJoystick));
  e_Izquierda = NombreTecla(TeclaIzquierda);
  e_Derecha = NombreTecla(TeclaDerecha);
  e_Disparo = NombreTecla(TeclaDisparo);
  e_Salto = NombreTecla(TeclaSalto);
  // From here this name is written back on switching or saving, even after a failed read, where
  // only FPerfilIlegible stops it.
  PerfilAnterior = Nombre;
  // Whether or not the read worked, the fields now hold the profile or the defaults.
  return leido;
}

std::string TF_Opciones::DigestoContrasenya() const {
  // An unchanged marker means nothing was retyped, so the stored digest is reused; a typed
  // password is hashed and an empty field gives no digest.
  if (e_Contrasenya == MarcadorContrasenya) return FDigestoRecordado;
  return e_Contrasenya.empty() ? std::string() : MD5Texto(e_Contrasenya);
}

bool TF_Opciones::GuardarDatosPerfil(const std::string& Nombre) {
  if (Nombre.empty()) return false;
  TPerfil p;
  p.Nombre = e_Nombre;
  // With Recordar unticked no digest is stored, so the password is forgotten at the next load.
  p.ContrasenyaMD5 = bcb_Recordar ? DigestoContrasenya() : "";
  p.Pais = e_Pais;
  p.SubirOffline = bcb_Subir;
  p.Teclado = bcb_Teclado;
  p.Joystick = bcb_Joystick;
  long n;
  // Same 0..15 clamp as TextoJoystick; text that is not a number stores 0.
  p.IDJoystick = static_cast<int16_t>(Numero(e_Joystick, n) ? std::clamp(n, 0L, 15L) : 0);
  p.InvertirDireccion = bcb_Invertir;
  p.TeclaDerecha = static_cast<int16_t>(TeclaDerecha);
  p.TeclaIzquierda = static_cast<int16_t>(TeclaIzquierda);
  p.TeclaDisparo = static_cast<int16_t>(TeclaDisparo);
  p.TeclaSalto = static_cast<int16_t>(TeclaSalto);
  // Preset so the message still has a reason when the name check fails before EscribirPerfil could
  // fill it in.
  std::string motivo = "not a valid profile name";
  if (!NombreFicheroSimple(Mayusculas(Nombre) + ".ini") ||
      !EscribirPerfil(RutaPerfil(CarpetaPerfiles(), Nombre), p, &motivo)) {
    FMotivoError = "Jugadores/" + Mayusculas(Nombre) + ".ini: " + motivo;
    LogLine("ERROR saving the profile " + FMotivoError, true);
    return false;
  }
  // The unreadable file has just been replaced, so later switches may save this profile again.
  if (Nombre == PerfilAnterior) FPerfilIlegible = false;
  return true;
}

bool TF_Opciones::Grabar(const std::string& Nombre) {
  if (GuardarDatosPerfil(Nombre)) return true;
  // Callers learn of the failure only from the result; the player sees the reason with one b1
  // button.
  FEntorno.Dialogos.MostrarMensaje(FMotivoError, "", Texto("b1"), "");
  return false;
}

void TF_Opciones::Avisar(const std::string& Clave) {
  FEntorno.Dialogos.MostrarMensaje(Texto(Clave.c_str()), "", Texto("b1"), "");
}

void TF_Opciones::FatalBandera(const std::string& Codigo) {
  FResultado = TResultado::ErrorFatal;
  FCerrado = true;
  // Message m1 followed by the relative path of the flag file that was expected.
  FEntorno.Dialogos.ErrorFatal(Texto("m1") + " ..\\Paises\\" + Codigo + ".gif", Texto("b1"));
}

void TF_Opciones::sb_NuevoClick() {
  // The profile being left keeps what was typed into it, as when switching profiles.
  if (!CreandoJugador && !PerfilAnterior.empty() && !FPerfilIlegible) Grabar(PerfilAnterior);
  PerfilAnterior.clear();
  CreandoJugador = true;
  cb_JugadoresIndice = -1;
  e_Nombre.clear();
  e_Contrasenya.clear();
  e_Nueva.clear();
  e_Confirmar.clear();
  FDigestoRecordado.clear();
  bcb_Recordar = false;
  // Default keys for a new player; NombreTecla turns each code into its field's text.
  TeclaDerecha = 39;
  TeclaIzquierda = 37;
  TeclaDisparo = 32;
  TeclaSalto = 38;
  e_Izquierda = NombreTecla(TeclaIzquierda);
  e_Derecha = NombreTecla(TeclaDerecha);
  e_Disparo = NombreTecla(TeclaDisparo);
  e_Salto = NombreTecla(TeclaSalto);
  bcb_Joystick = bcb_Teclado = true;
  bcb_Invertir = false;
  FPerfilIlegible = false;
  Enfocar(cNombre);
}

void TF_Opciones::e_NombreExit() {
  // Acts only while creating and with a name that is not blank; otherwise leaving the field does
  // nothing.
  if (!CreandoJugador || Recortado(e_Nombre).empty()) return;
  if (!NombrePerfilValido(e_Nombre)) return;  // the field's filter keeps such names out
  // Profiles are listed and compared in upper case, so "ana" and "ANA" are the same player.
  const std::string nombre = Mayusculas(e_Nombre);
  const auto it = std::find(cb_Jugadores.begin(), cb_Jugadores.end(), nombre);
  if (it == cb_Jugadores.end()) {
    // A new name is added, selected and written at once; PerfilAnterior is set first because
    // Grabar writes to it.
    cb_Jugadores.push_back(nombre);
    cb_JugadoresIndice = static_cast<int>(cb_Jugadores.size()) - 1;
    PerfilAnterior = nombre;
    CreandoJugador = false;
    Grabar(PerfilAnterior);
  } else {
    // For a name already listed, m99 is shown and that profile is loaded; whatever was typed for
    // the new player is dropped.
    Avisar("m99");
    CreandoJugador = false;
    cb_JugadoresIndice = static_cast<int>(it - cb_Jugadores.begin());
    CargarDatosPerfil(nombre);
  }
}

void TF_Opciones::cb_JugadoresChange(int Indice) {
  if (Indice < 0 || Indice >= static_cast<int>(cb_Jugadores.size())) return;
  cb_JugadoresIndice = Indice;
  const std::string& nombre = cb_Jugadores[Indice];
  // Choosing the current profile again neither saves nor reloads, so unsaved edits stay in the
  // fields.
  if (nombre == PerfilAnterior) return;
  // While creating, PerfilAnterior is empty, so the unfinished new player is dropped without a
  // save.
  if (!PerfilAnterior.empty() && !FPerfilIlegible) Grabar(PerfilAnterior);
  CreandoJugador = false;
  CargarDatosPerfil(nombre);
}

void TF_Opciones::e_PaisExit() {
  e_Pais = Minusculas(e_Pais);
  const auto& paises = FEntorno.ListaPaises;
  // Any code not in ListaPaises, after lower-casing, becomes "xx".
  if (std::find(paises.begin(), paises.end(), e_Pais) == paises.end()) e_Pais = "xx";
  if (!FBanderas) return;
  FBanderaPais = FBanderas->Textura(e_Pais);
  // A listed country with no flag picture closes the dialog with a fatal error.
  if (!FBanderaPais) FatalBandera(e_Pais);
}

// Each field is normalised when left; sb_GuardarClick calls the volume and port ones itself before
// reading them.
void TF_Opciones::e_JoystickExit() { e_Joystick = TextoJoystick(e_Joystick); }
void TF_Opciones::e_VolumenExit() { e_Volumen = TextoVolumen(e_Volumen); }
void TF_Opciones::e_VolumenMusicaExit() { e_VolumenMusica = TextoVolumen(e_VolumenMusica); }
void TF_Opciones::e_PuertoExit() { e_Puerto = TextoPuerto(e_Puerto); }

void TF_Opciones::TeclaPulsada(TCampo Campo, uint16_t Codigo) {
  // Code 0 is ignored, leaving the field and the focus as they were.
  if (Codigo == 0) return;
  const std::string nombre = NombreTecla(Codigo);
  switch (Campo) {
    // Each key moves the focus on, Izquierda to Derecha to Disparo to Salto to Nombre, so all four
    // can be set in a row.
    case cIzquierda: TeclaIzquierda = Codigo; e_Izquierda = nombre; Enfocar(cDerecha); break;
    case cDerecha: TeclaDerecha = Codigo; e_Derecha = nombre; Enfocar(cDisparo); break;
    case cDisparo: TeclaDisparo = Codigo; e_Disparo = nombre; Enfocar(cSalto); break;
    case cSalto: TeclaSalto = Codigo; e_Salto = nombre; Enfocar(cNombre); break;
    default: break;
  }
}

void TF_Opciones::bcb_MusicaClick() {
  TVLMSonidoEngine* s = FEntorno.MotorSonido;
  if (!s) return;
  // The box is heard at once; Cancel puts the music back as it was.
  s->MusicaOn = bcb_Musica;
  if (bcb_Musica) {
    s->CambiarVolumenMusica(100);  // music switched off at start never got its volume
    s->ReproducirMusica("Menu", -1, 100);
  } else {
    s->DetenerMusica(100);
  }
}

void TF_Opciones::i_BanderaClick(int K) {
  // K is 1-based, like the flag buttons; an index out of range does nothing.
  if (K < 1 || K > static_cast<int>(FIdiomas.size())) return;
  TLenguaje& l = FEntorno.Lenguaje;
  FEntorno.Dialogos.MostrarEspera(Texto("m7"));
  // The old language's file is written first, with the dialog's captions through the provider;
  // then the new language is loaded and the captions are read again from it.
  l.EscribirLenguaje(l.IdiomaActual());
  l.EstablecerIndiceIdioma(K - 1);
  l.CargarLenguaje(l.IdiomaActual());
  PonerTextosOpciones();
  FEntorno.Dialogos.OcultarEspera();
}

void TF_Opciones::sb_RegistrarseClick() {
  // m76 is shown when there is no account service or the registration page could not be opened.
  if (!FEntorno.Cuenta || !FEntorno.Cuenta->AbrirRegistro()) Avisar("m76");
}

void TF_Opciones::sb_CambiarClick() {
  const struct {
    bool Falta;
    const char* Mensaje;
    TCampo Campo;
  } comprobaciones[] = {
      {e_Nombre.empty(), "m2", cNombre},
      {e_Contrasenya.empty(), "m3", cContrasenya},
      {e_Nueva.empty(), "m4", cNueva},
      {e_Nueva.find(' ') != std::string::npos, "m70", cNueva},
      // Any other character would reach the service as "?" and let look-alike passwords in.
      {!ContrasenyaRepresentable(e_Nueva), "m101", cNueva},
      {e_Nueva != e_Confirmar, "m5", cConfirmar},
  };
  // Checked in order and stopping at the first failure, so an empty new password reports m4 and
  // never reaches the m5 mismatch check.
  for (const auto& c : comprobaciones) {
    if (!c.Falta) continue;
    Avisar(c.Mensaje);
    Enfocar(c.Campo);
    return;
  }
  TDialogos& d = FEntorno.Dialogos;
  TPlataforma& plataforma = FEntorno.Plataforma;
  TCuentaWeb* cuenta = FEntorno.Cuenta;
  d.MostrarEspera(Texto("m75"));
  const bool empezada =
      cuenta && cuenta->EmpezarCambioContrasenya(e_Nombre, DigestoContrasenya(), MD5Texto(e_Nueva), 15000);
  // The window keeps painting while the request runs; input waits for the answer.
  while (empezada && cuenta->Ocupado() && !plataforma.Terminado()) {
    plataforma.ProcesarEventos([](const SDL_Event&) {});
    plataforma.Presentar();
    if (plataforma.Headless())
      plataforma.AvanzarReloj(15);
    else
      SDL_Delay(10);
  }
  // A request that never started, or was still busy when the platform finished, gives an empty
  // answer, which ClaveRespuestaCambio maps to a key like any other.
  const std::string respuesta = empezada && !cuenta->Ocupado() ? cuenta->Respuesta() : "";
  d.OcultarEspera();
  const std::string clave = ClaveRespuestaCambio(respuesta);
  Avisar(clave);
  if (clave == "m78") {
    // After m78 the field holds the new password in plain text, so DigestoContrasenya hashes it
    // from then on instead of reusing the old digest.
    e_Contrasenya = e_Nueva;
    FDigestoRecordado.clear();
  }
}

void TF_Opciones::sb_GuardarClick() {
  // A new name still in its field is taken as if the field had been left.
  if (CreandoJugador) e_NombreExit();
  // Still no selected profile after a blank or invalid name: warn with m6 and start a new player
  // again.
  if (cb_JugadoresIndice < 0) {
    Avisar("m6");
    sb_NuevoClick();
    return;
  }
  if (Recortado(e_Nombre).empty()) {
    Avisar("m6");
    Enfocar(cNombre);
    return;
  }
  // One key for two actions would do only one of them: say which and stay open.
  if (const std::string Doble = TeclaRepetida(); !Doble.empty()) {
    FEntorno.Dialogos.MostrarMensaje(Texto("m142") + Doble, "", Texto("b1"), "");
    Enfocar(cIzquierda);
    return;
  }
  // A profile that cannot be written is reported and the dialog stays open.
  if (!Grabar(PerfilAnterior)) return;
  // Normalised first so the fields parse and the volumes stay within 0..100.
  e_VolumenExit();
  e_VolumenMusicaExit();
  e_PuertoExit();
  FEntorno.Ajustes.AltaPrioridad = bcb_Prioridad;
  if (TVLMSonidoEngine* s = FEntorno.MotorSonido) {
    s->MusicaOn = bcb_Musica;
    s->SonidosOn = bcb_Sonidos;
    long n;
    // The fallbacks 90 and 70 apply only if a field still fails to parse.
    s->VolumenSonidos = static_cast<int16_t>(Numero(e_Volumen, n) ? n : 90);
    s->CambiarVolumenSonidos();
    s->VolumenMusica = static_cast<int16_t>(Numero(e_VolumenMusica, n) ? n : 70);
    s->CambiarVolumenMusica(100);
  }
  FEntorno.Ajustes.Transparencias = bcb_Transparencias;
  FEntorno.Ajustes.VTransparentes = bcb_VTransparentes;
  // e_PuertoExit has already clamped to 0..66000; "70000" becomes "66000" and is stored as 32767,
  // and text that is not a number is stored as 6500.
  long puerto;
  // The configuration keeps the port as a signed 16-bit number.
  FEntorno.Ajustes.Puerto = static_cast<int16_t>(Numero(e_Puerto, puerto) ? std::min(puerto, 32767L) : 6500);
  // Settings are saved only when a saver is given; the dialog closes with OK either way.
  if (FEntorno.GuardarAjustes) FEntorno.GuardarAjustes(FEntorno.Ajustes);
  FResultado = TResultado::OK;
  FCerrado = true;
}

std::string TF_Opciones::TeclaRepetida() const {
  // All six pairs are compared; the first repeated code in the order Izquierda, Derecha, Disparo,
  // Salto is named, and empty means all four differ.
  const uint16_t Teclas[] = {TeclaIzquierda, TeclaDerecha, TeclaDisparo, TeclaSalto};
  for (size_t i = 0; i < std::size(Teclas); ++i)
    for (size_t j = i + 1; j < std::size(Teclas); ++j)
      if (Teclas[i] == Teclas[j]) return NombreTecla(Teclas[i]);
  return "";
}

void TF_Opciones::sb_CancelarClick() {
  // Only the music toggle, which took effect at once, is undone by replaying bcb_MusicaClick;
  // profiles saved on a switch and a language change stay as they are.
  if (TVLMSonidoEngine* s = FEntorno.MotorSonido; s && s->MusicaOn != FMusicaAntes) {
    bcb_Musica = FMusicaAntes;
    bcb_MusicaClick();
  }
  FResultado = TResultado::Cancel;
  FCerrado = true;
}
