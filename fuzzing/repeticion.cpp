// A replay file (--replay), read from its bytes; what reads whole is written back and
// must read the same again, and its events are played out as the game plays them.
#include <cstdlib>
#include <string>

#include "replay/grabacion.h"
#include "replay/repeticion.h"

namespace {

// Each event the game would accept becomes the window event it stands for (through the
// playfield of a small and of a very large window), and records back as itself.
void JugarEventos(const TRepeticion& R) {
  const SDL_Rect Ventanas[] = {{0, 0, 640, 480}, {-7, 3, 32760, 24570}};
  const auto Identidad = [](int X, int Y) { return SDL_Point{X, Y}; };
  for (const TEventoGrabado& G : R.Eventos) {
    std::string Motivo;
    if (!EventoPosible(G, Motivo)) continue;
    for (const SDL_Rect& D : Ventanas) {
      const SDL_Event E = EventoDeGrabado(G, [&D](int X, int Y) { return PuntoEnVentana(D, X, Y); });
      TEventoGrabado Otra;
      if (!GrabarEvento(E, Identidad, Otra)) std::abort();
      Otra.Llamada = G.Llamada;
      // Through the plain playfield nothing moves at all.
      if (D.w == 640 && !(Otra == G)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  TRepeticion R;
  std::string Error;
  if (!LeerRepeticion(std::string_view(reinterpret_cast<const char*>(Datos), Largo), R, Error)) return 0;
  const std::string Escrita = EscribirRepeticion(R);
  TRepeticion Otra;
  if (!LeerRepeticion(Escrita, Otra, Error)) std::abort();
  if (EscribirRepeticion(Otra) != Escrita) std::abort();
  JugarEventos(Otra);
  // Every recorded value can be played out to its end.
  uint64_t V = 0;
  while (Otra.Pasadas.Siguiente(V)) {
  }
  for (TSecuencia& S : Otra.Puestos)
    while (S.Siguiente(V)) {
    }
  return 0;
}
