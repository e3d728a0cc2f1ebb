/*
 * Builds a bitmap font's character table from a UTF-8 alphabet string, trimming both the letters
 * and the width digits to the number of frames the glyph sheet holds. Lookups and per-letter
 * narrowing then read that table. Without a sheet every count stays 0, so IndiceLetra returns -1
 * and Estrechamiento returns 0.
 */
#include "engine/font_grafico.h"

#include <algorithm>

#include "engine/texto_utf8.h"

namespace {

// Encodes the first n characters of Letras back to UTF-8.
std::string Codificar(const std::u32string& Letras, size_t n) {
  std::string r;
  for (size_t i = 0; i < std::min(n, Letras.size()); ++i) AnadirUTF8(r, Letras[i]);
  return r;
}

}  // namespace

std::u32string TVLMFontGrafico::Caracteres(const std::string& Texto) {
  std::u32string r;
  r.reserve(Texto.size());
  for (size_t i = 0; i < Texto.size();) {
    const TCaracterUTF8 C = LeerUTF8(Texto, i);
    // A length of 0 is taken to mean that no valid sequence starts here. Stepping a single byte
    // keeps the loop moving on malformed input.
    if (C.Largo == 0) {
      r += static_cast<char32_t>(static_cast<unsigned char>(Texto[i]));  // a lone byte, read as Latin-1
      ++i;
    } else {
      r += C.Codigo;
      i += C.Largo;
    }
  }
  return r;
}

TVLMFontGrafico::TVLMFontGrafico(TVLMGrafico* _Font, const std::string& _Alphabets,
                                 const std::string& _AlphabetsWidth)
    : FFont(_Font) {
  if (!FFont) return;
  FWidth = static_cast<int16_t>(FFont->Width());
  FHeight = static_cast<int16_t>(FFont->Height());
  FOffset = static_cast<int16_t>(FFont->PatternWidth());
  const size_t frames = FFont->PatternCount();
  FLetras = Caracteres(_Alphabets);
  FLetras.resize(std::min(FLetras.size(), frames));
  FAlphabets = Codificar(FLetras, FLetras.size());
  FAlphabetsWidth = _AlphabetsWidth.substr(0, std::min(_AlphabetsWidth.size(), frames));
  FNumLetras = static_cast<int32_t>(FLetras.size());
  FNumEspacios = static_cast<int32_t>(FAlphabetsWidth.size());
  // For example, 26 letters on a 78-frame sheet give 3 alphabets. The max with 1 avoids dividing
  // by zero when the alphabet is empty; in that case the count is the frame count.
  FNumTipos = static_cast<int32_t>(frames / std::max<size_t>(FLetras.size(), 1));
}

int32_t TVLMFontGrafico::IndiceLetra(char32_t ch) const {
  const auto k = FLetras.find(ch);
  return k == std::u32string::npos ? -1 : static_cast<int32_t>(k);
}

int32_t TVLMFontGrafico::Estrechamiento(int32_t k) const {
  if (k < 0 || k >= FNumEspacios) return 0;
  const char d = FAlphabetsWidth[k];
  return (d >= '0' && d <= '9') ? d - '0' : 0;
}
