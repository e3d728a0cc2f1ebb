#pragma once
#include <cstddef>
#include <string_view>

// How far the bytes received on a connection make up one HTTP request: the request line,
// the header lines up to the blank line, and the body its Content-Length announces. The
// service waits for a whole request before a request thread takes it, so the caps below
// bound what a client can make it hold.
struct TLimitesPeticion {
  size_t LineaPeticion = 8192;     // the request line, target included
  size_t LineasCabecera = 100;     // header lines after the request line
  size_t BytesCabecera = 16 * 1024;  // request line and headers together
  size_t Cuerpo = 8 * 1024;        // an announced body
};

enum class TMarco {
  Incompleta,       // more bytes are needed
  Completa,         // Largo bytes make the request (a body of unknown length follows them)
  LineaLarga,       // 414
  CabecerasGrandes, // 431
  CuerpoGrande,     // 413
  Mala,             // 400: a Content-Length that cannot be trusted
};

// Largo is set for Completa: the request's bytes, body included when its length is known.
// Requests that announce chunked bodies or ask for "100-continue" are complete at their
// blank line: the HTTP library reads the rest itself, within the request's time limit.
TMarco AnalizarMarco(std::string_view Datos, const TLimitesPeticion& Limites, size_t& Largo);

// The status line and headers of an answer that closes the connection, for the answers
// the service gives before a request reaches the HTTP library.
std::string_view RespuestaMarco(TMarco Marco);
