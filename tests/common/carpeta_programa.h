#pragma once
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string_view>

// A program folder of its own for a headless game: the built game's data folders are
// linked in, and whatever the game writes stays in the folder. Folders named in Propias
// are left for the caller to make. False when the game's content is not built.
inline bool EnlazarDatosJuego(const std::filesystem::path& Carpeta,
                              std::initializer_list<std::string_view> Propias = {}) {
  namespace fs = std::filesystem;
  const fs::path Juego = TARVELLA_GAME_DIR;
  if (!fs::exists(Juego / "Graficos" / "Graficos.ini")) return false;
  fs::create_directories(Carpeta);
  for (const char* D : {"Graficos", "Fonts", "Sonidos", "Musica", "Enemigos", "Paises", "Mapas", "Lenguajes"})
    if (std::find(Propias.begin(), Propias.end(), D) == Propias.end()) fs::create_directory_symlink(Juego / D, Carpeta / D);
  return true;
}
