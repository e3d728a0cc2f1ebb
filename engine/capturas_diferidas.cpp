/*
 * Runs each screenshot write as a std::async task that owns the surface and frees it after
 * GuardarImagen. Jobs queue in FTrabajos in the order they were ordered. Recoger takes jobs off
 * the front up to a tick, blocking on each future, and the destructor waits for whatever is left.
 */
#include "engine/capturas_diferidas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/imagen_segura.h"

TCapturasDiferidas::~TCapturasDiferidas() {
  for (auto& T : FTrabajos)
    if (T.Resultado.valid()) T.Resultado.wait();
}

void TCapturasDiferidas::Encargar(SDL_Surface* Superficie, const std::string& Fichero, uint32_t Tick) {
  TTrabajo T;
  T.Tick = Tick;
  T.Fichero = Fichero;
  T.Resultado = std::async(std::launch::async, [Superficie, Fichero] {
    TResultado R;
    R.Fichero = Fichero;
    R.Ok = GuardarImagen(Superficie, Fichero, R.Motivo);
    if (Superficie) SDL_FreeSurface(Superficie);
    return R;
  });
  FTrabajos.push_back(std::move(T));
}

bool TCapturasDiferidas::Pendiente(const std::string& Fichero) const {
  return std::any_of(FTrabajos.begin(), FTrabajos.end(), [&](const TTrabajo& T) { return T.Fichero == Fichero; });
}

std::vector<TCapturasDiferidas::TResultado> TCapturasDiferidas::Recoger(uint32_t Tick) {
  std::vector<TResultado> Hechos;
  auto It = FTrabajos.begin();
  // Only the leading run of jobs with a tick at or before Tick is taken; get blocks until that job
  // has written its file.
  for (; It != FTrabajos.end() && It->Tick <= Tick; ++It) Hechos.push_back(It->Resultado.get());
  FTrabajos.erase(FTrabajos.begin(), It);
  return Hechos;
}
