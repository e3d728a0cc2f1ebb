#pragma once
#include <string>

// The program's version, as the menu shows it and the configuration and replays record it.
inline constexpr const char* VersionJuego = "0.07";
inline constexpr const char* SubVersionJuego = "A";
inline std::string VersionCompleta() { return std::string(VersionJuego) + SubVersionJuego; }
