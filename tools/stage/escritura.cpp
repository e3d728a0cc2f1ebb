/*
 * Writes files only when their contents change, creating parent folders as needed, and signs a
 * stage folder by storing its CRC under [Configuracion] in Info.ini.
 */
#include "tools/stage/escritura.h"

#include <SimpleIni.h>

#include <filesystem>
#include <system_error>

#include "stage/crc_fase.h"
#include "engine/fichero_seguro.h"
#include "stage/fichero_texto.h"
#include "stage/ruta_fase.h"
#include "engine/texto_ini.h"

bool EscribirSiCambia(const std::string& Ruta, const std::string& Datos) {
  std::string Actual;
  // Reading one byte past the new data's size means a longer existing file can never compare
  // equal.
  if (LeerFicheroEntero(Ruta, Datos.size() + 1, Actual) == TResultadoLectura::Correcto && Actual == Datos)
    return true;
  std::error_code Error;
  std::filesystem::path P(Ruta);
  // A failure to create the folders is ignored here, since the atomic write then reports the
  // failure.
  if (P.has_parent_path()) std::filesystem::create_directories(P.parent_path(), Error);
  return EscribirFicheroAtomico(Ruta, Datos);
}

bool EscribirSiCambia(const std::string& Ruta, const std::vector<uint8_t>& Datos) {
  return EscribirSiCambia(Ruta, std::string(Datos.begin(), Datos.end()));
}

bool FirmarFase(const std::string& Carpeta, std::string& Error) {
  std::string CRC;
  // The CRC is computed before Info.ini is read or rewritten.
  if (!CalcularCRCFase(Carpeta, CRC, Error)) return false;
  const std::string Ruta = ResolverRuta(Carpeta, fichero_fase::Info);
  std::string Texto;
  TResultadoLectura R = LeerFicheroEntero(Ruta, LimiteFicheroIni, Texto);
  // A missing Info.ini is not an error: it is parsed as empty and created holding only the CRC.
  if (R != TResultadoLectura::Correcto && R != TResultadoLectura::NoExiste) {
    Error = "Info.ini cannot be read";
    return false;
  }
  CSimpleIniA Ini(true, false, false);
  if (Ini.LoadData(PrepararTextoIni(Texto)) < 0) {
    Error = "Info.ini cannot be read";
    return false;
  }
  // Without spaces the key is written as "CRC=value", the same form the compiler writes.
  Ini.SetSpaces(false);
  Ini.SetValue("Configuracion", "CRC", CRC.c_str());
  std::string Salida;
  if (!TextoDeIni(Ini, Salida) || !EscribirSiCambia(Ruta, Salida)) {
    Error = "Info.ini cannot be written";
    return false;
  }
  return true;
}
