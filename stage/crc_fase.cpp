/*
 * Computes a stage folder's digest: each of five stage files, in a fixed order, gives a
 * 32-character MD5 digest, a missing one gives the empty-content digest, and the joined 160
 * characters are hashed again.
 */
#include "stage/crc_fase.h"

#include <filesystem>

#include "stage/fichero_texto.h"
#include "engine/md5.h"
#include "stage/ruta_fase.h"

bool CalcularCRCFase(const std::string& CarpetaFase, std::string& CRC, std::string& Motivo) {
  static const char* const Ficheros[] = {fichero_fase::Mapa, fichero_fase::Eventos, fichero_fase::Config,
                                         fichero_fase::Enemigos, fichero_fase::Graficos};
  static const std::string DigestoVacio = "d41d8cd98f00b204e9800998ecf8427e";
  // Cleared first so every failing return leaves CRC empty.
  CRC.clear();
  std::string Cadena;
  for (const char* Nombre : Ficheros) {
    std::string Ruta = ResolverRuta(CarpetaFase, Nombre);
    // Only a missing file counts as empty: a link, FIFO or folder in its place is named.
    if (EsEnlace(Ruta)) {
      Motivo = std::string(Nombre) + " is a symbolic link: not followed";
      return false;
    }
    if (!ExisteFichero(Ruta)) {
      std::error_code Error;
      if (std::filesystem::exists(Ruta, Error)) {
        Motivo = std::string(Nombre) + " is not a regular file";
        return false;
      }
      Cadena += DigestoVacio;
      continue;
    }
    // Anything but a 32-character digest is taken as a read failure.
    std::string D = MD5Fichero(Ruta);
    if (D.size() != 32) {
      Motivo = std::string(Nombre) + " cannot be read";
      return false;
    }
    Cadena += D;
  }
  CRC = MD5Texto(Cadena);
  return true;
}
