#pragma once
#include <SimpleIni.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fichero_seguro.h"

// INI files as the game reads and writes them: read whole and leniently, written whole
// through EscribirFicheroAtomico, never by SimpleIni itself.

// The bytes of an INI file made into text SimpleIni reads safely. A NUL counts as a blank,
// a UTF-8 byte-order mark is dropped, each line is decoded on its own (valid UTF-8 stays,
// anything else is read as Western Windows), a lone carriage return ends a line, and a
// section header without its "]" is blanked (its line number goes to Avisos) so that the
// keys after it still belong to the section before. Lines keep their numbers.
std::string PrepararTextoIni(std::string_view Datos, std::vector<std::string>* Avisos = nullptr);

// Western Windows bytes as UTF-8.
std::string WindowsAUTF8(std::string_view Texto);

// A section or key name that may be written: not empty, no control character, and none
// of the characters that would end it early ("[", "]", "=" and ";" at the start), and
// no byte-order mark at the start.
bool NombreIniValido(std::string_view Nombre);
// A value that may be written: control characters (line breaks, tabs, ...) become blanks.
std::string LimpiarValorIni(std::string_view Valor);

// Reads an INI file: regular files only, at most Limite bytes. Missing, refused or
// unreadable files leave Ini empty; the result says why. Avisos receives broken lines;
// without it they are logged with the file's name.
TResultadoFichero CargarIni(CSimpleIniA& Ini, const std::string& Ruta, size_t Limite,
                            std::vector<std::string>* Avisos = nullptr);
// Logs the broken lines PrepararTextoIni found in the file Ruta (the first ten of them).
void AvisarLineasIni(const std::string& Ruta, const std::vector<std::string>& Avisos);

// Ini as the text of a file: names that could not be read back are dropped and values
// cleaned first. False when SimpleIni cannot serialise it.
bool TextoDeIni(CSimpleIniA& Ini, std::string& Texto);

// Writes Ini whole: names that could not be read back are dropped, values are cleaned,
// then the text goes through EscribirFicheroAtomico. On failure the old file stays and
// Motivo says why.
bool GuardarIni(CSimpleIniA& Ini, const std::string& Ruta, std::string* Motivo = nullptr);

// The size cap for the game's own INI files (configuration, lists, languages).
constexpr size_t LimiteIni = 16u << 20;
