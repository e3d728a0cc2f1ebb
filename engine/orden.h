#pragma once
#include <cmath>
#include <type_traits>

// Orders the game's lists sort by, and the distance between two points.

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

inline double DistanciaPuntos(double X1, double Y1, double X2, double Y2) {
  const double DX = X2 - X1;
  const double DY = Y2 - Y1;
  return std::sqrt(DX * DX + DY * DY);
}
