#pragma once
#include <SDL.h>

#include <string>
#include <string_view>

// The first picture of a GIF file, decoded with giflib into an 8-bit paletted surface
// (its transparent colour, if any, as the colour key). SDL_image's own GIF reader
// crashed on some damaged files; giflib checks every code it reads. Null with Motivo set
// when the file is damaged or its picture is larger than the budget.
SDL_Surface* DecodificarGIF(std::string_view Datos, std::string& Motivo);
