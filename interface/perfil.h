#pragma once
#include <cstdint>
#include <string>

// A player's profile, Jugadores/<NAME>.ini: account, country and controls. The player
// reads it when it joins; the options dialog edits it. Missing or unusable keys keep
// the defaults below.
struct TPerfil {
  std::string Nombre;
  // Only ever read, from files of older versions that kept the password in clear text;
  // it is turned into ContrasenyaMD5 and never written back.
  std::string Contrasenya;
  std::string Pais = "es";
  bool SubirOffline = true;
  bool Teclado = true;
  bool Joystick = true;
  int16_t IDJoystick = 0;    // 0..15
  bool InvertirDireccion = false;
  int16_t TeclaDerecha = 39, TeclaIzquierda = 37, TeclaDisparo = 32, TeclaSalto = 38;
  int16_t TeclaDisparoJoy = 1, TeclaSaltoJoy = 2;
  // The remembered password as the web service receives it (MD5Texto); empty when the
  // player chose not to remember it. Uploads and the password change send this digest.
  std::string ContrasenyaMD5;
};

// Largest profile file read.
constexpr size_t LimitePerfil = 64 * 1024;
// Longest profile name, in characters.
constexpr size_t LargoMaximoNombrePerfil = 15;

// Path of the profile NAME below the folder that holds Jugadores (the program folder, or the
// player's configuration folder of an installed copy; ends with '/'): the existing file whose
// name matches without regard to case, else Jugadores/<NAME in upper case>.ini.
std::string RutaPerfil(const std::string& Carpeta, const std::string& Nombre);

// True when Nombre can name a profile file: 1 to 15 characters, letters (accented ones
// too), digits, '_' and '-' only; so a profile can never land outside Jugadores.
bool NombrePerfilValido(const std::string& Nombre);

// Reads the profile into Perfil (which keeps its defaults where the file says nothing
// usable). False when the file is missing or cannot be read; Perfil is then all defaults.
bool LeerPerfil(const std::string& Ruta, TPerfil& Perfil);

// Writes every key of the profile that the options dialog owns, keeping any other key the
// file holds (the joystick buttons, keys of newer versions). The password is written only
// as its digest; the clear-text key stays empty. The file is replaced whole and is
// readable by its owner only. False (with the reason in Motivo) when it cannot be written.
bool EscribirPerfil(const std::string& Ruta, const TPerfil& Perfil, std::string* Motivo = nullptr);
