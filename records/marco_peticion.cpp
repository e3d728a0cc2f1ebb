/*
 * Decides from the bytes received so far whether they hold a whole HTTP request and how long it
 * is, or which size limit or framing rule they break. RespuestaMarco turns each outcome into its
 * fixed closing answer. Header names are compared without regard to case, and values are trimmed
 * of spaces and tabs.
 */
#include "records/marco_peticion.h"

#include <algorithm>
#include <cctype>

namespace {

bool MismoNombre(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
         });
}

std::string_view SinBlancos(std::string_view T) {
  while (!T.empty() && (T.front() == ' ' || T.front() == '\t')) T.remove_prefix(1);
  while (!T.empty() && (T.back() == ' ' || T.back() == '\t')) T.remove_suffix(1);
  return T;
}

}  // namespace

TMarco AnalizarMarco(std::string_view Datos, const TLimitesPeticion& Limites, size_t& Largo) {
  const size_t FinLinea = Datos.find("\r\n");
  // The request line is checked even before its end arrives, so an endless first line is refused
  // as soon as it passes the limit.
  if ((FinLinea == std::string_view::npos ? Datos.size() : FinLinea) > Limites.LineaPeticion) return TMarco::LineaLarga;
  const size_t Fin = Datos.find("\r\n\r\n");
  const std::string_view Cabecera = Fin == std::string_view::npos ? Datos : Datos.substr(0, Fin + 2);
  // Lines ended so far, the request line among them.
  const size_t Lineas = static_cast<size_t>(std::count(Cabecera.begin(), Cabecera.end(), '\n'));
  // Line feeds are counted up to the end of the headers, so the request line plus 100 header lines
  // gives 101 and passes, while one more header line is refused.
  if (Lineas > Limites.LineasCabecera + 1) return TMarco::CabecerasGrandes;
  if (Fin == std::string_view::npos) return Datos.size() >= Limites.BytesCabecera ? TMarco::CabecerasGrandes : TMarco::Incompleta;
  const size_t FinCabecera = Fin + 4;
  if (FinCabecera > Limites.BytesCabecera) return TMarco::CabecerasGrandes;

  bool HayLargo = false, Troceado = false, Continuar = false;
  size_t Cuerpo = 0;
  // With Fin found, every line up to Fin+2 ends in CRLF, so FinL always lands at or before Fin.
  // With no header lines the loop does not run.
  for (size_t Pos = FinLinea + 2; Pos < Fin + 2;) {
    const size_t FinL = Datos.find("\r\n", Pos);
    const std::string_view Linea = Datos.substr(Pos, FinL - Pos);
    Pos = FinL + 2;
    const size_t DosPuntos = Linea.find(':');
    if (DosPuntos == std::string_view::npos) continue;
    const std::string_view Nombre = Linea.substr(0, DosPuntos), Valor = SinBlancos(Linea.substr(DosPuntos + 1));
    if (MismoNombre(Nombre, "Transfer-Encoding")) Troceado = true;
    if (MismoNombre(Nombre, "Expect")) Continuar = true;
    if (!MismoNombre(Nombre, "Content-Length")) continue;
    // One plain decimal length; two of them, or anything else, could be read two ways.
    if (HayLargo || Valor.empty() || Valor.size() > 18 ||
        !std::all_of(Valor.begin(), Valor.end(), [](char C) { return C >= '0' && C <= '9'; }))
      return TMarco::Mala;
    HayLargo = true;
    // At most 18 digits keeps the value below 10^18, so it cannot wrap a 64-bit size_t.
    for (char C : Valor) Cuerpo = Cuerpo * 10 + static_cast<size_t>(C - '0');
  }
  if (HayLargo && Troceado) return TMarco::Mala;
  if (Cuerpo > Limites.Cuerpo) return TMarco::CuerpoGrande;
  // Only the headers are counted as the request here; the body is left to the library.
  if (Troceado || Continuar) {
    Largo = FinCabecera;
    return TMarco::Completa;
  }
  if (Datos.size() < FinCabecera + Cuerpo) return TMarco::Incompleta;
  Largo = FinCabecera + Cuerpo;
  return TMarco::Completa;
}

std::string_view RespuestaMarco(TMarco Marco) {
  switch (Marco) {
    case TMarco::LineaLarga:
      return "HTTP/1.1 414 URI Too Long\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    case TMarco::CabecerasGrandes:
      return "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    case TMarco::CuerpoGrande:
      return "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    default:
      return "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }
}
