#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Input state indexes: four directions, then buttons 1 to 32.
enum TEstadoEntrada : uint8_t {
  EstArriba = 0,
  EstAbajo = 1,
  EstIzquierda = 2,
  EstDerecha = 3,
  EstBoton1 = 4,
  EstBoton2 = 5,
  EstBoton32 = 35,
};
constexpr int NumEstadosEntrada = 36;
constexpr int EstadoBoton(int Boton) { return EstBoton1 + Boton - 1; }
// Input state index of a joystick button: 2..32 are their own button, anything else button 1.
constexpr uint8_t BotonAEstado(int Boton) { return static_cast<uint8_t>(Boton >= 2 && Boton <= 32 ? Boton + 3 : 4); }

// A set of input states held in five bytes, as the game stores and compares it.
class TEstadosEntrada {
 public:
  static constexpr int Capacidad = 40;

  bool Contiene(int Estado) const {
    return Estado >= 0 && Estado < Capacidad && (FBytes[Estado / 8] >> (Estado % 8)) & 1;
  }
  void Incluir(int Estado) {
    if (Estado >= 0 && Estado < Capacidad) FBytes[Estado / 8] |= static_cast<uint8_t>(1u << (Estado % 8));
  }
  void Excluir(int Estado) {
    if (Estado >= 0 && Estado < Capacidad) FBytes[Estado / 8] &= static_cast<uint8_t>(~(1u << (Estado % 8)));
  }
  bool Vacio() const {
    for (uint8_t B : FBytes)
      if (B) return false;
    return true;
  }
  void Limpiar() { FBytes = {}; }
  const std::array<uint8_t, 5>& Bytes() const { return FBytes; }

  TEstadosEntrada& operator|=(const TEstadosEntrada& Otro) {
    for (std::size_t i = 0; i < FBytes.size(); ++i) FBytes[i] |= Otro.FBytes[i];
    return *this;
  }
  friend TEstadosEntrada operator|(TEstadosEntrada A, const TEstadosEntrada& B) { return A |= B; }
  friend bool operator==(const TEstadosEntrada& A, const TEstadosEntrada& B) = default;

  static TEstadosEntrada De(std::initializer_list<int> Estados) {
    TEstadosEntrada E;
    for (int Estado : Estados) E.Incluir(Estado);
    return E;
  }

 private:
  std::array<uint8_t, 5> FBytes{};
};
