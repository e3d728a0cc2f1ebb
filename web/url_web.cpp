/*
 * Builds service URLs and decides where requests may go. URLScript encodes each value with
 * ValorConsulta, then passes the whole URL through PrepararURL. The checks parse with libcurl's
 * URL API through Analizar and Parte, which give null or empty text on any failure, so an
 * unparsable address is refused or yields an empty host or origin.
 */
#include "web/url_web.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

// Appends %XX in upper-case hex: byte 0xC3 gives "%C3".
void Codificar(std::string& Salida, unsigned char Byte) {
  Salida += '%';
  Salida += Hex[Byte >> 4];
  Salida += Hex[Byte & 15];
}

struct LiberarURL {
  void operator()(CURLU* U) const { curl_url_cleanup(U); }
};

// One part of a parsed URL, or empty.
std::string Parte(CURLU* U, CURLUPart Cual, unsigned Banderas = 0) {
  char* valor = nullptr;
  if (curl_url_get(U, Cual, &valor, Banderas) != CURLUE_OK || !valor) return {};
  std::string r = valor;
  curl_free(valor);
  return r;
}

std::unique_ptr<CURLU, LiberarURL> Analizar(const std::string& URL) {
  std::unique_ptr<CURLU, LiberarURL> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, URL.c_str(), 0) != CURLUE_OK) return nullptr;
  return u;
}

std::string Minusculas(std::string T) {
  std::transform(T.begin(), T.end(), T.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return T;
}

}  // namespace

std::string PrepararURL(const std::string& Texto) {
  std::string r;
  r.reserve(Texto.size() + 16);
  // '%' is not encoded here, so the escapes ValorConsulta made stay intact: a value "a&b c"
  // becomes "a%26b c", then "a%26b%20c".
  for (const char c : Texto) {
    const auto b = static_cast<unsigned char>(c);
    if (c == ' ')
      r += "%20";
    else if (c == '#')
      r += '*';
    else if (b <= 0x20 || b >= 0x7F)
      Codificar(r, b);
    else
      r += c;
  }
  return r;
}

std::string ValorConsulta(const std::string& Valor) {
  std::string r;
  r.reserve(Valor.size());
  for (const char c : Valor) {
    if (c == '%' || c == '&' || c == '+' || c == '=')
      Codificar(r, static_cast<unsigned char>(c));
    else
      r += c;
  }
  return r;
}

std::string URLScript(const std::string& Base, const char* Script,
                      std::initializer_list<std::pair<const char*, std::string>> Campos) {
  std::string url = Base + Script;
  char separador = '?';
  for (const auto& [clave, valor] : Campos) {
    url += separador;
    url += clave;
    url += '=';
    url += ValorConsulta(valor);
    separador = '&';
  }
  return PrepararURL(url);
}

std::string URLParaLog(const std::string& URL) {
  std::string r = URL;
  const size_t consulta = r.find('?');
  if (consulta == std::string::npos) return r;
  for (const char* clave : {"Pas=", "NPa="}) {
    // The key must follow '?' or '&', so "XPas=" is left alone; the value up to the next '&' or
    // the end becomes "***", and the search goes on after p so every repeat is hidden.
    for (size_t p = r.find(clave, consulta); p != std::string::npos; p = r.find(clave, p + 1)) {
      if (r[p - 1] != '?' && r[p - 1] != '&') continue;
      const size_t inicio = p + 4;
      const size_t fin = std::min(r.find('&', inicio), r.size());
      r.replace(inicio, fin - inicio, "***");
    }
  }
  return r;
}

bool HostLoopback(const std::string& Host) {
  std::string h = Minusculas(Host);
  // Brackets are removed so "[::1]" parses as IPv6.
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  if (h == "localhost" || h == "localhost.") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

std::string HostURL(const std::string& URL) {
  auto u = Analizar(URL);
  return u ? Parte(u.get(), CURLUPART_HOST) : std::string();
}

bool DireccionPermitida(const std::string& URL, std::string& Motivo) {
  auto u = Analizar(URL);
  if (!u) {
    Motivo = "the address cannot be understood";
    return false;
  }
  const std::string esquema = Minusculas(Parte(u.get(), CURLUPART_SCHEME));
  if (esquema == "https") return true;
  if (esquema == "http") {
    if (HostLoopback(Parte(u.get(), CURLUPART_HOST))) return true;
    Motivo = "plain http is only used with this computer (localhost); use https";
    return false;
  }
  Motivo = "only https addresses are used";
  return false;
}

std::string OrigenURL(const std::string& URL) {
  auto u = Analizar(URL);
  if (!u) return {};
  const std::string esquema = Minusculas(Parte(u.get(), CURLUPART_SCHEME));
  const std::string host = Minusculas(Parte(u.get(), CURLUPART_HOST));
  const std::string puerto = Parte(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (esquema.empty() || host.empty()) return {};
  return esquema + "://" + host + ":" + puerto;
}
