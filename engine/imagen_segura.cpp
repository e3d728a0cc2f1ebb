/*
 * Decides from a picture's own header whether decoding it fits the size budget, then decodes it,
 * and also encodes surfaces back to files. LeerCabeceraImagen picks the format by magic bytes and
 * hands off to a per-format reader that takes width and height straight from the bytes.
 * ComprobarCabeceraImagen checks those sizes against the limits in imagen_segura, and
 * MotivoRechazo adds a walk over PNG chunks. DecodificarImagen sends GIF to the giflib decoder and
 * the other formats to SDL_image from memory, then checks the surface it got. CargarImagen and
 * MotivoRechazoImagen first read a regular file of at most BytesMaximos bytes.
 */
#include "engine/imagen_segura.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/fichero_seguro.h"
#include "engine/lector_gif.h"
#include "engine/rw_memoria.h"

namespace {

// Little-endian readers serve BMP and GIF, big-endian ones serve PNG and JPEG; each caller must
// already know that the bytes read lie inside D.
uint32_t LE16(std::string_view D, size_t P) {
  return static_cast<uint8_t>(D[P]) | static_cast<uint8_t>(D[P + 1]) << 8;
}
uint32_t LE32(std::string_view D, size_t P) { return LE16(D, P) | LE16(D, P + 2) << 16; }
uint32_t BE16(std::string_view D, size_t P) {
  return static_cast<uint32_t>(static_cast<uint8_t>(D[P])) << 8 | static_cast<uint8_t>(D[P + 1]);
}
uint32_t BE32(std::string_view D, size_t P) { return BE16(D, P) << 16 | BE16(D, P + 2); }

TCabeceraImagen CabeceraPNG(std::string_view D) {
  // The IHDR chunk follows the 8-byte signature and its own length and type fields, so the width
  // sits at byte 16 and the height at byte 20.
  if (D.size() < 24 || D.substr(12, 4) != "IHDR") return {};
  return {"PNG", BE32(D, 16), BE32(D, 20)};
}

TCabeceraImagen CabeceraBMP(std::string_view D) {
  if (D.size() < 26) return {};
  // The DIB header size at byte 14 gives the layout: 12 is the OS/2 header with 16-bit sizes, and
  // 40 or more is a header with signed 32-bit sizes; any value in between is refused.
  const uint32_t Info = LE32(D, 14);
  if (Info == 12) return {"BMP", LE16(D, 18), LE16(D, 20)};  // the old OS/2 header
  if (Info < 40) return {};
  const auto Ancho = static_cast<int32_t>(LE32(D, 18));
  const auto Alto = static_cast<int32_t>(LE32(D, 22));
  // A negative height means rows top-down; a negative width is no picture.
  const uint64_t AltoAbs = Alto < 0 ? uint64_t{0} - static_cast<int64_t>(Alto) : static_cast<uint64_t>(Alto);
  return {"BMP", Ancho < 0 ? UINT64_MAX : static_cast<uint64_t>(Ancho), AltoAbs};
}

// The first image's size: that is the picture decoded.
TCabeceraImagen CabeceraGIF(std::string_view D) {
  if (D.size() < 13) return {};
  size_t P = 13;
  const uint8_t Banderas = static_cast<uint8_t>(D[10]);
  // When bit 7 of the flags is set, a global colour table of 3 * 2^(n+1) bytes follows the 13-byte
  // header; low bits of 7 give 768 bytes to skip.
  if (Banderas & 0x80) P += 3u << ((Banderas & 7) + 1);
  while (P < D.size()) {
    const uint8_t Bloque = static_cast<uint8_t>(D[P]);
    // An image descriptor (0x2C) holds its width at +5 and its height at +7, and the logical
    // screen size sits at bytes 6 and 8. A 100 x 50 screen holding a 20 x 200 image gives 100 x
    // 200.
    if (Bloque == 0x2C) {
      if (P + 9 >= D.size()) return {};
      // The decoder may make a canvas of the logical screen: the larger of both counts.
      return {"GIF", std::max(LE16(D, P + 5), LE16(D, 6)), std::max(LE16(D, P + 7), LE16(D, 8))};
    }
    // Anything other than an extension (0x21) before the first image, or an extension cut short,
    // gives an unknown header.
    if (Bloque != 0x21 || P + 2 >= D.size()) return {};
    P += 2;  // extension introducer and label, then its data blocks
    while (P < D.size() && D[P] != 0) P += 1 + static_cast<uint8_t>(D[P]);
    ++P;
  }
  return {};
}

TCabeceraImagen CabeceraJPG(std::string_view D) {
  // Scanning starts after the FF D8 start-of-image marker. Each segment is FF, a marker byte and a
  // big-endian length that counts its own two bytes but not the marker.
  size_t P = 2;
  while (P + 4 <= D.size()) {
    if (static_cast<uint8_t>(D[P]) != 0xFF) return {};
    const uint8_t Marca = static_cast<uint8_t>(D[P + 1]);
    // FF FF is fill padding: step one byte and read the marker again.
    if (Marca == 0xFF) {
      ++P;
      continue;
    }
    // SOI, the restart markers RST0..RST7 and TEM carry no length field, so only their two marker
    // bytes are skipped.
    if (Marca == 0xD8 || (Marca >= 0xD0 && Marca <= 0xD7) || Marca == 0x01) {
      P += 2;
      continue;
    }
    const uint32_t Largo = BE16(D, P + 2);
    // The frame markers C0..CF, apart from C4, C8 and CC, hold the frame size with the height at
    // +5 and the width at +7; that is why the result takes them in swapped order.
    const bool Trama = Marca >= 0xC0 && Marca <= 0xCF && Marca != 0xC4 && Marca != 0xC8 && Marca != 0xCC;
    if (Trama) {
      if (P + 9 > D.size()) return {};
      return {"JPG", BE16(D, P + 7), BE16(D, P + 5)};
    }
    // A length below 2 cannot cover its own two bytes, so the data are refused.
    if (Largo < 2) return {};
    P += 2 + Largo;
  }
  return {};
}

// SDL_image's PNG reader ignores a short read and goes on with the bytes it already had,
// so a chunk whose length runs past the end of the file makes it checksum up to 2 GiB of
// stale buffer: half a minute for a 224-byte file. The chunks are walked first, so that
// the decoder never reads past the end.
std::string MotivoTrozosPNG(std::string_view D) {
  // Chunks start after the 8-byte signature, and each one is length, type, data and CRC: 12 bytes
  // plus its length. Writing the test as D.size() - P - 12 cannot underflow while the loop holds.
  // In a 224-byte file, a length of 300 at P = 8 exceeds 204 and is refused.
  size_t P = 8;
  while (P + 12 <= D.size()) {
    const uint32_t Largo = BE32(D, P);
    if (Largo > 0x7FFFFFFFu || Largo > D.size() - P - 12)
      return "is damaged: the chunk at byte " + std::to_string(P) + " runs past the end of the file";
    if (D.substr(P + 4, 4) == "IEND") return {};
    P += 12 + Largo;
  }
  return "is cut short: it ends before its IEND chunk";
}

// Why the bytes are refused before decoding, or empty.
std::string MotivoRechazo(std::string_view D, const TCabeceraImagen& C) {
  std::string Motivo = ComprobarCabeceraImagen(C);
  // The chunk walk runs only when the header has passed, and only for PNG.
  if (Motivo.empty() && std::string_view(C.Tipo) == "PNG") Motivo = MotivoTrozosPNG(D);
  return Motivo;
}

std::string Extension(const std::string& Ruta) {
  // A dot counts only after the last slash, so "dir.v2/file" has no extension. The result is
  // upper-cased, so "a.Jpeg" gives "JPEG".
  const size_t Punto = Ruta.find_last_of('.');
  const size_t Barra = Ruta.find_last_of('/');
  if (Punto == std::string::npos || (Barra != std::string::npos && Punto < Barra)) return {};
  std::string E = Ruta.substr(Punto + 1);
  for (char& C : E) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return E;
}

}  // namespace

TCabeceraImagen LeerCabeceraImagen(std::string_view D) {
  // The format comes from the leading bytes alone, never from the file name.
  if (D.size() >= 8 && D.substr(0, 8) == "\x89PNG\r\n\x1a\n") return CabeceraPNG(D);
  if (D.size() >= 2 && D.substr(0, 2) == "BM") return CabeceraBMP(D);
  if (D.size() >= 6 && (D.substr(0, 6) == "GIF87a" || D.substr(0, 6) == "GIF89a")) return CabeceraGIF(D);
  if (D.size() >= 3 && D.substr(0, 3) == "\xFF\xD8\xFF") return CabeceraJPG(D);
  return {};
}

std::string ComprobarCabeceraImagen(const TCabeceraImagen& C) {
  using namespace imagen_segura;
  if (!C.Tipo) return "is not a PNG, BMP, GIF or JPEG picture";
  if (C.Ancho == 0 || C.Alto == 0) return "declares an empty picture";
  // Both sides are checked before multiplying, so the product is at most 2^34 and fits in 64 bits.
  // 20000 x 20000 passes the side limit, but its 400,000,000 pixels exceed the total.
  if (C.Ancho > LadoMaximo || C.Alto > LadoMaximo || C.Ancho * C.Alto > PixelesMaximos)
    return "declares " + std::to_string(C.Ancho) + " x " + std::to_string(C.Alto) + " pixels, more than " +
           std::to_string(LadoMaximo) + " on a side or " + std::to_string(PixelesMaximos) + " in all";
  return {};
}

SDL_Surface* DecodificarImagen(std::string_view Datos, std::string& Motivo) {
  const TCabeceraImagen C = LeerCabeceraImagen(Datos);
  Motivo = MotivoRechazo(Datos, C);
  if (!Motivo.empty()) return nullptr;
  SDL_Surface* S = nullptr;
  if (std::string_view(C.Tipo) == "GIF") {
    S = DecodificarGIF(Datos, Motivo);
    if (!S) return nullptr;
  } else {
    // The bytes are wrapped in place, and the argument 1 makes IMG_LoadTyped_RW close the RWops.
    // The type found in the header, not the file name, picks the decoder.
    SDL_RWops* Rw = SDL_RWFromConstMem(Datos.data(), static_cast<int>(Datos.size()));
    S = Rw ? IMG_LoadTyped_RW(Rw, 1, C.Tipo) : nullptr;
    if (!S) {
      Motivo = std::string("cannot be decoded (") + IMG_GetError() + ")";
      return nullptr;
    }
  }
  // The decoder must have made what the header promised, never more.
  if (static_cast<uint64_t>(S->w) * static_cast<uint64_t>(S->h) > imagen_segura::PixelesMaximos) {
    SDL_FreeSurface(S);
    Motivo = "decodes larger than its header says";
    return nullptr;
  }
  return S;
}

SDL_Surface* CargarImagen(const std::string& Ruta, std::string& Motivo) {
  std::string Datos;
  const TResultadoFichero R = LeerFicheroRegular(Ruta, imagen_segura::BytesMaximos, Datos);
  if (R != TResultadoFichero::Correcto) {
    Motivo = Ruta + " " + TextoResultado(R);
    return nullptr;
  }
  SDL_Surface* S = DecodificarImagen(Datos, Motivo);
  // The path is put in front so the message reads whole, as in "x.png declares an empty picture".
  if (!S) Motivo = Ruta + " " + Motivo;
  return S;
}

std::string MotivoRechazoImagen(const std::string& Ruta) {
  std::string Datos;
  const TResultadoFichero R = LeerFicheroRegular(Ruta, imagen_segura::BytesMaximos, Datos);
  // Uses the same read cap as CargarImagen, so it reports the refusals that come before decoding,
  // not decoder failures.
  if (R != TResultadoFichero::Correcto) return TextoResultado(R);
  return MotivoRechazo(Datos, LeerCabeceraImagen(Datos));
}

bool GuardarImagen(SDL_Surface* Superficie, const std::string& Ruta, std::string& Motivo) {
  if (!Superficie) {
    Motivo = "nothing to save in " + Ruta;
    return false;
  }
  std::vector<uint8_t> Bytes;
  // Encoding goes into a memory buffer first, so a failed encode never reaches the file on disk.
  SDL_RWops* Rw = AbrirRWMemoria(Bytes);
  if (!Rw) {
    Motivo = SDL_GetError();
    return false;
  }
  const std::string E = Extension(Ruta);
  const bool Jpg = E == "JPG" || E == "JPEG";
  // Quality 80 for JPEG; any other extension, or none, gets PNG. The argument 1 makes the save
  // call close the RWops.
  const int R = Jpg ? IMG_SaveJPG_RW(Superficie, Rw, 1, 80) : IMG_SavePNG_RW(Superficie, Rw, 1);
  // An encode that reports success but writes no bytes is treated as a failure too.
  if (R != 0 || Bytes.empty()) {
    Motivo = "cannot encode " + Ruta + ": " + IMG_GetError();
    return false;
  }
  return EscribirFicheroAtomico(Ruta, std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), &Motivo);
}
