#pragma once
#include <chrono>
#include <string>

// A client at the level of sockets, for what a polite HTTP client never does: requests
// sent in a chosen order over connections opened beforehand, from another loopback
// address, or never finished.

// A TCP connection to 127.0.0.1:Puerto from the loopback address Origen (any address of
// 127.0.0.0/8 stands for another client); -1 when it fails.
int ConectarCrudo(int Puerto, const char* Origen = "127.0.0.1");
// Everything the peer sends until it closes, resets, or Plazo passes.
std::string LeerHastaCierre(int Zocalo, std::chrono::milliseconds Plazo);
// The body of a raw HTTP answer ("" when there is none).
std::string CuerpoRespuesta(const std::string& Respuesta);
