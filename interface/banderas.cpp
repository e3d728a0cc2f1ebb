/*
 * Loads flag GIFs by country code into textures on demand and caches each result in FTexturas.
 * Failures are cached too, as null, so a missing or bad file is read and logged once. Each file
 * passes a name check, a size-limited regular-file read and a header check before the program's
 * own decoder sees it.
 */
#include "interface/banderas.h"

#include "engine/fichero_seguro.h"
#include "engine/imagen_segura.h"
#include "engine/log.h"

TBanderas::~TBanderas() {
  for (auto& [codigo, t] : FTexturas)
    if (t) SDL_DestroyTexture(t);
}

// Bytes 6..9 of a GIF header hold the width and height as little-endian 16-bit values. For
// example, bytes 0x20 0x00 0x10 0x00 give a picture 32 wide and 16 high.
bool TBanderas::CabeceraValida(const std::string& Datos) {
  if (Datos.size() < 10 || (Datos.compare(0, 6, "GIF87a") != 0 && Datos.compare(0, 6, "GIF89a") != 0)) return false;
  const auto byte = [&Datos](size_t i) { return static_cast<int>(static_cast<unsigned char>(Datos[i])); };
  const int ancho = byte(6) | (byte(7) << 8);
  const int alto = byte(8) | (byte(9) << 8);
  return ancho >= 1 && alto >= 1 && ancho <= LadoMaximo && alto <= LadoMaximo;
}

SDL_Texture* TBanderas::Textura(const std::string& Codigo) {
  if (const auto it = FTexturas.find(Codigo); it != FTexturas.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (!NombreFicheroSimple(Codigo + ".gif")) {
    LogLine("flag name refused: " + Codigo);
  } else {
    const std::string ruta = FCarpeta + Codigo + ".gif";
    std::string datos;
    const TResultadoFichero r = LeerFicheroRegular(ruta, LimiteFichero, datos);
    if (r != TResultadoFichero::Correcto) {
      LogLine("flag " + Codigo + ".gif " + TextoResultado(r));
    } else if (!CabeceraValida(datos)) {
      LogLine("flag " + Codigo + ".gif is not a GIF picture of a sensible size");
    } else {
      // Through the program's own GIF reader: SDL_image's once freed a wild pointer on a
      // GIF without a colour table.
      std::string motivo;
      if (SDL_Surface* s = DecodificarImagen(datos, motivo)) {
        t = SDL_CreateTextureFromSurface(FRenderer, s);
        SDL_FreeSurface(s);
        if (!t) motivo = std::string("cannot be drawn (") + SDL_GetError() + ")";
      }
      if (!t) LogLine("flag " + Codigo + ".gif " + motivo);
    }
  }
  // The result is stored even when null, so later calls return the cached failure without
  // retrying.
  FTexturas[Codigo] = t;
  return t;
}
