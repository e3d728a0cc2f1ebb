/*
 * Builds the chat lines drawn over the stage. EnviarChat turns a typed line into a message,
 * private when it starts with "/name", and passes it to EscribirChat, which plays a sound and
 * wraps the text into ListaChat. EnterEnCaja is the chat box's Enter. Any hook may be left empty.
 */
#include "shell/chat.h"

#include <algorithm>

#include "engine/texto_utf8.h"
#include "interface/global.h"

namespace {

std::string Recortar(const std::string& t) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Byte length of the first N characters of a UTF-8 text (lines never split a character).
size_t BytesDeCaracteres(const std::string& t, size_t N) {
  size_t i = 0;
  for (size_t n = 0; i < t.size() && n < N; ++n) {
    ++i;
    while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

void TChat::EscribirChat(const std::string& Hablante, const std::string& Texto) {
  const std::string quien = Minusculas(Hablante);
  if (Sonar) {
    if (quien == "error")
      Sonar("Error");
    else if (quien != "cpu")
      Sonar("Chat");
  }
  // With VerChatMapa off, only error, cpu and reserved names are shown; the sound still plays.
  if (!VerChatMapa && quien != "error" && quien != "cpu" && !EsNombreReservado(Mayusculas(Hablante))) return;
  std::string prefijo = Hablante + ": ";
  const std::string sangria(prefijo.size(), ' ');
  std::string resto = Texto;
  while (!resto.empty()) {
    const size_t corte = BytesDeCaracteres(resto, AnchoLinea);
    ListaChat.push_back(prefijo + Recortar(resto.substr(0, corte)));
    // Later lines are indented by as many spaces as the prefix has bytes, and blanks at each break
    // are trimmed.
    resto = Recortar(resto.substr(corte));
    prefijo = sangria;
  }
}

void TChat::EnviarChat(int Puesto, const std::string& Texto) {
  std::string texto = Texto;
  std::string privado, cola;
  if (!texto.empty() && texto[0] == '/') {
    const auto blanco = texto.find(' ');
    privado = texto.substr(1, blanco == std::string::npos ? std::string::npos : blanco - 1);
    cola = blanco == std::string::npos ? "" : texto.substr(blanco);
    // A private line to an unknown name is not sent at all; the notice ends with that name.
    const auto encontrado = BuscarJugador ? BuscarJugador(privado) : std::nullopt;
    if (!encontrado) {
      if (Avisar) Avisar((TextoSinJugador ? TextoSinJugador() : "") + privado);
      return;
    }
  }
  auto quitarDolares = [](std::string s) {
    for (auto p = s.find("$$"); p != std::string::npos; p = s.find("$$")) s.erase(p, 2);
    return s;
  };
  texto = quitarDolares(texto);
  const auto nombre = (Puesto > 0 && NombreEnPuesto) ? NombreEnPuesto(Puesto) : std::nullopt;
  std::string hablante = "???", linea = texto;
  if (nombre) {
    hablante = *nombre;
    if (!privado.empty()) linea = "(" + privado + ")" + quitarDolares(cola);
  }
  EscribirChat(hablante, linea);
  if (AlEnviar) AlEnviar(hablante, linea, nombre ? privado : "");
}

void TChat::EnterEnCaja(int Puesto, std::string& Caja, bool& Visible) {
  if (Recortar(Caja).empty()) {
    Caja.clear();
    return;
  }
  EnviarChat(Puesto, Caja);
  Caja.clear();
  Visible = false;
}
