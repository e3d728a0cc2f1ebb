#pragma once
#include <array>
#include <cstdint>

// The play statistics that feed the special gift chooser. A game that must not count
// (the menu's demo) keeps a copy and puts it back.
struct TEstadisticasRegalo {
  int32_t Saltos = 0, BurbujasSueltas = 0, Disparos = 0;
  double Distancia = 0;
  int32_t AguaExplotadas = 0, Regalo0Cogidos = 0, Regalo1Cogidos = 0, Regalo2Cogidos = 0;
  int32_t ParaguasCogidos = 0, EntradasBajas = 0, EntradasAltas = 0, RelojesCogidos = 0;
  int32_t RegalosCogidos = 0, RegalosPuntosCogidos = 0;
  std::array<int32_t, 6> LetrasExplotadas{};
  int32_t Regalo15Cogidos = 0, Regalo14Cogidos = 0, Regalo10Cogidos = 0, Regalo36Cogidos = 0;
  int32_t CaidasPorAbajo = 0, RayoExplotadas = 0, FuegoExplotadas = 0, HurryUps = 0;
  int32_t FrutasCogidas = 0, FasesIniciadas = 0, FasesIniciadas2 = 0, Ballenas = 0;
  int32_t Muertes = 0;
  int32_t Partidas = 0;
  // The next special gift, when something asked for one kind (-1: chosen by the rules).
  int32_t RegaloForzado = -1;

  friend bool operator==(const TEstadisticasRegalo&, const TEstadisticasRegalo&) = default;
};
