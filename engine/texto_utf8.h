#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text, with one rule everywhere: a character is valid only in its shortest form,
// never a surrogate (U+D800..U+DFFF) and never above U+10FFFF.

// The character that starts at Pos: its code and its length in bytes. Largo is 0 when
// the bytes there are not a valid character (or Pos is past the end).
struct TCaracterUTF8 {
  char32_t Codigo = 0;
  size_t Largo = 0;
};
TCaracterUTF8 LeerUTF8(std::string_view Texto, size_t Pos);

// UTF-8 encoding of one character code; AnadirUTF8 appends it.
std::string CaracterUTF8(char32_t Codigo);
void AnadirUTF8(std::string& Texto, char32_t Codigo);

// True when the bytes are valid UTF-8.
bool EsUTF8(std::string_view Texto);

// Byte position just after the character that starts at Pos (a stray byte counts as one).
size_t SiguienteCaracter(std::string_view Texto, size_t Pos);
// Number of characters in the text (stray bytes count one each).
size_t LargoCaracteres(std::string_view Texto);

// Case mapping, accents included ("Español" <-> "español"); stray bytes stay as they are.
std::string Minusculas(const std::string& Texto);
std::string Mayusculas(const std::string& Texto);

// The text in exactly N characters: centred between blanks, or its middle N characters when
// it is longer. Halves round to even.
std::string CentrarTexto(const std::string& Texto, int N);
