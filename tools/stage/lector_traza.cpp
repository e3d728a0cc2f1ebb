/*
 * Parses the game's JSON-lines trace by plain substring search and keeps per-stage totals in
 * TLectorTraza. Trozo splits incoming chunks into lines and hands each to Linea, which ignores
 * lines outside the playing state, opens a new stage record when the stage id or index changes,
 * then updates deaths, points, boss hits, the clear flag and the stall clock. The previous line's
 * players, the fewest enemies alive and the best points are kept between calls, so lines must
 * arrive in trace order. TiempoDespeje replays a whole file through the same reader.
 */
#include "tools/stage/lector_traza.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// Value of the state field on lines that count; Linea skips every other state.
constexpr int EstadoJugando = 4;

// The number after "Clave": from Desde on, or -1; Fin gets where it ends.
long long Entero(const std::string& L, const char* Clave, size_t Desde = 0, size_t* Fin = nullptr) {
  // The quoted key plus colon keeps a key from matching inside a longer name; when no digits
  // follow, strtoll gives 0 and Fin lands just after the colon.
  const std::string Buscada = std::string("\"") + Clave + "\":";
  const size_t P = L.find(Buscada, Desde);
  if (P == std::string::npos) {
    if (Fin) *Fin = std::string::npos;
    return -1;
  }
  char* F = nullptr;
  const long long V = std::strtoll(L.c_str() + P + Buscada.size(), &F, 10);
  if (Fin) *Fin = static_cast<size_t>(F - L.c_str());
  return V;
}

// Empty when the key is absent, its value is not a string, or no closing quote follows.
std::string Texto(const std::string& L, const char* Clave) {
  const std::string Buscada = std::string("\"") + Clave + "\":\"";
  const size_t P = L.find(Buscada);
  if (P == std::string::npos) return {};
  const size_t Q = L.find('"', P + Buscada.size());
  return Q == std::string::npos ? std::string() : L.substr(P + Buscada.size(), Q - P - Buscada.size());
}

// Counts non-overlapping matches starting in [Desde, Hasta); Hasta may be npos to search to the
// end of the line.
int Contar(const std::string& L, const char* Trozo, size_t Desde, size_t Hasta) {
  int N = 0;
  const size_t Largo = std::strlen(Trozo);
  for (size_t P = L.find(Trozo, Desde); P != std::string::npos && P < Hasta; P = L.find(Trozo, P + Largo)) ++N;
  return N;
}

}  // namespace

// Each complete line goes to Linea in order; text after the last newline stays in FResto and is
// prefixed to the next chunk, so a line split across two reads is parsed once, whole.
void TLectorTraza::Trozo(const std::string& Datos) {
  FResto += Datos;
  size_t Inicio = 0;
  for (size_t Fin = FResto.find('\n'); Fin != std::string::npos; Fin = FResto.find('\n', Inicio)) {
    Linea(FResto.substr(Inicio, Fin - Inicio));
    Inicio = Fin + 1;
  }
  FResto.erase(0, Inicio);
}

void TLectorTraza::Linea(const std::string& L) {
  // Lines outside the playing state change nothing, so screens between stages neither open nor
  // close a record.
  if (Entero(L, "state") != EstadoJugando) return;
  const std::string Id = Texto(L, "stage");
  const int Indice = static_cast<int>(Entero(L, "stageIndex"));
  const auto Tiempo = static_cast<int32_t>(Entero(L, "timeInStage"));
  if (Id.empty()) return;
  // The players' list ends where the enemies' begins, and that one where the bubbles' does.
  const size_t Enemigos = std::min(L.find("\"enemies\":["), L.size());
  const size_t Jugadores = std::min(L.find("\"players\":["), Enemigos);
  // Enemies alive are counted from the enemies list up to the bubbles list; if no bubbles list
  // follows, find gives npos and the count runs to the end of the line.
  const int Vivos = Contar(L, "\"dead\":false", Enemigos, L.find("\"bubbles\":[", Enemigos));

  // A change of id or index opens a new record and resets the per-stage state, so a stage played
  // again after another one gets a separate entry.
  if (FFases.empty() || FFases.back().Id != Id || FFases.back().Indice != Indice) {
    FFases.push_back({Id, Indice});
    FJugadores.clear();
    FVivosMinimo = Vivos;
    // -1 means no best score yet, so the first line of a stage cannot count as progress through
    // points.
    FPuntosMaximo = -1;
    FUltimoProgreso = Tiempo;
  }
  TFase& F = FFases.back();
  // A cleared record is frozen: later lines of the same stage change neither its time nor its
  // counts.
  if (F.Despejada) return;
  F.TiempoMs = Tiempo;

  // Each player: slot, score, dying; a death starts when dying leaves 0.
  int64_t Suma = 0;
  std::vector<TJugadorVisto> Ahora;
  // Reads slot, score and dying in that order for each player, each search starting where the
  // previous number ended; a slot found past the enemies list ends the walk.
  for (size_t P = Jugadores; P < Enemigos;) {
    size_t Fin = 0;
    const long long Puesto = Entero(L, "slot", P, &Fin);
    if (Fin == std::string::npos || Fin > Enemigos) break;
    const long long Puntos = Entero(L, "score", Fin, &Fin);
    const long long Muriendo = Entero(L, "dying", Fin, &Fin);
    if (Fin == std::string::npos) break;
    Ahora.push_back({Puesto, Puntos, Muriendo});
    Suma += Puntos;
    P = Fin;
  }
  // A death is counted on the line where dying becomes nonzero for a slot that was not dying on
  // the previous line, so a death lasting many lines counts once; a slot absent before counts as
  // not dying.
  for (const TJugadorVisto& J : Ahora) {
    bool Antes = false;
    for (const TJugadorVisto& A : FJugadores)
      if (A.Puesto == J.Puesto) Antes = A.Muriendo != 0;
    if (J.Muriendo != 0 && !Antes) ++F.VidasPerdidas;
  }
  // Points scored: what each player gained since the line before (one who leaves or
  // joins changes the sum, not what was scored).
  for (const TJugadorVisto& J : Ahora)
    for (const TJugadorVisto& A : FJugadores)
      if (A.Puesto == J.Puesto && J.Puntos > A.Puntos) F.Puntos += J.Puntos - A.Puntos;
  // The current players become the baseline for the next line's deaths and points.
  FJugadores = std::move(Ahora);

  // The boss ("class":"M"): its hits up to its death.
  const size_t FinEnemigos = std::min(L.find("\"bubbles\":[", Enemigos), L.size());
  // Every enemy of class M counts as the boss; hits keep the largest value seen, e.g. 3, 5, then
  // dead gives 5, and later lines leave it alone once it died.
  for (size_t P = L.find("\"class\":\"M\"", Enemigos); P < FinEnemigos; P = L.find("\"class\":\"M\"", P + 1)) {
    const size_t FinJefe = std::min(L.find('}', P), FinEnemigos);
    const long long Golpes = Entero(L, "hits", P);
    const bool Muerto = L.find("\"dead\":true", P) < FinJefe;
    if (F.JefeMuerto) continue;
    F.GolpesJefe = std::max<int>(F.GolpesJefe, static_cast<int>(Golpes));
    F.JefeMuerto = Muerto;
  }

  // A cleared line freezes the record with this line's time as the clear time and skips the stall
  // bookkeeping.
  if (L.find("\"cleared\":true") != std::string::npos) {
    F.Despejada = true;
    return;
  }
  // Progress is fewer enemies alive than ever before in this stage, or more points than the best
  // so far; e.g. last progress at 10000 ms and a line at 70000 ms without either sets AtascoMs to
  // 70000, and only once.
  if (Vivos < FVivosMinimo || (FPuntosMaximo >= 0 && F.Puntos > FPuntosMaximo)) FUltimoProgreso = Tiempo;
  FVivosMinimo = std::min(FVivosMinimo, Vivos);
  FPuntosMaximo = std::max(FPuntosMaximo, F.Puntos);
  if (F.AtascoMs < 0 && Tiempo - FUltimoProgreso >= SinProgresoMs) F.AtascoMs = Tiempo;
}

// Feeds the file line by line to Linea and returns the time of the first cleared record of Id; a
// file that cannot be read yields no stages, so -1 with Jugada false.
int32_t TiempoDespeje(const std::string& FicheroTraza, const std::string& Id, bool* Jugada) {
  std::ifstream Fichero(FicheroTraza);
  TLectorTraza T;
  std::string L;
  while (std::getline(Fichero, L)) T.Linea(L);
  if (Jugada) *Jugada = false;
  for (const TLectorTraza::TFase& F : T.Fases()) {
    if (F.Id != Id) continue;
    if (Jugada) *Jugada = true;
    if (F.Despejada) return F.TiempoMs;
  }
  return -1;
}
