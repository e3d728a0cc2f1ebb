#include "web/huella_equipo.h"

#include <algorithm>
#include <cstdio>

#include "engine/fichero_seguro.h"
#include "engine/log.h"
#include "engine/md5.h"

namespace {

// The scrambler's key (three decimal digits) and the order in which the eight hex
// digits are paired into bytes. Both are fixed: the service may compare fingerprints.
constexpr char Clave[] = "472";
constexpr int Permutacion[8] = {6, 1, 4, 7, 0, 3, 2, 5};

// Adds to each character the key digit at (position mod 3), positions from 1.
std::string Revolver(const std::string& Texto) {
  std::string r = Texto;
  for (size_t i = 0; i < r.size(); ++i) {
    const int digito = Clave[(i + 1) % 3] - '0';
    r[i] = static_cast<char>((static_cast<unsigned char>(r[i]) + digito) & 0xFF);
  }
  return r;
}

std::string Hex(const std::string& Bytes) {
  std::string r;
  char par[3];
  for (const char c : Bytes) {
    std::snprintf(par, sizeof par, "%02X", static_cast<unsigned char>(c));
    r += par;
  }
  return r;
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

int32_t SerieEquipo() {
  for (const char* ruta : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string id;
    if (LeerFicheroRegular(ruta, 4096, id) != TResultadoFichero::Correcto) continue;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    if (id.empty()) continue;
    const std::string resumen = MD5Texto(id);
    if (resumen.size() < 8) continue;
    return static_cast<int32_t>(static_cast<uint32_t>(std::stoul(resumen.substr(0, 8), nullptr, 16)));
  }
  LogLine("the machine identity cannot be read; the records go out with fingerprint 0");
  return 0;
}

std::string HuellaDeSerie(int32_t Serie) {
  const std::string texto = std::to_string(Serie);
  // Four characters ending one before the last (from the start when the text is short).
  const long inicio = std::max<long>(static_cast<long>(texto.size()) - 4, 1);
  const std::string cuatro = texto.substr(static_cast<size_t>(inicio - 1), 4);
  const std::string digitos = Hex(Revolver(cuatro));
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) {
    const auto digito = [&](int k) { return k < static_cast<int>(digitos.size()) ? digitos[k] : ' '; };
    bytes[i] = static_cast<char>(ValorHex(digito(Permutacion[2 * i])) * 16 + ValorHex(digito(Permutacion[2 * i + 1])));
  }
  const std::string revueltos = Revolver(bytes);
  int suma = 0;
  for (const char c : revueltos) suma += static_cast<unsigned char>(c);
  return Hex(revueltos) + Hex(std::string(1, static_cast<char>(suma & 0xFF)));
}

const std::string& HuellaEquipo() {
  static const std::string Huella = HuellaDeSerie(SerieEquipo());
  return Huella;
}
