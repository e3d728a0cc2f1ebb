#pragma once
#include <cstdint>
#include <string>

// A player's profile, Jugadores/<NAME>.ini: account, country and controls. The player
// reads it when it joins; the options dialog edits it. Missing or unusable keys keep
// the defaults below.
struct TPerfil {
  std::string Nombre;
  std::string Contrasenya;   // never written in clear text
  std::string Pais = "es";
  bool SubirOffline = true;
  bool Teclado = true;
  bool Joystick = true;
  int16_t IDJoystick = 0;    // 0..15
  bool InvertirDireccion = false;
  int16_t TeclaDerecha = 39, TeclaIzquierda = 37, TeclaDisparo = 32, TeclaSalto = 38;
  int16_t TeclaDisparoJoy = 1, TeclaSaltoJoy = 2;
};

// Largest profile file read.
constexpr size_t LimitePerfil = 64 * 1024;

// Path of the profile NAME below the program folder (CarpetaPrograma ends with '/').
std::string RutaPerfil(const std::string& CarpetaPrograma, const std::string& Nombre);

// Reads the profile into Perfil (which keeps its defaults where the file says nothing
// usable). False when the file is missing or cannot be read; Perfil is then all defaults.
bool LeerPerfil(const std::string& Ruta, TPerfil& Perfil);
