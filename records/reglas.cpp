#include "records/reglas.h"

#include <charconv>
#include <climits>
#include <utility>

#include "records/consulta.h"
#include "engine/texto_utf8.h"

namespace {

// True when any byte of Prohibidos appears in Texto; bytes are compared one at a time, so only
// ASCII characters belong in Prohibidos.
bool Hay(std::string_view Texto, std::string_view Prohibidos) {
  return Texto.find_first_of(Prohibidos) != std::string_view::npos;
}

// Characters that show as nothing, or as a blank, or reorder what follows them: in a name
// they make a second "JUAN" that looks like the first. Blanks and separators of every
// kind, format characters (zero-width, joiners, bidirectional controls, tags), other
// characters that are ignored when drawn, private use, and noncharacters.
constexpr std::pair<char32_t, char32_t> Invisibles[] = {
    {0x0020, 0x0020},   {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x206F},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xE000, 0xF8FF},
    {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF}, {0xF0000, 0x10FFFF},
};

// A linear search of the table, reached only after the plane-end test.
bool Invisible(char32_t C) {
  // Example: 0xFFFE, 0xFFFF and 0x1FFFE all keep 0xFFFE or 0xFFFF in their low 16 bits, so they
  // match; 0xFFFD does not.
  if ((C & 0xFFFE) == 0xFFFE) return true;  // the two noncharacters at the end of every plane
  for (const auto& [Desde, Hasta] : Invisibles)
    if (C >= Desde && C <= Hasta) return true;
  return false;
}

// Code points of text already known to be valid UTF-8.
template <typename TFuncion>
bool TodosLosCaracteres(std::string_view Texto, TFuncion Funcion) {
  // The lead byte alone fixes the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
  // otherwise four; continuation bytes are not checked. Example: "ñ" is 0xC3 0xB1, so Largo is 2,
  // C starts at 0x03 and becomes (0x03 << 6) | 0x31 = 0xF1.
  for (size_t i = 0; i < Texto.size();) {
    const auto B = static_cast<unsigned char>(Texto[i]);
    const size_t Largo = B < 0x80 ? 1 : B < 0xE0 ? 2 : B < 0xF0 ? 3 : 4;
    char32_t C = Largo == 1 ? B : Largo == 2 ? B & 0x1F : Largo == 3 ? B & 0x0F : B & 0x07;
    // The i + k bound stops at the end of a cut-short sequence instead of reading past the view,
    // and that last character is passed on with fewer bits.
    for (size_t k = 1; k < Largo && i + k < Texto.size(); ++k) C = (C << 6) | (Texto[i + k] & 0x3F);
    // Stops at the first code point Funcion rejects.
    if (!Funcion(C)) return false;
    i += Largo;
  }
  return true;
}

}  // namespace

// The rejections come in order: empty or unclean text, more than 15 characters, a dot name, a
// forbidden byte, then any invisible code point. The plain space is in the table, so no account
// name holds a blank.
bool NombreCuentaValido(std::string_view Nombre) {
  if (Nombre.empty() || !TextoLimpio(Nombre)) return false;
  if (LargoCaracteres(std::string(Nombre)) > 15) return false;
  if (Nombre == "." || Nombre == "..") return false;
  // The query's own characters, and what a file name cannot hold.
  if (Hay(Nombre, "&#=%+?*/\\:\"<>|")) return false;
  return TodosLosCaracteres(Nombre, [](char32_t C) { return !Invisible(C); });
}

// Upper-case digits are rejected, so a digest written in capitals does not pass.
bool EsDigesto(std::string_view Texto) {
  if (Texto.size() != 32) return false;
  for (char C : Texto)
    if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'))) return false;
  return true;
}

// Eleven bytes fit "-2147483648". from_chars takes a leading minus but not "+" or blanks, and the
// end check rejects trailing bytes such as "12a".
bool LeerEntero32(std::string_view Texto, long long& Valor) {
  if (Texto.empty() || Texto.size() > 11) return false;
  long long V = 0;
  const auto [Fin, Error] = std::from_chars(Texto.data(), Texto.data() + Texto.size(), V);
  if (Error != std::errc() || Fin != Texto.data() + Texto.size()) return false;
  // Example: "99999999999" parses, but it is above INT_MAX, so the result is false.
  if (V < INT_MIN || V > INT_MAX) return false;
  Valor = V;
  return true;
}

// Case-sensitive: "s" or "Si" gives false.
bool LeerSiNo(std::string_view Texto, bool& Valor) {
  if (Texto != "S" && Texto != "N") return false;
  Valor = Texto == "S";
  return true;
}

bool EsCodigoPais(std::string_view Texto) {
  return Texto.size() == 2 && Texto[0] >= 'a' && Texto[0] <= 'z' && Texto[1] >= 'a' && Texto[1] <= 'z';
}

bool TextoCorto(std::string_view Texto, size_t Maximo) {
  return Texto.size() <= Maximo && TextoLimpio(Texto);
}

bool EsIdentificadorFase(std::string_view Texto) {
  // A dot name or a slash would reach outside the stage's own folder.
  if (Texto.empty() || Texto.size() > 64 || Texto == "." || Texto == ".." || !TextoLimpio(Texto)) return false;
  if (Hay(Texto, "/\\")) return false;
  // Passes only when Mayusculas leaves the text unchanged.
  return Mayusculas(std::string(Texto)) == Texto;
}

// Unlike account names, a blank is allowed, but the following checks put it only between words.
bool NombreSesionValido(std::string_view Nombre) {
  if (Nombre.empty() || !TextoLimpio(Nombre)) return false;
  if (LargoCaracteres(std::string(Nombre)) > 24) return false;
  if (Nombre.front() == ' ' || Nombre.back() == ' ' || Nombre.find("  ") != std::string_view::npos) return false;
  // Blanks are let through by the lambda; every other code point still goes through Invisible.
  return TodosLosCaracteres(Nombre, [](char32_t C) { return C == ' ' || !Invisible(C); });
}

bool LeerNumero(std::string_view Texto, long long Minimo, long long Maximo, long long& Valor) {
  // Ten digits at most keep the value inside long long, so from_chars cannot overflow even though
  // its result is not checked. No sign is accepted. Example: "0042" with the range 1 to 100 gives
  // 42.
  if (Texto.empty() || Texto.size() > 10) return false;
  for (char C : Texto)
    if (C < '0' || C > '9') return false;
  long long V = 0;
  std::from_chars(Texto.data(), Texto.data() + Texto.size(), V);
  if (V < Minimo || V > Maximo) return false;
  Valor = V;
  return true;
}

// Example: "7A" and "1.2-b" pass, while "7 A" fails.
bool EsVersion(std::string_view Texto) {
  if (Texto.empty() || Texto.size() > 16) return false;
  for (char C : Texto)
    if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '.' || C == '-'))
      return false;
  return true;
}
