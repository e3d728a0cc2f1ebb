#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 for the client's tests. Each connection runs on a
// thread of its own and is handed to the test's handler with the request's head as
// it arrived, so a handler can answer, answer late, answer garbage or never answer.
class TServidorPrueba {
 public:
  struct TConexion {
    int Socket;
    std::string Cabecera;            // the request head, up to the blank line
    const std::atomic<bool>& Parar;  // the server is stopping: a silent handler ends
    std::string LineaPeticion() const { return Cabecera.substr(0, Cabecera.find("\r\n")); }
    // Writes a whole HTTP/1.1 answer with this body.
    void Responder(const std::string& Cuerpo, int Estado = 200, const std::string& Cabeceras = "") const;
    void Escribir(const std::string& Bytes) const;
    // Holds the connection open without a word until the server stops.
    void Callar() const;
  };
  using TManejador = std::function<void(const TConexion&)>;

  explicit TServidorPrueba(TManejador Manejador);
  ~TServidorPrueba();

  int Puerto() const { return FPuerto; }
  // "http://127.0.0.1:PORT/"
  std::string Base() const;
  // Request lines received so far, in arrival order.
  std::vector<std::string> Lineas() const;

 private:
  void Aceptar();

  TManejador FManejador;
  int FEscucha = -1;
  int FPuerto = 0;
  std::atomic<bool> FParar{false};
  mutable std::mutex FLock;
  std::vector<std::string> FLineas;
  std::vector<std::thread> FHilos;
  std::thread FAceptador;
};
