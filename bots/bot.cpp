// A bot's steering: it looks and plans a few times a second, and every tick turns the
// plan's next move into the states of its input.
#include "bots/bot.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bots/bot_curso.h"
#include "bots/bot_mapa.h"
#include "bots/bot_peligro.h"
#include "bots/bot_plan.h"
#include "bots/bot_ruta.h"
#include "bots/bot_vista.h"
#include "actors/burbuja.h"
#include "actors/enemigo.h"
#include "world/flujo_fase.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "stage/mapa.h"

namespace {

constexpr int32_t CadaPlan = 120;        // ms of game time between plans
constexpr int32_t CadaMirada = 2;        // plans between walks of the sprite list
constexpr int32_t CadaMiradaSencillo = 4;  // the same for a plain bot, which needs them less
constexpr int32_t SinProgreso = 30000;   // ms without progress before a change of plan
constexpr int32_t TiempoExplorando = 6000;
constexpr int32_t PasoAtascado = 4000;   // ms on one move from one spot before giving it up
// After this long with no enemy lost a careful bot looks only a short way ahead, so that it
// closes in on an enemy it has been keeping away from (one flying in a corner, say).
constexpr int32_t SinBajasAtrevido = 20000;
constexpr int32_t HorizonteAtrevido = 270;
constexpr double AlcanceDisparo = 150;

class TBot : public TFuenteEntrada {
 public:
  TBot(TMundo& Mundo, int Puesto, TEstiloBot Estilo)
      : FMundo(Mundo),
        FPuesto(Puesto),
        FPrudente(Estilo == TEstiloBot::Prudente),
        FAzar(Mundo.Semilla * 2654435761u + static_cast<uint32_t>(Puesto) * 40503u) {}

  TEstadosEntrada Leer() override;

 private:
  TJugador* Jugador() const {
    return FPuesto >= 1 && FPuesto <= 8 ? FMundo.Jugadores[static_cast<size_t>(FPuesto)] : nullptr;
  }
  void PrepararFase();
  void Planear(const TJugador& J, int Sitio);
  // Steering, by phase: in the air, at the goal's spot (the job), on the way there.
  void Dirigir(const TJugador& J, int Sitio, TEstadosEntrada& E);
  void DirigirEnElAire(const TJugador& J, TEstadosEntrada& E);
  void HacerTrabajo(const TJugador& J, int Sitio, TEstadosEntrada& E);
  void SeguirRuta(const TJugador& J, int Sitio, TEstadosEntrada& E);
  void NotarIntento(int Paso, int Sitio);
  void Disparar(const TJugador& J, TEstadosEntrada& E);
  void Trepar(const TJugador& J, TEstadosEntrada& E);
  void Reflejos(const TJugador& J, bool EnSuelo, TEstadosEntrada& E);
  // Last word on the move: when where it is heading comes too close to a threat, the move
  // (left, right, none, with or without a jump) that keeps furthest from them all.
  void Esquivar(const TJugador& J, bool EnSuelo, TEstadosEntrada& E);
  void Andar(double Desde, double Hacia, TEstadosEntrada& E, double Margen = 3) const {
    if (Hacia > Desde + Margen) E.Incluir(EstDerecha);
    else if (Hacia < Desde - Margen) E.Incluir(EstIzquierda);
  }
  // Presses a button only when it was up the tick before (the game wants a new press).
  void Pulsar(int Estado, TEstadosEntrada& E) const {
    if (!FAntes.Contiene(Estado)) E.Incluir(Estado);
  }

  TMundo& FMundo;
  const int FPuesto;
  const bool FPrudente;  // reads danger and steps out of its way
  std::mt19937 FAzar;
  // The stage the spots were worked out for.
  const TMapa* FMapaVisto = nullptr;
  int32_t FFaseVista = -1;
  TMapaBot FMapa;
  TRutaBot FRuta;
  TVistaBot FVista;
  TPeligroBot FPeligro;
  TPlanBot FPlan;
  int32_t FProximoPlan = 0, FPlanes = 0;
  // Progress: enemies left and score, and when either last moved.
  int FVivosAntes = -1;
  int32_t FPuntosAntes = -1, FUltimoProgreso = 0;
  int32_t FUltimaBaja = 0;  // when the enemies alive last went down
  int32_t FExplorarHasta = -1;
  int FDesplazamiento = 0;
  // Moves that did not work out on this stage, and the move being tried since when.
  std::vector<uint8_t> FProhibidos;
  int FPasoIntentado = -1, FSitioIntentado = -1;
  int32_t FDesdeIntento = 0;
  // Where the bot is heading while in the air (the centre's X), or -1.
  double FXAire = -1;
  TEstadosEntrada FAntes;
};

void TBot::PrepararFase() {
  FMapaVisto = FMundo.Mapa;
  FFaseVista = FMundo.Estadisticas.FasesIniciadas;
  FMapa = TMapaBot::DeMapa(*FMundo.Mapa);
  FPlan = {};
  FProximoPlan = 0;
  FVivosAntes = -1;
  FUltimoProgreso = FUltimaBaja = FMundo.Tiempos.TiempoEnFase;
  FExplorarHasta = -1;
  FDesplazamiento = 0;
  FXAire = -1;
  FProhibidos.assign(FMapa.Pasos().size(), 0);
  FPasoIntentado = FSitioIntentado = -1;
  FPeligro.Olvidar();
}

void TBot::Planear(const TJugador& J, int Sitio) {
  const int32_t Ahora = FMundo.Tiempos.TiempoEnFase;
  const bool ConObjetos = FPlanes++ % (FPrudente ? CadaMirada : CadaMiradaSencillo) == 0;
  FVista.Mirar(FMundo, ConObjetos);
  if (ConObjetos && FPrudente) FPeligro.MirarVista(FVista, Ahora);
  if (FVista.Vivos != FVivosAntes || J.Puntos != FPuntosAntes) {
    // Fewer enemies or a higher score: the plan is working.
    if ((FVivosAntes >= 0 && FVista.Vivos < FVivosAntes) || (FPuntosAntes >= 0 && J.Puntos > FPuntosAntes))
      FUltimoProgreso = Ahora;
    if (FVivosAntes >= 0 && FVista.Vivos < FVivosAntes) FUltimaBaja = Ahora;
    FVivosAntes = FVista.Vivos;
    FPuntosAntes = J.Puntos;
  }
  if (Sitio < 0) return;  // in the air: keep the plan until it lands
  FRuta.Calcular(FMapa, Sitio, &FProhibidos);
  if (Ahora - FUltimoProgreso > SinProgreso) {
    // Stuck: wander to a random spot a while, then try other targets than before.
    FUltimoProgreso = Ahora;
    FExplorarHasta = Ahora + TiempoExplorando;
    ++FDesplazamiento;
    const auto N = static_cast<int>(FMapa.Sitios().size());
    FPlan = {};
    for (int Intento = 0; Intento < 8 && N > 0; ++Intento) {
      const int s = std::uniform_int_distribution<int>(0, N - 1)(FAzar);
      if (FRuta.Coste(s) == TRutaBot::Inalcanzable || s == Sitio) continue;
      FPlan.Tipo = TPlanBot::TTipo::Explorar;
      FPlan.Meta = s;
      break;
    }
  }
  if (Ahora < FExplorarHasta && FPlan.Tipo == TPlanBot::TTipo::Explorar && FPlan.Meta != Sitio) return;
  FExplorarHasta = -1;
  FPlan = ElegirPlan(FMapa, FRuta, FVista, FDesplazamiento);
}

void TBot::Dirigir(const TJugador& J, int Sitio, TEstadosEntrada& E) {
  if (J.Saltando || J.Cayendo) {
    DirigirEnElAire(J, E);
    return;
  }
  FXAire = -1;
  if (FPlan.Meta < 0) return;
  const auto& Sitios = FMapa.Sitios();
  if (Sitio < 0) {
    // On something the spots do not know (a ledge, a bubble): head for the goal.
    Andar(J.X + 20, TMapaBot::XDeSitio(Sitios[static_cast<size_t>(FPlan.Meta)]) + 20, E);
    return;
  }
  if (Sitio == FPlan.Meta)
    HacerTrabajo(J, Sitio, E);
  else
    SeguirRuta(J, Sitio, E);
}

void TBot::DirigirEnElAire(const TJugador& J, TEstadosEntrada& E) {
  const double CX = J.X + 20;
  const double Hacia = FXAire >= 0 ? FXAire : FPlan.Tipo != TPlanBot::TTipo::Nada ? FPlan.Cosa.CX() : CX;
  Andar(CX, Hacia, E, 2);
  // Riding: a bubble under the feet on the way down gives another jump when the
  // button is held, and that is the way up when the target is above.
  if (FPlan.Tipo != TPlanBot::TTipo::Nada && FPlan.Tipo != TPlanBot::TTipo::Explorar && FPlan.Cosa.CY() < J.Y) {
    for (const TBurbuja* B : FMundo.ListaBurbujas) {
      if (B->Y > J.Y + 20 && B->Y < J.Y + 64 && std::abs(B->X - J.X) < 30) E.Incluir(EstadoBoton(2));
    }
  }
}

void TBot::HacerTrabajo(const TJugador& J, int Sitio, TEstadosEntrada& E) {
  const double CX = J.X + 20;
  const auto& C = FPlan.Cosa;
  if (FPlan.Tipo != TPlanBot::TTipo::Explorar &&
      Desajuste(FPlan.Tipo, C, FMapa.Sitios()[static_cast<size_t>(Sitio)]) > 0 && C.CY() < J.Y - 40) {
    Trepar(J, E);
    return;
  }
  switch (FPlan.Tipo) {
    case TPlanBot::TTipo::Burbuja:
      if (std::abs(C.CX() - CX) > 8) {
        Andar(CX, C.CX(), E);
      } else if (C.CY() < J.Y + 10) {
        Pulsar(EstadoBoton(2), E);
      }
      break;
    case TPlanBot::TTipo::Enemigo: {
      // Face it from a shot's distance.
      const bool Delante = J.MirandoADerechas ? C.CX() > CX : C.CX() < CX;
      if (std::abs(C.CX() - CX) > 130 || !Delante)
        Andar(CX, C.CX(), E, 0);
      else if (C.CY() < J.Y)
        Pulsar(EstadoBoton(2), E);  // above: the shot goes at the top of a jump
      break;
    }
    case TPlanBot::TTipo::Objeto: Andar(CX, C.CX(), E); break;
    default: break;
  }
}

void TBot::SeguirRuta(const TJugador& J, int Sitio, TEstadosEntrada& E) {
  const double CX = J.X + 20;
  const auto& Sitios = FMapa.Sitios();
  const TMapaBot::TPaso* P = FRuta.Origen() == Sitio ? FRuta.PrimerPaso(FPlan.Meta) : nullptr;
  if (!P) {
    Andar(CX, TMapaBot::XDeSitio(Sitios[static_cast<size_t>(FPlan.Meta)]) + 20, E);
    return;
  }
  NotarIntento(static_cast<int>(P - FMapa.Pasos().data()), Sitio);
  const double XDestino = TMapaBot::XDeSitio(Sitios[static_cast<size_t>(P->Destino)]) + 20;
  switch (P->Tipo) {
    case TMapaBot::TTipoPaso::Andar:
    case TMapaBot::TTipoPaso::Caer:
      if (P->Direccion > 0) E.Incluir(EstDerecha);
      else E.Incluir(EstIzquierda);
      FXAire = XDestino;
      break;
    case TMapaBot::TTipoPaso::Saltar: {
      // Straight up from the middle of the column; sideways from where it stands.
      const double XColumna = TMapaBot::XDeSitio(Sitios[static_cast<size_t>(Sitio)]) + 20;
      if (P->Direccion == 0 && std::abs(XColumna - CX) > 4) {
        Andar(CX, XColumna, E, 2);
        break;
      }
      Pulsar(EstadoBoton(2), E);
      if (P->Direccion > 0) E.Incluir(EstDerecha);
      if (P->Direccion < 0) E.Incluir(EstIzquierda);
      FXAire = XDestino;
      break;
    }
  }
}

void TBot::NotarIntento(int Paso, int Sitio) {
  // A move tried from the same spot for long does not work here (a ledge the feet cannot
  // leave, a jump that always lands elsewhere): leave it out of the routes from now on.
  if (Paso != FPasoIntentado || Sitio != FSitioIntentado) {
    FPasoIntentado = Paso;
    FSitioIntentado = Sitio;
    FDesdeIntento = FMundo.Tiempos.TiempoEnFase;
  } else if (FMundo.Tiempos.TiempoEnFase - FDesdeIntento > PasoAtascado) {
    FProhibidos[static_cast<size_t>(Paso)] = 1;
    FPasoIntentado = -1;
    FProximoPlan = 0;
  }
}

void TBot::Trepar(const TJugador& J, TEstadosEntrada& E) {
  // No way up on foot: blow bubbles and jump onto them (holding the button rides them).
  for (const TBurbuja* B : FMundo.ListaBurbujas) {
    if (B->Deaded() || B->EnemigoVivo()) continue;
    if (std::abs(B->X - J.X) < 40 && B->Y > J.Y - 20 && B->Y < J.Y + 30) {
      Pulsar(EstadoBoton(2), E);
      return;
    }
  }
  // Face the side with more room, so the shot's bubble rises nearby.
  const bool Derecha = J.X + 20 < 320;
  if (J.MirandoADerechas != Derecha) E.Incluir(Derecha ? EstDerecha : EstIzquierda);
  if (J.LagDisparos >= J.MinLagDisparos) Pulsar(EstadoBoton(1), E);
}

void TBot::Disparar(const TJugador& J, TEstadosEntrada& E) {
  if (J.LagDisparos < J.MinLagDisparos) return;
  const double CX = J.X + 20, CY = J.Y + 21;
  for (const auto& En : FVista.Enemigos) {
    const double DX = En.CX() - CX;
    const bool Delante = J.MirandoADerechas ? DX > 0 : DX < 0;
    if (Delante && std::abs(DX) < AlcanceDisparo + 10 && std::abs(En.CY() - CY) < 26) {
      Pulsar(EstadoBoton(1), E);
      return;
    }
  }
}

void TBot::Reflejos(const TJugador& J, bool EnSuelo, TEstadosEntrada& E) {
  const double CX = J.X + 20, CY = J.Y + 21;
  // A trapped enemy's bubble within reach: turn away from it, which pops it (walking into
  // it would only push it along).
  for (const TBurbuja* B : FMundo.ListaBurbujas) {
    if (B->Deaded() || std::hypot(B->X - J.X, B->Y - J.Y) >= 40 || !B->EnemigoVivo()) continue;
    E.Excluir(EstDerecha);
    E.Excluir(EstIzquierda);
    E.Incluir(B->X > J.X ? EstIzquierda : EstDerecha);
    return;
  }
  if (!EnSuelo) return;
  // An enemy shot coming close, or a free enemy about to touch: jump over it.
  for (const auto& D : FVista.Disparos)
    if (std::abs(D.CX() - CX) < 60 && std::abs(D.CY() - CY) < 24) Pulsar(EstadoBoton(2), E);
  for (const auto& En : FVista.Enemigos)
    if (std::abs(En.CX() - CX) < 34 && std::abs(En.CY() - CY) < 20) Pulsar(EstadoBoton(2), E);
}

void TBot::Esquivar(const TJugador& J, bool EnSuelo, TEstadosEntrada& E) {
  if (FPeligro.Amenazas().empty()) return;
  const int Salto = EstadoBoton(2);
  const bool PuedeSaltar = EnSuelo && !FAntes.Contiene(Salto);
  TCursoBot::TEstado Yo;
  Yo.X = J.X;
  Yo.Y = J.Y;
  Yo.Velocidad = J.Velocidad;
  Yo.EnSuelo = EnSuelo;
  Yo.Saltando = J.Saltando;
  Yo.BajandoSalto = J.BajandoSalto;
  Yo.YAlturaSalto = J.YAlturaSalto;
  Yo.DireccionSalto = J.DireccionSalto;
  // Not against a boss: its fight is long by design, and it hits hard.
  const bool Atrevido = FMundo.Tiempos.TiempoEnFase - FUltimaBaja > SinBajasAtrevido &&
                        std::none_of(FMundo.ListaEnemigos.begin(), FMundo.ListaEnemigos.end(),
                                     [](const TEnemigo* En) { return En->ClaseEnemigo == "M" && !En->Deaded(); });
  auto Holgura = [&](int Dir, bool Salta) {
    const auto Curso = TCursoBot::Calcular(FMapa, Yo, Dir, Salta, TPeligroBot::Momentos);
    const auto EnMomento = [&](int32_t t) {
      size_t i = 0;
      while (i + 1 < Curso.size() && TPeligroBot::Momentos[i] < t) ++i;
      return Curso[i];
    };
    return Atrevido ? FPeligro.Holgura(EnMomento, HorizonteAtrevido) : FPeligro.Holgura(EnMomento);
  };
  const int Dir = E.Contiene(EstDerecha) - E.Contiene(EstIzquierda);
  const bool Salta = PuedeSaltar && E.Contiene(Salto);
  const double Actual = Holgura(Dir, Salta);
  if (TPeligroBot::Segura(Actual)) return;
  int MejorDir = Dir;
  bool MejorSalta = Salta;
  double Mejor = Actual;
  for (int d : {-1, 0, 1})
    for (bool s : {false, true}) {
      if (s && !PuedeSaltar) continue;
      const double H = Holgura(d, s);
      if (H > Mejor + 1) {
        Mejor = H;
        MejorDir = d;
        MejorSalta = s;
      }
    }
  // Cornered: no move keeps clear, so face the closest threat at its level and shoot (the
  // turn and the shot happen in the same step).
  if (!TPeligroBot::Segura(Mejor) && J.LagDisparos >= J.MinLagDisparos && !FAntes.Contiene(EstadoBoton(1))) {
    const TPeligroBot::TAmenaza* Cerca = nullptr;
    for (const auto& A : FPeligro.Amenazas())
      if (std::abs(A.Y - J.Y) < 30 && std::abs(A.X - J.X) < 100 && (!Cerca || std::abs(A.X - J.X) < std::abs(Cerca->X - J.X)))
        Cerca = &A;
    if (Cerca) {
      MejorDir = Cerca->X > J.X ? 1 : -1;
      MejorSalta = false;
      E.Incluir(EstadoBoton(1));
    }
  }
  E.Excluir(EstDerecha);
  E.Excluir(EstIzquierda);
  if (MejorDir > 0) E.Incluir(EstDerecha);
  if (MejorDir < 0) E.Incluir(EstIzquierda);
  if (EnSuelo) {
    E.Excluir(Salto);
    if (MejorSalta) E.Incluir(Salto);
  }
}

TEstadosEntrada TBot::Leer() {
  TEstadosEntrada E;
  TJugador* J = Jugador();
  if (!J || !FMundo.Mapa || !FMundo.Flujo || !FMundo.Flujo->JuegoEnCurso() || J->LagMuriendo > 0 || FMundo.Tiempos.TiempoEnFase < 1000) {
    FAntes = E;
    return E;
  }
  if (FMundo.Mapa != FMapaVisto || FMundo.Estadisticas.FasesIniciadas != FFaseVista) PrepararFase();
  const bool EnSuelo = !J->Saltando && !J->Cayendo;
  const int Sitio = EnSuelo ? FMapa.SitioDeJugador(J->X, J->Y) : -1;
  const int32_t Ahora = FMundo.Tiempos.TiempoEnFase;
  if (Ahora >= FProximoPlan || (Sitio >= 0 && Sitio != FRuta.Origen())) {
    Planear(*J, Sitio);
    FProximoPlan = Ahora + CadaPlan;
  }
  if (FPrudente) FPeligro.Mirar(FMundo, Ahora);
  Dirigir(*J, Sitio, E);
  Disparar(*J, E);
  Reflejos(*J, EnSuelo, E);
  if (FPrudente) Esquivar(*J, EnSuelo, E);
  FAntes = E;
  return E;
}

}  // namespace

std::unique_ptr<TFuenteEntrada> CrearBot(TMundo& Mundo, int Puesto, TEstiloBot Estilo) {
  return std::make_unique<TBot>(Mundo, Puesto, Estilo);
}
