#pragma once
#include <sys/types.h>

#include <string>

// Headless Chromium driven through its DevTools protocol on a pipe (no network port):
// enough to open a page, run an expression in it and read the answer.
class TNavegador {
 public:
  ~TNavegador() { Cerrar(); }
  void Cerrar();
  // False when Chromium is missing or does not answer.
  bool Abrir(const std::string& CarpetaPerfil, int Ancho, int Alto);
  bool Navegar(const std::string& Url);
  // The value of a JavaScript expression as text ("" on failure).
  std::string Evaluar(const std::string& Expresion);
  // Polls Expresion until it gives a text other than "", "false", "null" or "undefined",
  // up to Segundos.
  std::string Esperar(const std::string& Expresion, int Segundos = 15);

 private:
  // Sends one command and returns its answer message ("" after a time-out).
  std::string Enviar(const std::string& Metodo, const std::string& Parametros, bool EnPagina = true);

  pid_t FPid = -1;
  int FEscribir = -1, FLeer = -1;
  int FSiguiente = 1;
  std::string FPendiente, FSesion;
};

// The JSON string of a text, quotes included.
std::string TextoJSON(const std::string& Texto);
// The string or number after "Clave": in a JSON message ("" when absent).
std::string CampoJSON(const std::string& Mensaje, const std::string& Clave);
