#include "engine/font_grafico.h"

#include <algorithm>

namespace {

// Encodes the first n characters of Letras back to UTF-8.
std::string Codificar(const std::u32string& Letras, size_t n) {
  std::string r;
  for (size_t i = 0; i < std::min(n, Letras.size()); ++i) {
    const char32_t c = Letras[i];
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else if (c < 0x800) {
      r += static_cast<char>(0xC0 | (c >> 6));
      r += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      r += static_cast<char>(0xE0 | (c >> 12));
      r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      r += static_cast<char>(0xF0 | (c >> 18));
      r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return r;
}

}  // namespace

std::u32string TVLMFontGrafico::Caracteres(const std::string& Texto) {
  std::u32string r;
  r.reserve(Texto.size());
  const auto* p = reinterpret_cast<const unsigned char*>(Texto.data());
  const size_t n = Texto.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    int largo = b < 0x80             ? 1
                : (b & 0xE0) == 0xC0 ? 2
                : (b & 0xF0) == 0xE0 ? 3
                : (b & 0xF8) == 0xF0 ? 4
                                     : 0;
    char32_t c = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
    bool valido = largo > 0 && i + largo <= n;
    for (int k = 1; valido && k < largo; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        valido = false;
      else
        c = (c << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static const char32_t minimo[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valido && (c < minimo[largo] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
      valido = false;
    if (!valido) {
      r += static_cast<char32_t>(b);  // a lone byte, read as Latin-1
      ++i;
    } else {
      r += c;
      i += largo;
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
