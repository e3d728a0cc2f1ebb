/*
 * Drives headless Chromium through its DevTools protocol over two pipes, with a small JSON writer
 * and reader. Abrir starts the browser in its own process group, creates a page, attaches to it
 * and keeps the session id that Enviar adds to page commands. Navegar, Evaluar and Esperar all go
 * through Enviar, which writes one NUL-terminated message and waits for the answer with the same
 * id. Messages read but not yet used stay in FPendiente between calls, and Cerrar closes both
 * pipes and kills the whole group.
 */
#include "tests/records/navegador.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

// Escapes only quotes, backslashes and newlines; for example, a"b becomes "a\"b".
std::string TextoJSON(const std::string& Texto) {
  std::string S = "\"";
  for (char C : Texto) {
    if (C == '"' || C == '\\') S += '\\';
    if (C == '\n') {
      S += "\\n";
      continue;
    }
    S += C;
  }
  return S + "\"";
}

// Takes the first "Clave": anywhere in the message, nested or not. A quoted value runs to the next
// unescaped quote, with \n turned into a newline and any other escaped character kept as is; an
// unquoted value runs to the next comma or closing brace, so "id":7, gives 7.
std::string CampoJSON(const std::string& Mensaje, const std::string& Clave) {
  const std::string Buscado = "\"" + Clave + "\":";
  size_t P = Mensaje.find(Buscado);
  if (P == std::string::npos) return {};
  P += Buscado.size();
  std::string Valor;
  if (P < Mensaje.size() && Mensaje[P] == '"') {
    for (++P; P < Mensaje.size() && Mensaje[P] != '"'; ++P) {
      if (Mensaje[P] == '\\' && P + 1 < Mensaje.size()) {
        ++P;
        Valor += Mensaje[P] == 'n' ? '\n' : Mensaje[P];
      } else {
        Valor += Mensaje[P];
      }
    }
    return Valor;
  }
  while (P < Mensaje.size() && Mensaje[P] != ',' && Mensaje[P] != '}') Valor += Mensaje[P++];
  return Valor;
}

void TNavegador::Cerrar() {
  if (FEscribir >= 0) close(FEscribir);
  if (FLeer >= 0) close(FLeer);
  FEscribir = FLeer = -1;
  if (FPid > 0) {
    // The negative pid targets the child's process group, so Chromium's helper processes die too;
    // waitpid then reaps the child.
    kill(-FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
  }
  FPid = -1;
}

bool TNavegador::Abrir(const std::string& CarpetaPerfil, int Ancho, int Alto) {
  int Ordenes[2], Respuestas[2];
  if (pipe(Ordenes) != 0 || pipe(Respuestas) != 0) return false;
  FPid = fork();
  if (FPid == 0) {
    // A process group of its own, so its helper processes go with it. The browser reads
    // commands on fd 3 and writes answers on fd 4.
    setpgid(0, 0);
    dup2(Ordenes[0], 3);
    dup2(Respuestas[1], 4);
    // Standard output and error go to /dev/null so the browser's chatter does not mix with test
    // output.
    const int Nulo = open("/dev/null", O_WRONLY);
    dup2(Nulo, 1);
    dup2(Nulo, 2);
    const std::string Perfil = "--user-data-dir=" + CarpetaPerfil;
    const std::string Ventana = "--window-size=" + std::to_string(Ancho) + "," + std::to_string(Alto);
    execlp("chromium", "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync", "--hide-scrollbars",
           "--remote-debugging-pipe", Perfil.c_str(), Ventana.c_str(), "about:blank", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent keeps only the write end of the command pipe and the read end of the answer pipe,
  // so a read sees end of file once the browser exits.
  close(Ordenes[0]);
  close(Respuestas[1]);
  FEscribir = Ordenes[1];
  FLeer = Respuestas[0];
  if (FPid < 0) return false;
  // Target commands go to the browser itself, so they carry no session id.
  const std::string Creado = Enviar("Target.createTarget", "{\"url\":\"about:blank\"}", false);
  const std::string Destino = CampoJSON(Creado, "targetId");
  if (Destino.empty()) return false;
  // flatten lets later commands reach the page by carrying sessionId in each message.
  FSesion = CampoJSON(Enviar("Target.attachToTarget", "{\"targetId\":\"" + Destino + "\",\"flatten\":true}", false),
                      "sessionId");
  if (FSesion.empty()) return false;
  Enviar("Emulation.setDeviceMetricsOverride", "{\"width\":" + std::to_string(Ancho) + ",\"height\":" +
                                                   std::to_string(Alto) + ",\"deviceScaleFactor\":1,\"mobile\":false}");
  return true;
}

std::string TNavegador::Enviar(const std::string& Metodo, const std::string& Parametros, bool EnPagina) {
  const int Id = FSiguiente++;
  std::string Mensaje = "{\"id\":" + std::to_string(Id) + ",\"method\":\"" + Metodo + "\",\"params\":" + Parametros;
  if (EnPagina) Mensaje += ",\"sessionId\":\"" + FSesion + "\"";
  Mensaje += "}";
  // Messages on the pipe are separated by a NUL byte.
  Mensaje.push_back('\0');
  if (write(FEscribir, Mensaje.data(), Mensaje.size()) != static_cast<ssize_t>(Mensaje.size())) return {};
  // The answer is the first whole message that starts with this prefix, and the trailing comma
  // keeps id 3 from matching id 30; events and answers to other ids are dropped while waiting.
  const std::string Marca = "{\"id\":" + std::to_string(Id) + ",";
  const auto Limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < Limite) {
    for (size_t Fin; (Fin = FPendiente.find('\0')) != std::string::npos;) {
      std::string Uno = FPendiente.substr(0, Fin);
      FPendiente.erase(0, Fin + 1);
      if (Uno.rfind(Marca, 0) == 0) return Uno;
    }
    pollfd P{FLeer, POLLIN, 0};
    // Polls in half-second steps so the 20-second deadline is checked even when nothing arrives.
    if (poll(&P, 1, 500) <= 0) continue;
    char Bloque[65536];
    const ssize_t N = read(FLeer, Bloque, sizeof Bloque);
    // End of file or a read error means the browser is gone, so it gives up at once.
    if (N <= 0) return {};
    FPendiente.append(Bloque, static_cast<size_t>(N));
  }
  return {};
}

bool TNavegador::Navegar(const std::string& Url) {
  if (CampoJSON(Enviar("Page.navigate", "{\"url\":" + TextoJSON(Url) + "}"), "frameId").empty()) return false;
  // Right after navigate, the old about:blank page may still report complete, so the check also
  // requires the new address.
  return !Esperar("document.readyState === 'complete' && location.href !== 'about:blank'").empty();
}

std::string TNavegador::Evaluar(const std::string& Expresion) {
  // Wrapping the expression in String() makes every result a string, so CampoJSON reads it from
  // the quoted value field; for example, an expression giving 2 comes back as "2".
  const std::string R =
      Enviar("Runtime.evaluate", "{\"expression\":" + TextoJSON("String(" + Expresion + ")") + ",\"returnByValue\":true}");
  return CampoJSON(R, "value");
}

std::string TNavegador::Esperar(const std::string& Expresion, int Segundos) {
  const auto Limite = std::chrono::steady_clock::now() + std::chrono::seconds(Segundos);
  while (std::chrono::steady_clock::now() < Limite) {
    const std::string V = Evaluar(Expresion);
    // "0" and "true" count as answers; only empty, false, null and undefined keep it polling every
    // 100 ms.
    if (!V.empty() && V != "false" && V != "null" && V != "undefined") return V;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}
