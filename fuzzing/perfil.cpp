// A player's profile (Jugadores/<NAME>.ini): read when the player joins, written back by
// the options dialog. Writing what was read and reading it again gives the same profile
// (texts as they are written: control characters become blanks, and blanks at the ends go).
#include <cstdlib>

#include "fuzzing/comun/silencio.h"
#include "interface/perfil.h"
#include "engine/texto_ini.h"

namespace {
std::string Escrito(const std::string& Texto) {
  const std::string Limpio = LimpiarValorIni(Texto);
  const size_t Inicio = Limpio.find_first_not_of(" \t");
  if (Inicio == std::string::npos) return {};
  return Limpio.substr(Inicio, Limpio.find_last_not_of(" \t") - Inicio + 1);
}

bool Iguales(const TPerfil& A, const TPerfil& B) {
  return Escrito(A.Nombre) == B.Nombre && Escrito(A.Pais) == B.Pais && A.SubirOffline == B.SubirOffline && A.Teclado == B.Teclado &&
         A.Joystick == B.Joystick && A.IDJoystick == B.IDJoystick && A.InvertirDireccion == B.InvertirDireccion &&
         A.TeclaDerecha == B.TeclaDerecha && A.TeclaIzquierda == B.TeclaIzquierda &&
         A.TeclaDisparo == B.TeclaDisparo && A.TeclaSalto == B.TeclaSalto &&
         A.TeclaDisparoJoy == B.TeclaDisparoJoy && A.TeclaSaltoJoy == B.TeclaSaltoJoy &&
         A.ContrasenyaMD5 == B.ContrasenyaMD5;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::TSilencio Silencio;
  const std::string Ruta = fuzz::Carpeta() / "Jugadores/PRUEBA.ini";
  fuzz::Escribir(Ruta, fuzz::Bytes(Datos, Largo));
  TPerfil Leido;
  if (!LeerPerfil(Ruta, Leido)) return 0;
  if (!EscribirPerfil(Ruta, Leido)) return 0;
  TPerfil Releido;
  if (!LeerPerfil(Ruta, Releido) || !Iguales(Leido, Releido)) std::abort();
  return 0;
}
