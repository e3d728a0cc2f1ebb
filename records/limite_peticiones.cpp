/*
 * Keeps one token bucket per address under a mutex. Each call to Admitir refills the caller's
 * bucket for the time elapsed, capped at FRafaga, then spends one token if a whole one is there.
 */
#include "records/limite_peticiones.h"

#include <algorithm>
#include <iterator>

namespace {
// Past this many addresses, full buckets (addresses idle long enough) are dropped.
constexpr size_t MaximoDirecciones = 100000;
}

bool TLimitePeticiones::Admitir(const std::string& Direccion) {
  if (FPorSegundo <= 0) return true;
  const auto Ahora = std::chrono::steady_clock::now();
  std::lock_guard Cerrojo(FMutex);
  auto Rellenado = [&](const TCubo& C) {
    const double Segundos = std::chrono::duration<double>(Ahora - C.Ultima).count();
    return std::min(FRafaga, C.Fichas + Segundos * FPorSegundo);
  };
  // Pruning runs only when a new address would grow a table that is already full.
  if (FCubos.size() >= MaximoDirecciones && !FCubos.count(Direccion))
    std::erase_if(FCubos, [&](const auto& Par) { return Rellenado(Par.second) >= FRafaga; });
  auto [It, Nuevo] = FCubos.try_emplace(Direccion, TCubo{FRafaga, Ahora});
  TCubo& Cubo = It->second;
  Cubo.Fichas = Rellenado(Cubo);
  Cubo.Ultima = Ahora;
  if (Cubo.Fichas < 1) return false;
  Cubo.Fichas -= 1;
  return true;
}
