/*
 * Carries input between the players and the network session. Muestrear packs the real input of
 * this computer's slots into a TEntradaTick to send. PrepararTick unpacks each slot's bytes from
 * its owner's tick into FEstados, and each player's TFuenteRed reads those, so PrepararTick has to
 * run before players read input for a tick. FDuenyo maps slots to computers, is set by
 * RepartirBots and Asignar, and holds -1 for slots nobody owns.
 */
#include "shell/partida/red_partida.h"

#include "actors/jugador.h"

namespace {

// A player's input in a session: the states its computer sent for this tick.
class TFuenteRed : public TFuenteEntrada {
 public:
  TFuenteRed(const TRedPartida& Red, int Puesto) : FRed(Red), FPuesto(Puesto) {}
  // Returns what the last PrepararTick stored for the slot.
  TEstadosEntrada Leer() override { return FRed.EstadosDe(FPuesto); }

 private:
  const TRedPartida& FRed;
  int FPuesto;
};

TEstadosEntrada DeBytes(const std::array<uint8_t, 5>& B) {
  TEstadosEntrada E;
  for (int i = 0; i < TEstadosEntrada::Capacidad; ++i)
    if (B[static_cast<size_t>(i / 8)] >> (i % 8) & 1) E.Incluir(i);
  return E;
}

}  // namespace

void TRedPartida::RepartirBots() {
  int Puesto = 1;
  for (const TEquipoRed& E : FSesion->Equipos())
    for (int b = 0; b < E.Bots && Puesto <= 8; ++b, ++Puesto) FDuenyo[static_cast<size_t>(Puesto)] = E.Numero;
  FTotalBots = Puesto - 1;
}

void TRedPartida::Asignar(int Puesto, uint8_t Equipo, bool Invertir) {
  if (Puesto < 1 || Puesto > 8) return;
  FDuenyo[static_cast<size_t>(Puesto)] = Equipo;
  FInvertir[static_cast<size_t>(Puesto)] = Invertir;
}

void TRedPartida::Conectar(TJugador& Jugador, int Puesto, std::unique_ptr<TEntrada> Real) {
  if (Puesto < 1 || Puesto > 8) return;
  // A slot without an owner puts the player in team 0.
  Jugador.Equipo = static_cast<int16_t>(std::max(FDuenyo[static_cast<size_t>(Puesto)], 0));
  if (Jugador.Controles) Jugador.Controles->PonerFuente(std::make_unique<TFuenteRed>(*this, Puesto));
  // Real input is kept only for this computer's slots, and it is dropped for the others.
  FReal[static_cast<size_t>(Puesto)] = EsLocal(Puesto) ? std::move(Real) : nullptr;
}

TEntradaTick TRedPartida::Muestrear(bool MusicaSonando) {
  TEntradaTick E;
  if (MusicaSonando) E.Banderas = TEntradaTick::MusicaSonando;
  for (int s = 1; s <= 8; ++s) {
    auto& R = FReal[static_cast<size_t>(s)];
    if (!R || !EsLocal(s)) continue;
    R->Update();
    // Bit s-1 of the mask marks slot s as present in the tick.
    E.Mascara = static_cast<uint8_t>(E.Mascara | 1u << (s - 1));
    E.Estados[static_cast<size_t>(s - 1)] = R->Estados().Bytes();
  }
  return E;
}

void TRedPartida::PrepararTick() {
  FMusica = false;
  // The music flag comes from the lowest-numbered computer that has input for this tick.
  for (uint8_t e = 0; e < MaxEquipos; ++e)
    if (const TEntradaTick* T = FSesion->EntradaDe(e)) {
      FMusica = T->Banderas & TEntradaTick::MusicaSonando;
      break;
    }
  for (int s = 1; s <= 8; ++s) {
    TEstadosEntrada& E = FEstados[static_cast<size_t>(s)];
    E.Limpiar();
    const int D = FDuenyo[static_cast<size_t>(s)];
    if (D < 0) continue;
    const TEntradaTick* T = FSesion->EntradaDe(static_cast<uint8_t>(D));
    // A slot stays empty when it has no owner, when its owner has no tick, or when the mask bit is
    // clear.
    if (T && (T->Mascara >> (s - 1) & 1)) E = DeBytes(T->Estados[static_cast<size_t>(s - 1)]);
  }
}
