// TEnemigo: registration, hit rule, death and the step every enemy shares.
#include "actors/enemigo.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "actors/aterrizaje.h"
#include "actors/burbuja.h"
#include "actors/fruta.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "engine/log.h"
#include "stage/mapa.h"

namespace {

double Distancia(double X1, double Y1, double X2, double Y2) { return std::hypot(X1 - X2, Y1 - Y2); }

// TablaEnemigos is indexed by identifiers 1..8 only.
bool IdEnTabla(int32_t ID) { return ID >= 1 && ID <= 8; }

}  // namespace

TEnemigo::TEnemigo(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, const std::string& _Clase, int32_t _Tipo,
                   const std::string& _SubTipo)
    : TVLMSprite(Motor, nullptr), IDEnemigo(ID), SubTipoEnemigo(_SubTipo), ClaseEnemigo(_Clase),
      TipoEnemigo(_Tipo), FMundo(Mundo) {
  // The first character of the subtype, or 0 when it is empty, keys the info tables.
  const char Sub = _SubTipo.empty() ? 0 : _SubTipo[0];
  if (_Clase == "N") {
    if (const TInfoEnemy* I = Mundo.InfoEnemigos.Get(_Tipo, Sub)) AguanteToques = I->NHits;
  } else if (_Clase == "M") {
    if (const TInfoBoss* I = Mundo.InfoBosses.Get(_Tipo, Sub)) AguanteToques = I->NHits;
  }
  // With no info entry AguanteToques stays 0, so the first hit traps; the clamp keeps it within
  // Toques' own cap.
  AguanteToques = std::clamp<int32_t>(AguanteToques, 0, INT16_MAX);
  Mundo.ListaEnemigos.push_back(this);
  // Only slots 1..8 exist (the stage loader refuses other identifiers); a bubble holds
  // its enemy itself, so the table serves look-ups only.
  if (IdEnTabla(ID)) Mundo.TablaEnemigos[static_cast<size_t>(ID)] = this;
}

TEnemigo::~TEnemigo() {
  // The slot is cleared only while it still points here, since a later enemy with the same ID may
  // have taken it.
  if (IdEnTabla(IDEnemigo) && FMundo.TablaEnemigos[static_cast<size_t>(IDEnemigo)] == this)
    FMundo.TablaEnemigos[static_cast<size_t>(IDEnemigo)] = nullptr;
  auto& L = FMundo.ListaEnemigos;
  if (auto It = std::find(L.begin(), L.end(), this); It != L.end()) L.erase(It);
}

int32_t TEnemigo::InicioGrupo(int Grupo) const {
  const double Total = Image() ? Image()->PatternCount() : 0;
  // Group starts round to the nearest frame: with 24 frames group 3 starts at 9; with 20 frames it
  // starts at 7.5, rounded to 8.
  return static_cast<int32_t>(std::nearbyint(Grupo * Total / 8));
}

bool TEnemigo::PuedeMoverse() const {
  // TiempoEnFase must reach 3000, so enemies wait 3 s after the stage starts; the Reloj gift
  // freezes them through TiempoReloj.
  return !Deaded() && !HeMuerto && Emburbujado < 1 && FMundo.Tiempos.TiempoEnFase >= 3000 && FMundo.Tiempos.TiempoReloj <= 0;
}

bool TEnemigo::Solido(double PX, double PY) const { return FMundo.Mapa && FMundo.Mapa->Solido(PX, PY); }

void TEnemigo::PonerGrafico(const std::string& Nombre) {
  TVLMGrafico* G = FMundo.GraficosEnemigos ? FMundo.GraficosEnemigos->Get(Nombre) : nullptr;
  if (G) {
    SetImage(G);
    return;
  }
  // Plays on as a 0 x 0 sprite that draws nothing.
  static std::set<std::string> Avisados;
  // The set is static and shared by all enemies, so each missing name is logged once for the whole
  // run.
  if (Avisados.insert(Nombre).second) LogLine("Enemy graphic " + Nombre + " is missing: the enemy plays unseen");
}

void TEnemigo::PonerAspectoDeTipo() {
  PonerGrafico("Enemy0" + std::to_string(TipoEnemigo) + SubTipoEnemigo);
  AnimCount = Image() ? std::max<int32_t>(1, static_cast<int32_t>(Image()->PatternCount() / 8)) : 1;
  AnimLooped = true;
  const char Sub = SubTipoEnemigo.empty() ? 0 : SubTipoEnemigo[0];
  // A kind that is not animated gets speed 0 and holds its group's first frame; a kind with no
  // entry keeps its current AnimSpeed.
  if (const TInfoEnemy* I = FMundo.InfoEnemigos.Get(TipoEnemigo, Sub)) AnimSpeed = I->Animado ? I->AnimSpeed : 0;
  AnimStart = 0;
  LagEntreDisparos = 2000;
}

TJugador* TEnemigo::JugadorDePuesto(int Puesto) const {
  return Puesto >= 1 && Puesto <= 8 ? FMundo.Jugadores[static_cast<size_t>(Puesto)] : nullptr;
}

void TEnemigo::Sonar(const char* Sonido) const {
  if (FMundo.MotorSonido) FMundo.MotorSonido->ReproducirSonido(Sonido);
}

int16_t TEnemigo::Hit(TJugador* Jugador, int32_t Potencia) {
  // A dead enemy takes no hit and returns Potencia unchanged.
  if (HeMuerto) return static_cast<int16_t>(Potencia);
  // For example Potencia 3 against AguanteToques 2 returns 2, and Toques still grows by 3, up to
  // INT16_MAX.
  const int32_t Usada = std::min(Potencia, AguanteToques);
  Toques = std::min<int32_t>(Toques + Potencia, INT16_MAX);
  if (Toques >= AguanteToques) {
    if (ClaseEnemigo == "M") {
      HeMuerto = true;
    } else if (Emburbujado == 0) {
      Emburbujado = 1;
      const TSDL_Color C = Jugador ? Jugador->Color() : FMundo.ColorBlanco;
      Burbuja = SpriteEngine->Crear<TBurbuja>(FMundo, X, Y, C, this, int16_t{0});
    }
  }
  return static_cast<int16_t>(Usada);
}

void TEnemigo::Matar() {
  if (HeMuerto) return;
  HeMuerto = true;
  if (TBurbuja* B = Burbuja.Get()) B->Dead();
  Burbuja.Reset();
  const int r1 = FMundo.Aleatorio(0, 99);
  const int r2 = FMundo.Aleatorio(0, 99);
  // r1 is drawn before r2: VelX spans -50..49 over 256, about ±0.2 either way, and VelY spans
  // 50..149 over 256, always upwards at first.
  VelX = (r1 - 50) / 256.0;
  VelY = (r2 + 50) / 256.0;
  // Lag restarts so the 3000 that VueloMuerte waits for counts from the death.
  Lag = 0;
  YExplotar = Y;
  Sonar("MatarEnemigo");
}

void TEnemigo::AlMover(int32_t LagCount) {
  // An enemy whose stage was freed in the middle of this pass (the EXTEND stage loads
  // from a player's step) waits for its removal: its graphics are gone.
  if (Deaded()) return;
  // The kind moves before the counters advance and before the wrap, so both see this tick's new
  // position.
  if (PuedeMoverse()) Moverse(LagCount);
  const int32_t dt = LagCount;
  Avanzar(Lag, dt);
  Avanzar(LagDisparos, dt);
  Avanzar(LagMovimiento, dt);
  Envolver();
  if (HeMuerto) {
    VueloMuerte(dt);
  } else if (Emburbujado > 0) {
    AspectoAtrapado();
  } else {
    // A boss's sheet is no eight-group sheet: it animates itself.
    if (ClaseEnemigo != "M") AspectoLibre();
    ToqueMortal();
  }
  // The margins run after the look and the touch, just before the base step.
  Margenes(dt);
  TVLMSprite::AlMover(LagCount);
}

void TEnemigo::Envolver() {
  // The playfield is 480 high: leaving through the bottom re-enters just above the top, and
  // leaving above -Height re-enters at 480.
  if (Y > 480) {
    Y = -Height();
    // Only dead enemies and walking kinds count wraps; a bubble resets the count below.
    if (HeMuerto || Anda()) ++VueltasSinSuelo;
  }
  if (Y < -Height()) Y = 480;
  if (Emburbujado > 0) VueltasSinSuelo = 0;
  if (VueltasSinSuelo >= TAterrizaje::VueltasMaximas) Asentar();
}

void TEnemigo::Asentar() {
  VueltasSinSuelo = 0;
  const auto L = FMundo.Mapa ? LugarDeAterrizaje(*FMundo.Mapa, X + Width() / 2.0, Y, Height()) : std::nullopt;
  if (!L) return;
  X = L->CX - Width() / 2.0;
  if (!HeMuerto) {
    // The feet's sensors reach 41 pixels below the top: the walker lands on its next step.
    Y = L->Suelo - 41;
    return;
  }
  // A dead enemy is set with its bottom on the floor so that the fruit lands there.
  Y = L->Suelo - Height();
  // The fruit is narrower than the enemy: centred on the floor found, not over the gap.
  TFruta* F = SpriteEngine->Crear<TFruta>(FMundo, X, Y + 8, int32_t{10000}, int32_t{TipoFruta}, int32_t{0});
  if (F) F->X = L->CX - F->Width() / 2.0;
  Dead();
}

void TEnemigo::VueloMuerte(int32_t dt) {
  AnimStart = InicioGrupo(GrupoMuerto);
  // VelY is positive upwards, hence the subtraction.
  Y -= dt * VelY;
  X += dt * VelX;
  // The flight bounces between x = 70 and x = 534.
  if (X < 70 || X > 534) VelX = -VelX;
  // Once below its height at death the enemy stops drifting sideways.
  if (Y > YExplotar) VelX = 0;
  // Gravity takes 0.0005 per unit from VelY until it falls faster than 0.2; then, after 3000 since
  // death and below y = 20, a solid point under its bottom centre turns it into fruit.
  if (VelY >= -0.2) {
    VelY -= dt * 0.0005;
  } else if (Lag > 3000 && Y > 20 && !Deaded()) {
    const int32_t PX = static_cast<int32_t>(X) + Width() / 2, PY = static_cast<int32_t>(Y) + Height();
    if (Solido(PX, PY)) {
      SpriteEngine->Crear<TFruta>(FMundo, X, Y + 8, int32_t{10000}, int32_t{TipoFruta}, int32_t{0});
      Dead();
    }
  }
}

void TEnemigo::AspectoAtrapado() {
  // Bubble phases 1..3 show groups 4..6; the clamp keeps other values within those groups.
  AnimStart = InicioGrupo(std::clamp<int>(Emburbujado, 1, 3) + 3);
  if (TBurbuja* B = Burbuja.Get()) {
    X = B->X;
    Y = B->Y;
  }
}

void TEnemigo::AspectoLibre() {
  if (Enfadado) AnimStart = InicioGrupo(MirandoADerechas ? 2 : 3);
  else AnimStart = InicioGrupo(MirandoADerechas ? 0 : 1);
}

void TEnemigo::ToqueMortal() {
  for (TJugador* J : FMundo.ListaJugadores) {
    // Only local players that hold the stage, are not dying and are not on water die, within 25
    // px.
    if (J->TengoLaFase && J->LagMuriendo == 0 && !J->SobreAgua && J->Local && Distancia(X, Y, J->X, J->Y) < 25)
      J->LagMuriendo = 1;
  }
}

void TEnemigo::Margenes(int32_t dt) {
  // It is pushed back inside at dt / 8 px: a tick of 16 moves it 2 px.
  if (X < 60) X += dt / 8.0;
  if (X > 580) X -= dt / 8.0;
}
