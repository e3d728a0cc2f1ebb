/*
 * Runs each web request on a worker of its own. Lanzar reaps finished workers and starts a new
 * one, and Esperar polls one request's completion in 10 ms slices. Finalizar waits up to a shared
 * deadline, then cancels whatever is left. The caller and the worker both hold the request's
 * TPeticionWeb, so its answer stays readable whatever happens to the worker.
 */
#include "web/cliente_web.h"

#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "web/url_web.h"

namespace {
using Reloj = std::chrono::steady_clock;
// Procesar runs roughly every 10 ms while Esperar waits.
constexpr auto PasoEspera = std::chrono::milliseconds(10);
}  // namespace

TClienteWeb::TClienteWeb(std::string URL, TAjustesConexion Ajustes)
    : FURL(std::move(URL)), FAjustes(std::move(Ajustes)) {}

// A plazo of 0 gives no grace: every request still running is cancelled at once.
TClienteWeb::~TClienteWeb() { Finalizar(0); }

std::shared_ptr<TPeticionWeb> TClienteWeb::Lanzar(const std::string& Direccion, int32_t TimeOut) {
  // Finished workers are reaped before each new one, so the list does not grow with every request.
  Recoger();
  auto peticion = std::make_shared<TPeticionWeb>();
  try {
    FTrabajadores.push_back(TThreadWeb::CreateIt(TimeOut, Direccion, FAjustes, peticion));
  } catch (const std::exception& e) {
    // No thread could be started: the request fails like any other.
    VLMLog().LogError(NombreClase(e), e.what(), "ERROR en el ThreadWeb: " + URLParaLog(Direccion));
    // Terminating with an empty answer wakes any waiter and reads as a failed request.
    peticion->Terminar({});
  }
  return peticion;
}

bool TClienteWeb::Esperar(const TPeticionWeb& Peticion, const std::function<bool()>& Procesar) {
  // With no Procesar, this only loops until the request is done.
  while (!Peticion.EsperarHasta(Reloj::now() + PasoEspera))
    if (Procesar && !Procesar()) return false;
  return true;
}

void TClienteWeb::Recoger() {
  // Only workers already finished are joined here, so Recoger never blocks on a running one.
  auto fin = std::remove_if(FTrabajadores.begin(), FTrabajadores.end(), [](const std::unique_ptr<TThreadWeb>& t) {
    if (!t->Terminado()) return false;
    t->Unir();
    return true;
  });
  FTrabajadores.erase(fin, FTrabajadores.end());
}

size_t TClienteWeb::Activas() {
  Recoger();
  return FTrabajadores.size();
}

void TClienteWeb::Finalizar(int32_t PlazoMs) {
  // A negative plazo counts as 0. One deadline covers all the requests rather than one plazo each.
  const auto limite = Reloj::now() + std::chrono::milliseconds(std::max<int32_t>(PlazoMs, 0));
  for (auto& t : FTrabajadores) t->Peticion()->EsperarHasta(limite);
  size_t abandonadas = 0;
  for (auto& t : FTrabajadores)
    if (!t->Terminado()) {
      t->Peticion()->Cancelar();
      ++abandonadas;
    }
  if (abandonadas) LogLine(std::to_string(abandonadas) + " web request(s) abandoned at exit");
  FTrabajadores.clear();  // each worker is joined as it is released
}
