/*
 * Checks a font file's header and table directory before the bytes reach the font reader. It
 * checks the version tag against three accepted values and reads the table count from bytes 4 and
 * 5. Each 16-byte directory entry and each table's offset plus length must lie inside the data.
 * The tables required by either outline kind must be present.
 */
#include "interface/fuente_ttf.h"

#include <cstdint>

namespace {

// Big-endian read of four bytes; callers first make sure i + 3 lies inside D.
uint32_t Leer32(std::string_view D, size_t i) {
  return (uint32_t{static_cast<uint8_t>(D[i])} << 24) | (uint32_t{static_cast<uint8_t>(D[i + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(D[i + 2])} << 8) | uint32_t{static_cast<uint8_t>(D[i + 3])};
}

}  // namespace

std::string MotivoFuenteIlegible(std::string_view Datos) {
  if (Datos.size() < 12) return "is too short for a font";
  const uint32_t Version = Leer32(Datos, 0);
  if (Version != 0x00010000u && Version != 0x4F54544Fu /* OTTO */ && Version != 0x74727565u /* true */)
    return "is not a TrueType or OpenType font";
  const size_t Tablas = (size_t{static_cast<uint8_t>(Datos[4])} << 8) | static_cast<uint8_t>(Datos[5]);
  // A 12-byte header plus 16 bytes per entry: 10 tables need at least 172 bytes.
  if (12 + 16 * Tablas > Datos.size()) return "is cut short (its table directory)";
  bool Cmap = false, Head = false, Hhea = false, Hmtx = false, Loca = false, Glyf = false, Cff = false;
  for (size_t t = 0; t < Tablas; ++t) {
    const size_t e = 12 + 16 * t;
    const std::string_view Etiqueta = Datos.substr(e, 4);
    // The 64-bit sum cannot wrap, so a huge offset plus length is caught and not folded back into
    // range.
    const uint64_t Inicio = Leer32(Datos, e + 8), Largo = Leer32(Datos, e + 12);
    if (Inicio + Largo > Datos.size()) return "is cut short (table " + std::string(Etiqueta) + ")";
    Cmap |= Etiqueta == "cmap";
    Head |= Etiqueta == "head";
    Hhea |= Etiqueta == "hhea";
    Hmtx |= Etiqueta == "hmtx";
    Loca |= Etiqueta == "loca";
    Glyf |= Etiqueta == "glyf";
    Cff |= Etiqueta == "CFF ";
  }
  // TrueType outlines need both loca and glyf; CFF outlines need "CFF " instead. A font needs one
  // of these sets besides cmap, head, hhea and hmtx.
  if (!Cmap || !Head || !Hhea || !Hmtx || !((Loca && Glyf) || Cff)) return "lacks tables a font needs";
  return {};
}
