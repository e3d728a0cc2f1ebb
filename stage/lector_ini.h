#pragma once
#include <SimpleIni.h>

#include <string>
#include <vector>

#include "stage/fichero_texto.h"

// Read-only view of one INI file of a stage: sections and keys without regard to
// case, a missing file or key yields the caller's default. A file that is too big
// or holds binary data is refused, so a damaged stage is reported, not half-read.
class TLectorIni {
 public:
  TLectorIni();

  // Correcto and NoExiste both leave a usable (possibly empty) reader.
  TResultadoLectura Cargar(const std::string& Ruta, size_t LimiteBytes = LimiteFicheroIni);
  // Loads from memory (same checks as Cargar). Broken lines go to Avisos(); Cargar also
  // logs them with the file's name.
  TResultadoLectura CargarTexto(const std::string& Datos);
  const std::vector<std::string>& Avisos() const { return FAvisos; }

  std::string LeerTexto(const std::string& Seccion, const std::string& Clave,
                        const std::string& PorDefecto) const;
  // A 32-bit decimal integer; anything else gives the default.
  long LeerEntero(const std::string& Seccion, const std::string& Clave, long PorDefecto) const;
  // A decimal number with a point (integers too); anything else gives the default.
  double LeerReal(const std::string& Seccion, const std::string& Clave, double PorDefecto) const;
  // A non-zero integer is true ("true"/"false" are also understood).
  bool LeerBool(const std::string& Seccion, const std::string& Clave, bool PorDefecto) const;
  // A date as a day count (days since 1899-12-30); missing or unreadable gives today.
  double LeerFecha(const std::string& Seccion, const std::string& Clave) const;
  bool ExisteSeccion(const std::string& Seccion) const;
  // Sections in file order.
  std::vector<std::string> Secciones() const;
  // Line of a key in the file (1-based), 0 when unknown; for tool reports.
  int LineaDe(const std::string& Seccion, const std::string& Clave) const;

 private:
  CSimpleIniA FIni;
  std::string FDatos;
  std::vector<std::string> FAvisos;
};
