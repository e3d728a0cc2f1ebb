/*
 * Parses a stage source text into settings, graphics, legend symbols, actors, map rows and current
 * rows, then cross-checks them. Leer walks the lines once, tracks the current section header and
 * hands each "key = value" line to LeerGrafico, LeerSimbolo or LeerActor. After the walk,
 * Comprobar validates references between sections and the grid sizes. Every problem is appended to
 * the caller's error list as "file:line: text" instead of stopping, so one run reports as many
 * faults as it can. The Buscar and Ajuste lookups then serve the parsed data to whoever compiles
 * the stage.
 */
#include "tools/stage/fuente_fase.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "stage/fichero_texto.h"

namespace {

// Keys accepted in [Fase]; a key matches only if it is spelled exactly, with the same case. Any
// other key is reported as an unknown setting.
const char* const ClavesFase[] = {"Nombre", "Autor", "email", "URL", "Observaciones", "FechaCreacion",
                                  "FechaActualizacion", "Version", "Tipo", "TiempoHurryUp", "TiempoBallena",
                                  "FrutasAlAcabar", "VidaBurbujas", "VelocidadBurbujas", "Burbujas_X1",
                                  "Burbujas_Y1", "Burbujas_X2", "Burbujas_Y2", "BurbujaFuego", "BurbujaAgua",
                                  "BurbujaRayo", "BurbujaNormal", "Fondo"};

// Splits on whitespace; runs of spaces collapse, so "a  b" gives two words and an empty text gives
// none.
std::vector<std::string> Palabras(const std::string& Texto) {
  std::istringstream S(Texto);
  std::vector<std::string> R;
  for (std::string P; S >> P;) R.push_back(P);
  return R;
}

// Only values within plus or minus one million are accepted, so the cast to int cannot overflow. V
// is written only on success, so a rejected option leaves the struct's default in place.
bool Entero(const std::string& T, int& V) {
  long long N = 0;
  if (!LeerEntero(T, N) || N < -1000000 || N > 1000000) return false;
  V = static_cast<int>(N);
  return true;
}

// "clave=valor" into its two halves.
bool Opcion(const std::string& P, std::string& Clave, std::string& Valor) {
  // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". A word starting with '='
  // yields an empty key.
  size_t Igual = P.find('=');
  if (Igual == std::string::npos) return false;
  Clave = P.substr(0, Igual);
  Valor = P.substr(Igual + 1);
  return true;
}

}  // namespace

// Prefix shared by every error, for example "fase.txt:12: ".
std::string TFuenteFase::Donde(int Linea) const { return Ruta + ":" + std::to_string(Linea) + ": "; }

// Fields are appended to, not cleared, so each TFuenteFase is meant to read a single source.
bool TFuenteFase::Leer(const std::string& _Ruta, std::vector<std::string>& E) {
  Ruta = _Ruta;
  std::vector<std::string> Lineas;
  if (LeerLineas(Ruta, LimiteFicheroDatos, Lineas) != TResultadoLectura::Correcto) {
    E.push_back(Ruta + ": cannot read the stage source");
    return false;
  }
  // Success is judged only by errors added during this call, so the caller may pass a list that
  // already holds errors.
  const size_t ErroresAntes = E.size();
  std::string Seccion;
  for (size_t i = 0; i < Lineas.size(); ++i) {
    const int N = static_cast<int>(i + 1);
    const std::string& Cruda = Lineas[i];
    const std::string L = Recortar(Cruda);
    if (!L.empty() && L[0] == '[' && L.back() == ']') {
      Seccion = L.substr(1, L.size() - 2);
      // The map and current rows are assumed to start on the line after the header; Comprobar adds
      // the row index to this to locate errors.
      if (Seccion == "Mapa") LineaMapa = N + 1;
      if (Seccion == "Corrientes") LineaCorrientes = N + 1;
      static const std::set<std::string> Conocidas = {"Fase", "Graficos", "Leyenda", "Actores", "Mapa", "Corrientes"};
      // An unknown header still becomes the current section, so the well-formed lines under it are
      // accepted and then dropped without further errors.
      if (!Conocidas.count(Seccion)) E.push_back(Donde(N) + "unknown section [" + Seccion + "]");
      continue;
    }
    // Map and current rows are kept as trimmed text, character for character, with no '=' parsing.
    // Blank and ';' lines are skipped, so they are not counted as rows.
    if (Seccion == "Mapa" || Seccion == "Corrientes") {
      if (L.empty() || L[0] == ';') continue;
      (Seccion == "Mapa" ? Mapa : Corrientes).push_back(Recortar(Cruda));
      continue;
    }
    if (L.empty() || L[0] == ';') continue;
    // In [Leyenda] and [Actores] the search starts after the first character, so '=' itself can be
    // a symbol: "= = Muro.png" splits at index 2, giving key "=" and value "Muro.png".
    size_t Igual = L.find('=', Seccion == "Leyenda" || Seccion == "Actores" ? 1 : 0);
    // Also catches any key line that comes before the first section header.
    if (Igual == std::string::npos || Seccion.empty()) {
      E.push_back(Donde(N) + "expected \"key = value\" inside a section");
      continue;
    }
    const std::string Clave = Recortar(L.substr(0, Igual)), Valor = Recortar(L.substr(Igual + 1));
    if (Seccion == "Fase") {
      if (std::find(std::begin(ClavesFase), std::end(ClavesFase), Clave) == std::end(ClavesFase))
        E.push_back(Donde(N) + "unknown setting \"" + Clave + "\"");
      else
        Ajustes.push_back({Clave, Valor, N});
    } else if (Seccion == "Graficos") {
      // The return values of the three section readers are ignored; failures show up only through
      // the entries they append to E.
      LeerGrafico(Clave, Valor, N, E);
    } else if (Seccion == "Leyenda") {
      LeerSimbolo(Clave, Valor, N, E);
    } else if (Seccion == "Actores") {
      LeerActor(Clave, Valor, N, E);
    }
  }
  // Runs even when parsing already failed, so reference and size errors are reported in the same
  // pass.
  Comprobar(E);
  return E.size() == ErroresAntes;
}

bool TFuenteFase::LeerGrafico(const std::string& Clave, const std::string& Valor, int Linea,
                              std::vector<std::string>& E) {
  std::vector<std::string> P = Palabras(Valor);
  // The last four characters are lowercased, so "Muro.PNG" is accepted. A bare ".png" is rejected
  // because the name must be longer than four characters.
  std::string Ext = Clave.size() > 4 ? Clave.substr(Clave.size() - 4) : "";
  std::transform(Ext.begin(), Ext.end(), Ext.begin(), [](unsigned char C) { return std::tolower(C); });
  if (Ext != ".png" || Clave.find('/') != std::string::npos || Clave.find(',') != std::string::npos) {
    E.push_back(Donde(Linea) + "a stage graphic is a plain .png file name without commas");
    return false;
  }
  if (P.empty()) {
    E.push_back(Donde(Linea) + "graphic \"" + Clave + "\" needs a generator");
    return false;
  }
  // The first word names the generator; each later word must be "option=value". A repeated option
  // keeps its last value.
  TGrafico G{Clave, P[0], {}, Linea};
  for (size_t i = 1; i < P.size(); ++i) {
    std::string K, V;
    if (!Opcion(P[i], K, V)) {
      E.push_back(Donde(Linea) + "expected option=value, found \"" + P[i] + "\"");
      return false;
    }
    G.Opciones[K] = V;
  }
  // A duplicate is reported but still appended; BuscarGrafico keeps returning the first
  // definition.
  if (BuscarGrafico(Clave)) E.push_back(Donde(Linea) + "graphic \"" + Clave + "\" defined twice");
  Graficos.push_back(G);
  return true;
}

bool TFuenteFase::LeerSimbolo(const std::string& Clave, const std::string& Valor, int Linea,
                              std::vector<std::string>& E) {
  std::vector<std::string> P = Palabras(Valor);
  // '.' is reserved for empty map cells, so it cannot be defined as a symbol.
  if (Clave.size() != 1 || Clave[0] == '.' || P.empty()) {
    E.push_back(Donde(Linea) + "expected \"<one character> = <graphic> [options]\"");
    return false;
  }
  TSimbolo S;
  S.Simbolo = Clave[0];
  S.Grafico = P[0];
  S.Linea = Linea;
  for (size_t i = 1; i < P.size(); ++i) {
    std::string K, V;
    // Order matters: "fondo" and "decorado" also reset Z, so "z=4 fondo" ends with Z 1 while
    // "fondo z=4" ends with Z 4. "solido" sets only the type and keeps the current Z.
    if (P[i] == "solido") S.Tipo = 0;
    else if (P[i] == "fondo") S.Tipo = 1, S.Z = 1;
    else if (P[i] == "decorado") S.Tipo = 2, S.Z = 2;
    else if (P[i] == "unico") S.Unico = true;
    else if (Opcion(P[i], K, V) && K == "z" && Entero(V, S.Z)) continue;
    else if (Opcion(P[i], K, V) && K == "velocidad" && Entero(V, S.Velocidad)) continue;
    else if (Opcion(P[i], K, V) && K == "plano" && Entero(V, S.Plano)) continue;
    else {
      // This is also reached when a known key such as z has a value Entero rejects, for example
      // "z=abc".
      E.push_back(Donde(Linea) + "unknown option \"" + P[i] + "\"");
      return false;
    }
  }
  Leyenda.push_back(S);
  return true;
}

bool TFuenteFase::LeerActor(const std::string& Clave, const std::string& Valor, int Linea,
                            std::vector<std::string>& E) {
  std::vector<std::string> P = Palabras(Valor);
  // Same one-character and '.' rules as legend symbols; both share one symbol space, which
  // Comprobar checks.
  if (Clave.size() != 1 || Clave[0] == '.' || P.empty()) {
    E.push_back(Donde(Linea) + "expected \"<one character> = enemigo 1A | jefe 4A | regalo ... [options]\"");
    return false;
  }
  TActor A;
  A.Simbolo = Clave[0];
  A.Linea = Linea;
  size_t i = 1;
  auto TipoSubtipo = [&](const std::string& T) {
    // The kind is one digit from 0 to 9 and the subtype a letter from A to D. For "4A", Tipo is 4
    // and SubTipo is 'A'.
    if (T.size() != 2 || T[0] < '0' || T[0] > '9' || T[1] < 'A' || T[1] > 'D') return false;
    A.Tipo = T[0] - '0';
    A.SubTipo = T[1];
    return true;
  };
  if (P[0] == "enemigo" || P[0] == "jefe") {
    A.Clase = P[0] == "enemigo" ? 'N' : 'M';
    if (P.size() < 2 || !TipoSubtipo(P[1])) {
      E.push_back(Donde(Linea) + P[0] + " needs its kind and subtype, like 1A");
      return false;
    }
    i = 2;
  } else if (P[0] == "regalo") {
    A.Clase = 'B';
    if (P.size() < 2 || (P[1] != "especial" && P[1] != "tiempo")) {
      E.push_back(Donde(Linea) + "regalo is \"regalo especial\" or \"regalo tiempo\"");
      return false;
    }
    // The two regalo forms set Tipo 1 or 2 and Id 1. A later "id=N" option can still override Id.
    A.Tipo = P[1] == "especial" ? 1 : 2;
    A.Id = 1;
    i = 2;
  } else {
    E.push_back(Donde(Linea) + "unknown actor \"" + P[0] + "\"");
    return false;
  }
  // Options start after the words already used for the class, so "enemigo 1A izquierda" begins
  // option parsing at "izquierda".
  for (; i < P.size(); ++i) {
    std::string K, V;
    if (P[i] == "izquierda") A.Derecha = false;
    else if (P[i] == "derecha") A.Derecha = true;
    else if (P[i] == "capsula") A.Capsula = true;
    else if (P[i] == "fin") A.Fin = true;
    else if (Opcion(P[i], K, V) && K == "velocidad" && Entero(V, A.Velocidad)) continue;
    else if (Opcion(P[i], K, V) && K == "disparo" && Entero(V, A.Disparo)) continue;
    else if (Opcion(P[i], K, V) && K == "z" && Entero(V, A.Z)) continue;
    else if (Opcion(P[i], K, V) && K == "id" && Entero(V, A.Id)) continue;
    else {
      // This covers unknown words as well as known keys with values Entero rejects.
      E.push_back(Donde(Linea) + "unknown option \"" + P[i] + "\"");
      return false;
    }
  }
  Actores.push_back(A);
  return true;
}

void TFuenteFase::Comprobar(std::vector<std::string>& E) {
  // One set covers both legend and actors, so a character defined in both places is reported as
  // defined twice.
  std::set<char> Vistos;
  for (const TSimbolo& S : Leyenda) {
    if (!Vistos.insert(S.Simbolo).second) E.push_back(Donde(S.Linea) + "symbol '" + S.Simbolo + "' defined twice");
    if (!BuscarGrafico(S.Grafico)) E.push_back(Donde(S.Linea) + "graphic \"" + S.Grafico + "\" is not in [Graficos]");
  }
  for (const TActor& A : Actores)
    if (!Vistos.insert(A.Simbolo).second) E.push_back(Donde(A.Linea) + "symbol '" + A.Simbolo + "' defined twice");
  std::string Fondo = Ajuste("Fondo");
  // Fondo is optional, but when it is given it must name a graphic from [Graficos].
  if (!Fondo.empty() && !BuscarGrafico(Fondo)) E.push_back(Ruta + ": Fondo names \"" + Fondo + "\", not in [Graficos]");
  if (Ajuste("Nombre").empty()) E.push_back(Ruta + ": [Fase] needs a Nombre");
  if (static_cast<int>(Mapa.size()) != Filas)
    E.push_back(Donde(LineaMapa) + "[Mapa] has " + std::to_string(Mapa.size()) + " lines, " + std::to_string(Filas) +
                " are needed");
  // Map rows are still checked when their count is wrong, so both kinds of error can appear
  // together.
  for (size_t r = 0; r < Mapa.size(); ++r) {
    if (static_cast<int>(Mapa[r].size()) != Columnas)
      E.push_back(Donde(LineaMapa + static_cast<int>(r)) + "map line has " + std::to_string(Mapa[r].size()) +
                  " cells, " + std::to_string(Columnas) + " are needed");
    for (char C : Mapa[r])
      if (C != '.' && !BuscarSimbolo(C) && !BuscarActor(C)) {
        // Only the first unknown character in each row is reported, which avoids one error per
        // cell for a repeated typo.
        E.push_back(Donde(LineaMapa + static_cast<int>(r)) + "symbol '" + C + "' is not in [Leyenda] or [Actores]");
        break;
      }
  }
  // An absent [Corrientes] section is allowed; once present, it needs exactly 14 rows of 16 cells.
  if (!Corrientes.empty() && Corrientes.size() != 14)
    E.push_back(Donde(LineaCorrientes) + "[Corrientes] has " + std::to_string(Corrientes.size()) +
                " lines, 14 are needed");
  for (size_t r = 0; r < Corrientes.size(); ++r)
    if (Corrientes[r].size() != 16)
      E.push_back(Donde(LineaCorrientes + static_cast<int>(r)) + "current line has " +
                  std::to_string(Corrientes[r].size()) + " cells, 16 are needed");
}

// All three lookups are linear and return the first match. The pointers point into the vectors and
// stay valid only while those vectors are not grown.
const TFuenteFase::TSimbolo* TFuenteFase::BuscarSimbolo(char C) const {
  for (const TSimbolo& S : Leyenda)
    if (S.Simbolo == C) return &S;
  return nullptr;
}

const TFuenteFase::TActor* TFuenteFase::BuscarActor(char C) const {
  for (const TActor& A : Actores)
    if (A.Simbolo == C) return &A;
  return nullptr;
}

const TFuenteFase::TGrafico* TFuenteFase::BuscarGrafico(const std::string& Fichero) const {
  for (const TGrafico& G : Graficos)
    if (G.Fichero == Fichero) return &G;
  return nullptr;
}

// The first matching setting wins. Repeated keys in [Fase] are stored without error, and later
// copies are ignored here.
std::string TFuenteFase::Ajuste(const std::string& Clave, const std::string& PorDefecto) const {
  for (const TAjuste& A : Ajustes)
    if (A.Clave == Clave) return A.Valor;
  return PorDefecto;
}
