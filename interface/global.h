#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

// Small helpers shared across the game.

// Display name of a virtual-key code ("left", "f12", "P"); 0 gives an empty name.
std::string NombreTecla(uint16_t Tecla);

// The text in exactly N characters: centred between blanks, or its middle N characters when
// it is longer. Characters are UTF-8 characters, not bytes; halves round to even.
std::string CentrarTexto(const std::string& Texto, int N);

double DistanciaPuntos(double X1, double Y1, double X2, double Y2);


// True when the text (the upper-case chat speaker) is the game's reserved name.
bool EsNombreReservado(const std::string& Texto);

// Case mapping of UTF-8 text, accents included ("Español" <-> "español").
std::string Minusculas(const std::string& Texto);
std::string Mayusculas(const std::string& Texto);

// Byte position just after the UTF-8 character that starts at Pos (a stray byte counts as one).
size_t SiguienteCaracter(const std::string& Texto, size_t Pos);
// Number of UTF-8 characters in the text.
size_t LargoCaracteres(const std::string& Texto);
// UTF-8 encoding of one character code.
std::string CaracterUTF8(char32_t Codigo);

namespace global_detalle {
template <typename T>
const auto& Referencia(const T& Valor) {
  if constexpr (std::is_pointer_v<T>)
    return *Valor;
  else
    return Valor;
}
template <typename T>
int Comparar(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}
}  // namespace global_detalle

// Stage catalogue order: by Nombre, ordinal and case-sensitive. Takes entries or pointers.
template <typename T>
int OrdenFases(const T& A, const T& B) {
  const int R = global_detalle::Referencia(A).Nombre.compare(global_detalle::Referencia(B).Nombre);
  return R < 0 ? -1 : (R > 0 ? 1 : 0);
}

// Collision list order: by ascending X. Takes objects or pointers.
template <typename T>
int OrdenColision(const T& A, const T& B) {
  return global_detalle::Comparar(global_detalle::Referencia(A).X, global_detalle::Referencia(B).X);
}
