#pragma once
#include <cstdint>
#include <string>

#include "engine/grafico.h"

// Bitmap text: a character map over a glyph sheet whose frames are the letters of
// Alphabets in order. A sheet may hold several complete alphabets one after the other
// (in other colours, say); alphabet k starts at frame k x (number of letters).
class TVLMFontGrafico {
 public:
  // _AlphabetsWidth: one digit per character, how many pixels narrower than the advance
  // that character is. Without a sheet the font is empty and draws nothing.
  TVLMFontGrafico(TVLMGrafico* _Font, const std::string& _Alphabets,
                  const std::string& _AlphabetsWidth);

  TVLMGrafico* Font() const { return FFont; }
  int16_t Offset() const { return FOffset; }
  int32_t NumTipos() const { return FNumTipos; }
  int32_t NumLetras() const { return FNumLetras; }
  int32_t NumEspacios() const { return FNumEspacios; }
  int16_t Width() const { return FWidth; }
  int16_t Height() const { return FHeight; }
  uint8_t Alpha() const { return FAlphaMod; }
  void SetAlpha(uint8_t Value) { FAlphaMod = Value; }
  TVLMBlendMode BlendMode() const { return FBlendMode; }
  void SetBlendMode(TVLMBlendMode Value) { FBlendMode = Value; }
  const std::string& Alphabets() const { return FAlphabets; }
  const std::string& AlphabetsWidth() const { return FAlphabetsWidth; }

  // Letter index of the character in the alphabet, or -1.
  int32_t IndiceLetra(char32_t ch) const;
  // Pixels that letter k takes off the advance (0 past the width string or for a non-digit).
  int32_t Estrechamiento(int32_t k) const;

  // The characters of a UTF-8 text; a byte that starts no valid sequence stands for itself.
  static std::u32string Caracteres(const std::string& Texto);

 private:
  TVLMGrafico* FFont = nullptr;  // not owned
  int16_t FOffset = 0;
  int32_t FNumTipos = 0;
  int32_t FNumLetras = 0;
  int32_t FNumEspacios = 0;
  int16_t FWidth = 0, FHeight = 0;
  uint8_t FAlphaMod = 255;
  TVLMBlendMode FBlendMode = VLMbmDraw;
  std::string FAlphabets;
  std::string FAlphabetsWidth;
  std::u32string FLetras;  // Alphabets decoded, for the lookup
};
