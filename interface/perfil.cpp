/*
 * Reads and writes player profiles as INI files under Jugadores. RutaPerfil finds the file,
 * NombrePerfilValido restricts names, LeerPerfil fills a TPerfil with range-checked values or
 * defaults, and EscribirPerfil merges the profile into the keys the file already holds and hands
 * the whole text to EscribirFicheroAtomico. Both reading and writing load through CargarPerfilIni
 * with the LimitePerfil size limit; a file that does not load leaves LeerPerfil with defaults and
 * makes EscribirPerfil start from an empty INI. The password reaches the file only as a
 * 32-character lowercase hex digest.
 */
#include "interface/perfil.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/fichero_seguro.h"
#include "engine/texto_utf8.h"
#include "engine/log.h"
#include "engine/md5.h"
#include "engine/texto_ini.h"

// When several files match, the smallest name in byte order is taken, so the choice does not
// depend on directory order: "ANA.INI" wins over "Ana.ini" because 'N' sorts before 'n'. With no
// match, "ana" gives Jugadores/ANA.ini.
std::string RutaPerfil(const std::string& Carpeta, const std::string& Nombre) {
  const std::string carpeta = Carpeta + "Jugadores/";
  const std::string buscado = Mayusculas(Nombre) + ".INI";
  // A file copied in by hand may be named in other letters: it is the same profile.
  std::string encontrado;
  std::error_code ec;
  // With the error_code form, a missing or unreadable folder ends the loop instead of throwing.
  for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (Mayusculas(n) == buscado && (encontrado.empty() || n < encontrado)) encontrado = n;
  }
  return carpeta + (encontrado.empty() ? Mayusculas(Nombre) + ".ini" : encontrado);
}

namespace {

constexpr const char* ClaveDigesto = "ContrasenyaMD5";

// A whole number in [Min, Max], or the default.
int16_t Entero(const CSimpleIniA& Ini, const char* Seccion, const char* Clave, int16_t Defecto, long Min,
               long Max) {
  const char* Valor = Ini.GetValue(Seccion, Clave, nullptr);
  if (!Valor) return Defecto;
  // Read as a save would write it (control characters as blanks), so that a key the
  // dialog keeps unread never changes meaning over a save.
  const std::string Limpio = LimpiarValorIni(Valor);
  const char* v = Limpio.c_str();
  char* fin = nullptr;
  // Text after the digits is accepted ("39abc" reads as 39); no digits or a value outside [Min,
  // Max] gives the default, so the cast below fits for the ranges used here.
  const long n = std::strtol(v, &fin, 10);
  if (fin == v || n < Min || n > Max) return Defecto;
  return static_cast<int16_t>(n);
}

// Only exactly "1" or "0"; "true" or " 1" keeps the default.
bool Booleano(const CSimpleIniA& Ini, const char* Seccion, const char* Clave, bool Defecto) {
  const char* v = Ini.GetValue(Seccion, Clave, nullptr);
  if (!v) return Defecto;
  if (v[0] == '1' && v[1] == 0) return true;
  if (v[0] == '0' && v[1] == 0) return false;
  return Defecto;
}

bool EsDigesto(const std::string& Texto) {
  return Texto.size() == 32 &&
         std::all_of(Texto.begin(), Texto.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Letters of the dialog's font beyond ASCII: Latin-1 letters and Latin Extended-A.
bool LetraExtendida(char32_t C) { return C >= 0xC0 && C <= 0x17F && C != 0xD7 && C != 0xF7; }

// Unicode mode is set before loading so that values are read as UTF-8. A missing file is not
// logged, since a new profile has none, but it still counts as not loaded.
bool CargarPerfilIni(const std::string& Ruta, CSimpleIniA& Ini) {
  Ini.SetUnicode(true);
  const TResultadoFichero R = CargarIni(Ini, Ruta, LimitePerfil);
  // A player who joins with a damaged profile plays with the defaults: say why.
  if (R != TResultadoFichero::Correcto && R != TResultadoFichero::NoExiste)
    LogLine("Profile " + Ruta + " " + TextoResultado(R) + ": the defaults are used");
  return R == TResultadoFichero::Correcto;
}

}  // namespace

bool NombrePerfilValido(const std::string& Nombre) {
  // Length is counted in characters, so 15 two-byte letters (30 bytes) still pass.
  if (Nombre.empty() || LargoCaracteres(Nombre) > LargoMaximoNombrePerfil) return false;
  for (size_t i = 0; i < Nombre.size();) {
    const size_t sig = SiguienteCaracter(Nombre, i);
    const auto c = static_cast<unsigned char>(Nombre[i]);
    if (sig == i + 1) {
      const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-';
      if (!valido) return false;
    } else {
      // A two-byte UTF-8 sequence; anything longer is outside the font.
      if (sig != i + 2) return false;
      // é (U+00E9) passes, while × (U+00D7) and ÷ (U+00F7) are refused; a three-byte character
      // such as € already failed the test above.
      if (!LetraExtendida(LeerUTF8(Nombre, i).Codigo)) return false;
    }
    i = sig;
  }
  return true;
}

bool LeerPerfil(const std::string& Ruta, TPerfil& Perfil) {
  Perfil = TPerfil{};
  CSimpleIniA ini;
  if (!CargarPerfilIni(Ruta, ini)) return false;
  Perfil.Nombre = ini.GetValue("Perfil", "Nombre", "");
  Perfil.Contrasenya = ini.GetValue("Perfil", "Contrasenya", "");
  const std::string digesto = ini.GetValue("Perfil", ClaveDigesto, "");
  // A valid stored digest wins; the clear-text password is turned into a digest only when there is
  // none.
  if (EsDigesto(digesto))
    Perfil.ContrasenyaMD5 = digesto;
  else if (!Perfil.Contrasenya.empty())
    Perfil.ContrasenyaMD5 = MD5Texto(Perfil.Contrasenya);  // a file of an older version
  Perfil.Pais = ini.GetValue("Perfil", "Pais", "es");
  Perfil.SubirOffline = Booleano(ini, "Perfil", "SubirOffline", true);
  Perfil.Teclado = Booleano(ini, "Perfil", "Teclado", true);
  Perfil.Joystick = Booleano(ini, "Perfil", "Joystick", true);
  // A number outside its range falls back to its default, so a TeclaDerecha of 300 reads as 39.
  Perfil.IDJoystick = Entero(ini, "Perfil", "IDJoystick", 0, 0, 15);
  Perfil.InvertirDireccion = Booleano(ini, "Perfil", "InvertirDireccion", false);
  // Virtual-key codes are 1..254; joystick buttons 1..32.
  Perfil.TeclaDerecha = Entero(ini, "Teclas", "TeclaDerecha", 39, 1, 254);
  Perfil.TeclaIzquierda = Entero(ini, "Teclas", "TeclaIzquierda", 37, 1, 254);
  Perfil.TeclaDisparo = Entero(ini, "Teclas", "TeclaDisparo", 32, 1, 254);
  Perfil.TeclaSalto = Entero(ini, "Teclas", "TeclaSalto", 38, 1, 254);
  Perfil.TeclaDisparoJoy = Entero(ini, "Teclas", "TeclaDisparoJoy", 1, 1, 32);
  Perfil.TeclaSaltoJoy = Entero(ini, "Teclas", "TeclaSaltoJoy", 2, 1, 32);
  return true;
}

bool EscribirPerfil(const std::string& Ruta, const TPerfil& Perfil, std::string* Motivo) {
  CSimpleIniA ini;
  // Keys the dialog does not own survive; a damaged file is simply replaced.
  if (!CargarPerfilIni(Ruta, ini)) ini.Reset();
  ini.SetUnicode(true);
  ini.SetSpaces(false);
  auto texto = [&ini](const char* Seccion, const char* Clave, const std::string& Valor) {
    ini.SetValue(Seccion, Clave, Valor.c_str());
  };
  // Booleans arrive here as 0 or 1, the only forms Booleano accepts back.
  auto numero = [&ini](const char* Seccion, const char* Clave, long Valor) {
    ini.SetValue(Seccion, Clave, std::to_string(Valor).c_str());
  };
  texto("Perfil", "Nombre", Perfil.Nombre);
  // The clear-text key is emptied even when the file held one, and a malformed digest is written
  // as empty.
  texto("Perfil", "Contrasenya", "");
  texto("Perfil", ClaveDigesto, EsDigesto(Perfil.ContrasenyaMD5) ? Perfil.ContrasenyaMD5 : "");
  texto("Perfil", "Pais", Perfil.Pais);
  numero("Perfil", "SubirOffline", Perfil.SubirOffline);
  numero("Perfil", "Teclado", Perfil.Teclado);
  numero("Perfil", "Joystick", Perfil.Joystick);
  numero("Perfil", "IDJoystick", Perfil.IDJoystick);
  numero("Perfil", "InvertirDireccion", Perfil.InvertirDireccion);
  // The cast turns a negative key such as -1 into 65535, which Entero then reads as out of range,
  // giving the default. The joystick buttons are not written here, so the file's own values for
  // them survive.
  numero("Teclas", "TeclaDerecha", static_cast<uint16_t>(Perfil.TeclaDerecha));
  numero("Teclas", "TeclaIzquierda", static_cast<uint16_t>(Perfil.TeclaIzquierda));
  numero("Teclas", "TeclaDisparo", static_cast<uint16_t>(Perfil.TeclaDisparo));
  numero("Teclas", "TeclaSalto", static_cast<uint16_t>(Perfil.TeclaSalto));
  std::string datos;
  if (!TextoDeIni(ini, datos)) {
    if (Motivo) *Motivo = "cannot be put together";
    return false;
  }
  return EscribirFicheroAtomico(Ruta, datos, Motivo, 0600);
}
