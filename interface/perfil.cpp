#include "perfil.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cstdlib>

#include "fichero_seguro.h"
#include "global.h"
#include "texto_ini.h"

std::string RutaPerfil(const std::string& CarpetaPrograma, const std::string& Nombre) {
  return CarpetaPrograma + "Jugadores/" + Mayusculas(Nombre) + ".ini";
}

namespace {

// A whole number in [Min, Max], or the default.
int16_t Entero(const CSimpleIniA& Ini, const char* Seccion, const char* Clave, int16_t Defecto, long Min,
               long Max) {
  const char* v = Ini.GetValue(Seccion, Clave, nullptr);
  if (!v) return Defecto;
  char* fin = nullptr;
  const long n = std::strtol(v, &fin, 10);
  if (fin == v || n < Min || n > Max) return Defecto;
  return static_cast<int16_t>(n);
}

bool Booleano(const CSimpleIniA& Ini, const char* Seccion, const char* Clave, bool Defecto) {
  const char* v = Ini.GetValue(Seccion, Clave, nullptr);
  if (!v) return Defecto;
  if (v[0] == '1' && v[1] == 0) return true;
  if (v[0] == '0' && v[1] == 0) return false;
  return Defecto;
}

}  // namespace

bool LeerPerfil(const std::string& Ruta, TPerfil& Perfil) {
  Perfil = TPerfil{};
  std::string datos;
  if (LeerFicheroRegular(Ruta, LimitePerfil, datos) != TResultadoFichero::Correcto) return false;
  CSimpleIniA ini;
  ini.SetUnicode(true);
  if (ini.LoadData(PrepararTextoIni(datos)) < 0) return false;
  Perfil.Nombre = ini.GetValue("Perfil", "Nombre", "");
  Perfil.Contrasenya = ini.GetValue("Perfil", "Contrasenya", "");
  Perfil.Pais = ini.GetValue("Perfil", "Pais", "es");
  Perfil.SubirOffline = Booleano(ini, "Perfil", "SubirOffline", true);
  Perfil.Teclado = Booleano(ini, "Perfil", "Teclado", true);
  Perfil.Joystick = Booleano(ini, "Perfil", "Joystick", true);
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
