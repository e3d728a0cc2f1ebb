#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "web/peticion_web.h"
#include "web/thread_web.h"

// Every request the game makes to its web service. Each request runs on a worker of its
// own and completes on its own; the client keeps the workers until they end, and at
// exit waits a bounded time for them before abandoning the rest.
class TClienteWeb {
 public:
  // URL: the service's base address, ending with "/" (key URL of [Conexiones]).
  TClienteWeb(std::string URL, TAjustesConexion Ajustes);
  ~TClienteWeb();
  TClienteWeb(const TClienteWeb&) = delete;
  TClienteWeb& operator=(const TClienteWeb&) = delete;

  const std::string& URL() const { return FURL; }

  // Sends GET Direccion (a whole URL, already through PrepararURL) on a new worker.
  std::shared_ptr<TPeticionWeb> Lanzar(const std::string& Direccion, int32_t TimeOut);

  // Waits for this request only. Procesar runs between short waits (it keeps the frame
  // loop's events flowing) and returns false when the caller must stop waiting (the
  // program is closing): then Esperar returns false and the request goes on alone.
  bool Esperar(const TPeticionWeb& Peticion, const std::function<bool()>& Procesar);

  // Workers still running (finished ones are released).
  size_t Activas();

  // At exit: waits up to PlazoMs for the running requests, then abandons the rest (they
  // stop within about a second) and releases every worker.
  void Finalizar(int32_t PlazoMs);

 private:
  void Recoger();

  std::string FURL;
  TAjustesConexion FAjustes;
  std::vector<std::unique_ptr<TThreadWeb>> FTrabajadores;
};
