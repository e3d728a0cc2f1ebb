// TarvellaOnline.ini: read as the game starts, saved as it closes, then read again. Every
// entry the save wrote must come back from the file as it was written, so that a damaged
// configuration never loses or changes keys over a save.
#include <cstdlib>
#include <string>

#include "fuzzing/comun/silencio.h"
#include "shell/configuracion.h"

namespace {

std::string SinBlancos(const std::string& Texto) {
  const size_t Inicio = Texto.find_first_not_of(" \t");
  if (Inicio == std::string::npos) return {};
  return Texto.substr(Inicio, Texto.find_last_not_of(" \t") - Inicio + 1);
}

// Every key of Escrito, with its value, in Leido.
bool Contiene(CSimpleIniA& Leido, CSimpleIniA& Escrito) {
  CSimpleIniA::TNamesDepend Secciones;
  Escrito.GetAllSections(Secciones);
  for (const auto& S : Secciones) {
    CSimpleIniA::TNamesDepend Claves;
    Escrito.GetAllKeys(S.pItem, Claves);
    for (const auto& K : Claves) {
      const char* Valor = Leido.GetValue(S.pItem, K.pItem, nullptr);
      if (!Valor || SinBlancos(Valor) != SinBlancos(Escrito.GetValue(S.pItem, K.pItem, ""))) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::TSilencio Silencio;
  const std::string Ruta = fuzz::Carpeta() / "TarvellaOnline.ini";
  fuzz::Escribir(Ruta, fuzz::Bytes(Datos, Largo));
  TConfiguracion Primera;
  Primera.Abrir(Ruta);
  Primera.LeerConfiguracion();
  if (!Primera.GrabarConfiguracion()) return 0;

  TConfiguracion Segunda;
  Segunda.Abrir(Ruta);
  Segunda.LeerConfiguracion();
  if (!Contiene(Segunda.Ini(), Primera.Ini()) || Segunda.Teclas != Primera.Teclas ||
      Segunda.Botones != Primera.Botones)
    std::abort();
  return 0;
}
