/*
 * Parses a text input script into timed commands and hands them out as a tick counter advances.
 * Cargar reads the file through LeerFicheroRegular, capped at 16 MiB, and passes the text to
 * CargarTexto. CargarTexto checks each line, records its line number and stable-sorts the commands
 * by tick. Pendientes then walks that sorted list with the cursor FSiguiente, so each command is
 * returned once; loading again resets the cursor.
 */
#include "engine/guion.h"

#include <algorithm>
#include <sstream>

#include "engine/fichero_seguro.h"

namespace {

// Stream extraction of one signed integer; false when none is there (such as "abc" or the end of
// the line), so the caller refuses the line.
bool LeerEntero(std::istringstream& in, long long& v) {
  in >> v;
  return !in.fail();
}

// Takes whatever the stream has not yet consumed and trims leading blanks and trailing CR, spaces
// and tabs; inner spaces are kept, so "Left Shift" stays one key name. Gives an empty string when
// only blanks remain.
std::string Resto(std::istringstream& in) {
  std::string r;
  std::getline(in, r);
  const auto ini = r.find_first_not_of(" \t");
  if (ini == std::string::npos) return "";
  r = r.substr(ini);
  while (!r.empty() && (r.back() == '\r' || r.back() == ' ' || r.back() == '\t')) r.pop_back();
  return r;
}

}  // namespace

bool TGuion::Cargar(const std::string& Fichero, std::string& Error) {
  // A script is a short text file: a FIFO or a huge file is refused, never waited for.
  std::string Datos;
  const TResultadoFichero R = LeerFicheroRegular(Fichero, 16u << 20, Datos);
  if (R != TResultadoFichero::Correcto) {
    Error = "cannot open script " + Fichero + ": it " + TextoResultado(R);
    return false;
  }
  return CargarTexto(Datos, Error);
}

bool TGuion::CargarTexto(const std::string& Contenido, std::string& Error) {
  // Both are reset, so each call starts a fresh script with its cursor at the first command.
  FOrdenes.clear();
  FSiguiente = 0;
  std::istringstream lineas(Contenido);
  std::string linea;
  int numero = 0;
  while (std::getline(lineas, linea)) {
    ++numero;
    const auto ini = linea.find_first_not_of(" \t\r");
    // Blank lines, lines holding only whitespace (a lone CR from CRLF files too) and '#' lines are
    // skipped but still counted, so errors name the file's real line.
    if (ini == std::string::npos || linea[ini] == '#') continue;
    std::istringstream in(linea);
    auto malo = [&](const std::string& porque) {
      Error = "script line " + std::to_string(numero) + ": " + porque + ": " + linea;
      return false;
    };
    long long tick;
    // Reading into long long lets a negative tick, or one past 32 bits, be refused instead of
    // wrapping: 4294967295 is kept, 4294967296 is refused.
    if (!LeerEntero(in, tick) || tick < 0 || tick > 0xFFFFFFFFLL) return malo("expected a tick number");
    TOrdenGuion o;
    o.Tick = static_cast<uint32_t>(tick);
    o.Linea = numero;
    std::string orden;
    in >> orden;
    if (orden == "key") {
      std::string sentido;
      in >> sentido;
      if (sentido != "down" && sentido != "up") return malo("expected 'key down' or 'key up'");
      o.Tipo = sentido == "down" ? TOrdenGuion::TeclaAbajo : TOrdenGuion::TeclaArriba;
      const std::string nombre = Resto(in);
      // The key name is the rest of the line, looked up in SDL's key-name table; SDLK_UNKNOWN
      // refuses the line.
      o.Keycode = SDL_GetKeyFromName(nombre.c_str());
      if (o.Keycode == SDLK_UNKNOWN) return malo("unknown key name '" + nombre + "'");
      o.Scancode = SDL_GetScancodeFromKey(o.Keycode);
      // When the keycode has no scancode in the current layout, the same name is tried as a
      // scancode name.
      if (o.Scancode == SDL_SCANCODE_UNKNOWN) o.Scancode = SDL_GetScancodeFromName(nombre.c_str());
    } else if (orden == "text") {
      o.Tipo = TOrdenGuion::Escribir;
      o.Texto = Resto(in);
      if (o.Texto.empty()) return malo("expected a text");
    } else if (orden == "click") {
      long long x, y;
      // Coordinates must lie inside 640 x 480: "click 639 479" is kept, "click 640 0" is refused.
      if (!LeerEntero(in, x) || !LeerEntero(in, y) || x < 0 || y < 0 || x >= 640 || y >= 480)
        return malo("expected 'click X Y' inside 640 x 480");
      o.Tipo = TOrdenGuion::Click;
      o.X = static_cast<int>(x);
      o.Y = static_cast<int>(y);
    } else if (orden == "screenshot") {
      o.Tipo = TOrdenGuion::Captura;
      o.Texto = Resto(in);
      if (o.Texto.empty()) return malo("expected a file name");
    } else if (orden == "close") {
      o.Tipo = TOrdenGuion::Cerrar;
    } else if (orden == "quit") {
      o.Tipo = TOrdenGuion::Salir;
    } else {
      return malo("unknown command '" + orden + "'");
    }
    // close and quit take no arguments, so any trailing text refuses the line.
    if ((o.Tipo == TOrdenGuion::Cerrar || o.Tipo == TOrdenGuion::Salir) && !Resto(in).empty())
      return malo("unexpected arguments");
    FOrdenes.push_back(o);
  }
  // stable_sort keeps commands that share a tick in file order, which is what lets Pendientes
  // return them in script order.
  std::stable_sort(FOrdenes.begin(), FOrdenes.end(),
                   [](const TOrdenGuion& a, const TOrdenGuion& b) { return a.Tick < b.Tick; });
  return true;
}

std::vector<TOrdenGuion> TGuion::Pendientes(uint32_t Tick) {
  std::vector<TOrdenGuion> r;
  // Returns every command whose tick is at or before Tick, so a jump in ticks still hands out the
  // commands passed over. With commands at 5, 5 and 9, a call with 7 returns both commands at 5
  // and leaves FSiguiente at 2.
  while (FSiguiente < FOrdenes.size() && FOrdenes[FSiguiente].Tick <= Tick)
    r.push_back(FOrdenes[FSiguiente++]);
  return r;
}
