#pragma once
#include <SDL.h>

#include <map>
#include <string>

// Flag pictures of Paises (small GIF files) as textures for the dialogs, loaded once per
// code. A file is decoded only when it is a regular file of sensible size whose GIF header
// states a sensible picture size.
class TBanderas {
 public:
  explicit TBanderas(SDL_Renderer* Renderer, std::string CarpetaPaises)
      : FRenderer(Renderer), FCarpeta(std::move(CarpetaPaises)) {}
  ~TBanderas();
  TBanderas(const TBanderas&) = delete;
  TBanderas& operator=(const TBanderas&) = delete;

  // The texture of Paises/<Codigo>.gif; null when it cannot be loaded (the reason is logged).
  SDL_Texture* Textura(const std::string& Codigo);

  static constexpr size_t LimiteFichero = 256 * 1024;
  static constexpr int LadoMaximo = 512;

  // True when Datos starts with a GIF header whose picture is 1..LadoMaximo pixels a side.
  static bool CabeceraValida(const std::string& Datos);

 private:
  SDL_Renderer* FRenderer;
  std::string FCarpeta;  // ends with '/'
  std::map<std::string, SDL_Texture*> FTexturas;
};
