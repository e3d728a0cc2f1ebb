// Sound effects, music, country flags and the TrueType font of the program folder.
#pragma once

#include <string>

namespace assets {

// Renders data/sonidos/*.ini into Sonidos/*.wav with Sonidos.ini, and data/musica/*.txt
// into Musica/*.ogg with Musicas.ini. Fuentes is the repository's data folder, Salida the
// program folder.
bool GenerarAudio(const std::string& Fuentes, const std::string& Salida, std::string& Error);

// Draws data/paises/*.txt into Paises/*.gif and copies the system's free TrueType font
// into Fonts/verdana.ttf with its licence.
bool GenerarBanderasYFuentes(const std::string& Fuentes, const std::string& Salida, std::string& Error);

}  // namespace assets
