// A language file (Lenguajes/<name>.lng) as the game loads it when the player picks it.
#include "fuzzing/comun/silencio.h"
#include "interface/lenguaje.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::TSilencio Silencio;
  static TLenguaje Lenguaje(fuzz::Carpeta().Ruta());
  fuzz::Escribir(fuzz::Carpeta() / "Lenguajes/prueba.lng", fuzz::Bytes(Datos, Largo));
  Lenguaje.CargarLenguaje("prueba");
  // The options dialog and the flags read single values of the same file.
  Lenguaje.LeerValor("prueba", "Idioma", "Bandera", "es");
  return 0;
}
