#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

// Pictures from files nobody checked (stages are downloaded, their pictures lie outside
// the digest): the size a picture declares is read from its header and checked against
// the budget before anything is decoded, so that a small file cannot ask for gigabytes.
// PNG, BMP (DIB), GIF and JPEG are read; anything else is refused.
namespace imagen_segura {
// Long strips are fine (the engine cuts them into textures); the pixel count is what costs.
constexpr uint32_t LadoMaximo = 1u << 17;         // 131,072 pixels on either side
constexpr uint64_t PixelesMaximos = 4u << 20;     // 4,194,304 pixels: 16 MiB at 32 bits
constexpr size_t BytesMaximos = 32u << 20;        // size of the file itself
}  // namespace imagen_segura

struct TCabeceraImagen {
  const char* Tipo = nullptr;  // "PNG", "BMP", "GIF", "JPG"; null when unknown
  uint64_t Ancho = 0, Alto = 0;
};

// The format and size a picture's bytes declare; Tipo stays null when the header is not
// one of the formats read or is cut short.
TCabeceraImagen LeerCabeceraImagen(std::string_view Datos);

// Empty when the header fits the budget, else the reason in plain words.
std::string ComprobarCabeceraImagen(const TCabeceraImagen& Cabecera);

// Decodes a picture held in memory after checking its header (and that a PNG's chunks all
// lie inside the bytes). Null with Motivo set on refusal.
SDL_Surface* DecodificarImagen(std::string_view Datos, std::string& Motivo);

// Reads a picture file (a regular file, capped) and decodes it as above. Motivo names the file.
SDL_Surface* CargarImagen(const std::string& Ruta, std::string& Motivo);

// Why a picture file is refused before decoding ("is not a regular file", "declares
// 20000 x 20000 pixels, ...", "is cut short: ..."), or empty when it passes those checks.
std::string MotivoRechazoImagen(const std::string& Ruta);

// Encodes a surface as PNG or JPEG ("PNG" or "JPG" from the name's extension, PNG
// otherwise) and writes it whole through EscribirFicheroAtomico.
bool GuardarImagen(SDL_Surface* Superficie, const std::string& Ruta, std::string& Motivo);
