/*
 * Parses a raw query string into key and value pairs in the order they arrive. Each pair is
 * percent-decoded and then must be clean text under the size limits, and one bad pair refuses the
 * whole string. ClavesEnOrden then demands an exact key sequence, which also refuses a repeated
 * key.
 */
#include "records/consulta.h"

#include "engine/texto_utf8.h"

namespace {

int ValorHex(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

bool Decodificar(std::string_view Crudo, std::string& Texto) {
  Texto.clear();
  for (size_t i = 0; i < Crudo.size(); ++i) {
    if (Crudo[i] != '%') {
      Texto += Crudo[i];
      continue;
    }
    // A percent sign needs two more characters, so "%4" at the end of the string fails.
    if (i + 2 >= Crudo.size()) return false;
    const int Alto = ValorHex(Crudo[i + 1]), Bajo = ValorHex(Crudo[i + 2]);
    if (Alto < 0 || Bajo < 0) return false;
    Texto += static_cast<char>(Alto * 16 + Bajo);
    i += 2;
  }
  return true;
}

}  // namespace

bool TextoLimpio(std::string_view Texto) {
  for (size_t i = 0; i < Texto.size();) {
    const auto B = static_cast<unsigned char>(Texto[i]);
    if (B < 0x80) {
      if (B < 0x20 || B == 0x7F) return false;
      ++i;
      continue;
    }
    // Overlong forms, surrogates, beyond Unicode, and C1 controls.
    const TCaracterUTF8 C = LeerUTF8(Texto, i);
    // A length of 0 marks an invalid sequence. Code points below 0xA0 that reach this line are the
    // C1 controls 0x80 to 0x9F.
    if (C.Largo == 0 || C.Codigo < 0xA0) return false;
    i += C.Largo;
  }
  return true;
}

bool LeerConsulta(std::string_view Crudo, TPares& Pares) {
  Pares.clear();
  if (Crudo.empty()) return true;
  size_t Inicio = 0;
  while (Inicio <= Crudo.size()) {
    size_t Fin = Crudo.find('&', Inicio);
    if (Fin == std::string_view::npos) Fin = Crudo.size();
    const std::string_view Par = Crudo.substr(Inicio, Fin - Inicio);
    const size_t Igual = Par.find('=');
    // The loop also runs once past a trailing "&", so "a=1&" yields an empty pair without "=" and
    // is refused. An empty query alone is accepted, with no pairs.
    if (Igual == std::string_view::npos || Pares.size() >= ParesMaximos) return false;
    // Each decoded byte takes at most three raw ones, so any raw value longer than 768 bytes is
    // refused before decoding.
    if (Par.size() - Igual - 1 > LargoMaximoValor * 3) return false;
    std::string Clave, Valor;
    if (!Decodificar(Par.substr(0, Igual), Clave) || !Decodificar(Par.substr(Igual + 1), Valor)) return false;
    if (Clave.empty() || Valor.size() > LargoMaximoValor || !TextoLimpio(Clave) || !TextoLimpio(Valor)) return false;
    Pares.emplace_back(std::move(Clave), std::move(Valor));
    Inicio = Fin + 1;
  }
  return true;
}

bool ClavesEnOrden(const TPares& Pares, const std::vector<std::string_view>& Claves) {
  if (Pares.size() != Claves.size()) return false;
  for (size_t k = 0; k < Claves.size(); ++k)
    if (Pares[k].first != Claves[k]) return false;
  return true;
}
