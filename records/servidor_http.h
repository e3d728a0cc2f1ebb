#pragma once
#include <httplib.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "records/recepcion.h"

// What the records server needs of its HTTP(S) server beyond the library's own calls.
class TConRecepcion {
 public:
  virtual ~TConRecepcion() = default;
  virtual bool IniciarRecepcion(const TRecepcion::TAjustes& Ajustes, SSL_CTX* Tls, TRecepcion::TAnotar Anotar,
                                std::string& Motivo) = 0;
  virtual void PararRecepcion() = 0;
};

// The HTTP library's server (plain or TLS) whose accepted connections go to a reception
// instead of a thread each: the library still accepts them and answers requests, the
// reception decides when a request has arrived whole.
template <class TBase>
class TServidorRecepcion : public TBase, public TConRecepcion {
 public:
  using TBase::TBase;
  ~TServidorRecepcion() override { PararRecepcion(); }

  bool IniciarRecepcion(const TRecepcion::TAjustes& Ajustes, SSL_CTX* Tls, TRecepcion::TAnotar Anotar,
                        std::string& Motivo) override {
    // The accepting thread hands each socket over at once; it never waits on a client.
    this->new_task_queue = [] { return new TColaDirecta; };
    FRecepcion = std::make_unique<TRecepcion>(
        Ajustes, Tls,
        [this](httplib::Stream& Flujo, bool Cerrar, bool& Cerrada, SSL* Ssl) {
          return this->process_request(Flujo, Cerrar, Cerrada, [Ssl](httplib::Request& Peticion) { Peticion.ssl = Ssl; });
        },
        std::move(Anotar));
    return FRecepcion->Iniciar(Motivo);
  }
  void PararRecepcion() override {
    if (FRecepcion) FRecepcion->Parar();
  }

 private:
  class TColaDirecta : public httplib::TaskQueue {
   public:
    void enqueue(std::function<void()> Tarea) override { Tarea(); }
    void shutdown() override {}
  };

  bool process_and_close_socket(socket_t Fd) override {
    if (FRecepcion) {
      FRecepcion->Recibir(Fd);
    } else {
      close(Fd);
    }
    return true;
  }

  std::unique_ptr<TRecepcion> FRecepcion;
};
