/*
 * Decodes and encodes UTF-8 under one strict rule, and builds counting, case mapping and centring
 * on top of it. LeerUTF8 is the single decoder: EsUTF8, SiguienteCaracter and Convertir all step
 * through text with it, and a Largo of 0 marks a stray byte. Case mapping decodes each character,
 * maps it through a C.UTF-8 locale made once, and re-encodes it with AnadirUTF8. CentrarTexto
 * measures and cuts by characters, not bytes.
 */
#include "engine/texto_utf8.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cwctype>
#include <locale.h>

namespace {

locale_t LocaleUTF8() {
  // Created on the first call only. If newlocale fails, the stored value is 0 and both case maps
  // fall back to ASCII.
  static locale_t Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return Locale;
}

template <typename Conversion>
std::string Convertir(const std::string& Texto, Conversion Convertir) {
  std::string Salida;
  Salida.reserve(Texto.size());
  for (size_t Pos = 0; Pos < Texto.size();) {
    const TCaracterUTF8 C = LeerUTF8(Texto, Pos);
    if (C.Largo == 0) {
      // A stray byte is copied as is, and the scan moves on one byte.
      Salida += Texto[Pos++];  // a stray byte stays as it was
      continue;
    }
    AnadirUTF8(Salida, Convertir(C.Codigo));
    Pos += C.Largo;
  }
  return Salida;
}

}  // namespace

TCaracterUTF8 LeerUTF8(std::string_view Texto, size_t Pos) {
  if (Pos >= Texto.size()) return {};
  const auto B = [&](size_t i) { return static_cast<unsigned char>(Texto[i]); };
  const unsigned char C = B(Pos);
  if (C < 0x80) return {C, 1};
  size_t N;
  char32_t Min;
  // Leads 0xC0 and 0xC1, bytes 0x80..0xBF and leads above 0xF4 all reach the else branch and are
  // rejected.
  if (C >= 0xC2 && C <= 0xDF)
    N = 2, Min = 0x80;
  else if (C >= 0xE0 && C <= 0xEF)
    N = 3, Min = 0x800;
  else if (C >= 0xF0 && C <= 0xF4)
    N = 4, Min = 0x10000;
  else
    return {};
  // A sequence cut short by the end of the text is invalid.
  if (Pos + N > Texto.size()) return {};
  // The mask keeps the payload bits of the lead byte. For "é" (C3 A9): 0xC3 & 0x1F = 3, then (3 <<
  // 6) | 0x29 = 0xE9.
  char32_t Codigo = C & (0x7F >> N);
  for (size_t i = 1; i < N; ++i) {
    if ((B(Pos + i) & 0xC0) != 0x80) return {};
    Codigo = (Codigo << 6) | (B(Pos + i) & 0x3F);
  }
  // Overlong forms such as E0 80 80 give a code below Min and are rejected, as are surrogates and
  // codes above U+10FFFF.
  if (Codigo < Min || Codigo > 0x10FFFF || (Codigo >= 0xD800 && Codigo <= 0xDFFF)) return {};
  return {Codigo, N};
}

// The code is not checked, and anything from 0x10000 up takes the four-byte path.
void AnadirUTF8(std::string& Texto, char32_t C) {
  if (C < 0x80) {
    Texto += static_cast<char>(C);
  } else if (C < 0x800) {
    Texto += static_cast<char>(0xC0 | (C >> 6));
    Texto += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Texto += static_cast<char>(0xE0 | (C >> 12));
    Texto += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Texto += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Texto += static_cast<char>(0xF0 | (C >> 18));
    Texto += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Texto += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Texto += static_cast<char>(0x80 | (C & 0x3F));
  }
}

std::string CaracterUTF8(char32_t Codigo) {
  std::string Salida;
  AnadirUTF8(Salida, Codigo);
  return Salida;
}

bool EsUTF8(std::string_view Texto) {
  for (size_t Pos = 0; Pos < Texto.size();) {
    const size_t N = LeerUTF8(Texto, Pos).Largo;
    if (N == 0) return false;
    Pos += N;
  }
  return true;
}

size_t SiguienteCaracter(std::string_view Texto, size_t Pos) {
  if (Pos >= Texto.size()) return Texto.size();
  // The max keeps the step at least one byte, so a stray byte never stalls a loop.
  return Pos + std::max<size_t>(1, LeerUTF8(Texto, Pos).Largo);
}

size_t LargoCaracteres(std::string_view Texto) {
  size_t N = 0;
  for (size_t Pos = 0; Pos < Texto.size(); Pos = SiguienteCaracter(Texto, Pos)) ++N;
  return N;
}

std::string Minusculas(const std::string& Texto) {
  const locale_t L = LocaleUTF8();
  return Convertir(Texto, [L](char32_t C) -> char32_t {
    // ASCII is mapped by hand, and without a locale every non-ASCII character stays unchanged.
    if (C < 0x80 || !L) return C >= 'A' && C <= 'Z' ? C + 32 : C;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(C), L));
  });
}

std::string Mayusculas(const std::string& Texto) {
  const locale_t L = LocaleUTF8();
  return Convertir(Texto, [L](char32_t C) -> char32_t {
    if (C < 0x80 || !L) return C >= 'a' && C <= 'z' ? C - 32 : C;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(C), L));
  });
}

std::string CentrarTexto(const std::string& Texto, int N) {
  if (N <= 0) return {};
  const auto L = static_cast<int>(LargoCaracteres(Texto));
  if (L > N) {
    // Inicio is the 1-based first character kept, and nearbyint rounds halves to even. For L=7 and
    // N=4, 1.5 rounds to 2, so characters 2..5 are kept. For L=5 and N=4, 0.5 rounds to 0, which
    // the max raises to 1.
    const int Inicio = std::max(1, static_cast<int>(std::nearbyint((L - N) / 2.0)));
    size_t Desde = 0;
    for (int i = 1; i < Inicio; ++i) Desde = SiguienteCaracter(Texto, Desde);
    size_t Hasta = Desde;
    for (int i = 0; i < N; ++i) Hasta = SiguienteCaracter(Texto, Hasta);
    return Texto.substr(Desde, Hasta - Desde);
  }
  // For N=10 and L=3, 3.5 rounds to 4 blanks on the left and 3 on the right. For N=7 and L=4, 1.5
  // rounds to 2 on the left and 1 on the right.
  const int Izquierda = static_cast<int>(std::nearbyint((N - L) / 2.0));
  return std::string(Izquierda, ' ') + Texto + std::string(N - L - Izquierda, ' ');
}
