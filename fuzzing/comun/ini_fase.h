#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "stage/lector_ini.h"

// The INI files of a stage, read from memory the way the stage reader reads them from
// disk: the file's own checks first, then every key the game asks of it, through every
// kind of reading (text, whole number, real, yes/no, date), in its first sections.
namespace fuzz {

inline void LeerIniFase(const uint8_t* Datos, size_t Largo, std::initializer_list<const char*> Claves) {
  TLectorIni Ini;
  const TResultadoLectura R = Ini.CargarTexto(std::string(reinterpret_cast<const char*>(Datos), Largo));
  if (R != TResultadoLectura::Correcto) return;
  // Every section is read by the same code: the first few are enough, and reading all of
  // them made large inputs quadratic (LineaDe reads the whole text).
  const std::vector<std::string> Secciones = Ini.Secciones();
  for (size_t s = 0; s < Secciones.size() && s < 8; ++s) {
    const std::string& Seccion = Secciones[s];
    for (const char* Clave : Claves) {
      Ini.LeerTexto(Seccion, Clave, "");
      Ini.LeerEntero(Seccion, Clave, 0);
      Ini.LeerReal(Seccion, Clave, 0);
      Ini.LeerBool(Seccion, Clave, false);
      Ini.LeerFecha(Seccion, Clave);
      // The tool's reports look lines up one at a time; each reads the whole text.
      if (s == 0) Ini.LineaDe(Seccion, Clave);
    }
  }
}

}  // namespace fuzz
