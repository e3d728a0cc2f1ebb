#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "web/peticion_web.h"

// How every request is carried.
struct TAjustesConexion {
  // Extra trusted certificates (PEM text, from the file named by CAFile) for a service
  // with a certificate of its own; the system's certificates are trusted as well.
  std::string CertificadosCA;
  // Answers longer than this are refused: the service's answers are a few words.
  size_t LimiteRespuesta = 64 * 1024;
  // Only a service on this computer is asked (headless runs: tests and scripts never
  // reach out to the network).
  bool SoloEsteEquipo = false;
};

// One web request on a worker thread of its own: GET over https (TLS 1.2 or later, the
// peer's certificate and host name always checked) or plain http to this computer. The
// answer body goes to the request's completion; a failure is logged and gives an empty
// answer. The worker touches only its own fields and its completion, and its owner joins
// it before freeing it.
class TThreadWeb {
 public:
  // Starts the worker at once.
  static std::unique_ptr<TThreadWeb> CreateIt(int32_t TimeOut, const std::string& URL, const TAjustesConexion& Ajustes,
                                              std::shared_ptr<TPeticionWeb> Peticion);
  ~TThreadWeb();
  TThreadWeb(const TThreadWeb&) = delete;
  TThreadWeb& operator=(const TThreadWeb&) = delete;

  bool Terminado() const { return FPeticion->Terminada(); }
  const std::shared_ptr<TPeticionWeb>& Peticion() const { return FPeticion; }
  // Waits for the thread to end (after Cancelar it ends within about a second).
  void Unir();

  // Connect time-out, and the longest wait for the next bytes of the answer, in ms.
  const int32_t TimeOut;
  const std::string URL;

 private:
  TThreadWeb(int32_t TimeOut, std::string URL, const TAjustesConexion& Ajustes, std::shared_ptr<TPeticionWeb> Peticion);
  void Execute();

  TAjustesConexion FAjustes;
  std::shared_ptr<TPeticionWeb> FPeticion;
  std::string HTML;
  std::thread FHilo;
};
