// The player: creation, reset, score, letters and the per-frame step.
#include "actors/jugador.h"

#include <algorithm>
#include <cmath>

#include "world/mundo.h"
#include "stage/mapa.h"

namespace {

// Picks the picture "Jugador" plus the colour index; null when the world has no game graphics.
TVLMGrafico* GraficoJugador(TMundo& Mundo, int16_t Indice) {
  return Mundo.GraficosJuego ? Mundo.GraficosJuego->Get("Jugador" + std::to_string(Indice)) : nullptr;
}

}  // namespace

TJugador::TJugador(TVLMSpriteEngine* Motor, TMundo& Mundo, int16_t _Indice, const std::string& _Nombre,
                   std::unique_ptr<TEntrada> _Controles, const TPerfilJugador& Perfil, bool _Local, bool _Bot)
    : TVLMSprite(Motor, GraficoJugador(Mundo, _Indice)), FMundo(Mundo) {
  IndiceColor = _Indice;
  Nombre = _Nombre;
  Local = _Local;
  Bot = _Bot;
  ContrasenyaMD5 = Perfil.ContrasenyaMD5;
  Pais = Perfil.Pais;
  SubirOffline = Perfil.SubirOffline;
  InvertirDireccion = Perfil.InvertirDireccion;
  Controles = std::move(_Controles);
  LagMuriendo = 0;
  // Without its picture the player still plays, invisible, at the size its probes expect.
  if (!Image()) {
    SetWidth(AnchoSprite);
    SetHeight(AltoSprite);
  }
  SetBlendMode(VLMbmBlend);
  SetZ(10);
  TengoLaFase = true;
  Reiniciar(true, true, true);
  // Only indices 1..8 take a slot; the destructor clears the slot only if it still points here,
  // and always leaves the list.
  if (IndiceColor >= 1 && IndiceColor <= 8) FMundo.Jugadores[IndiceColor] = this;
  FMundo.ListaJugadores.push_back(this);
}

TJugador::~TJugador() {
  if (IndiceColor >= 1 && IndiceColor <= 8 && FMundo.Jugadores[IndiceColor] == this)
    FMundo.Jugadores[IndiceColor] = nullptr;
  auto& L = FMundo.ListaJugadores;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
}

TSDL_Color TJugador::ColorDeIndice(int16_t Indice) {
  static constexpr TSDL_Color Colores[8] = {{0, 247, 0, 0},   {0, 247, 247, 0}, {247, 123, 0, 0},
                                            {247, 99, 247, 0}, {247, 247, 0, 0}, {0, 99, 0, 0},
                                            {206, 247, 206, 0}, {0, 49, 247, 0}};
  // Index 1..8 picks entry Indice - 1; any other index gets white.
  if (Indice >= 1 && Indice <= 8) return Colores[Indice - 1];
  return {255, 255, 255, 0};
}

TSDL_Color TJugador::Color() const { return ColorDeIndice(IndiceColor); }

void TJugador::SumarPuntos(int32_t _Puntos) {
  // Scores stop at the largest number rather than wrap round.
  auto Sumar = [](int32_t A, int32_t B) {
    // Summed in 64 bits and clamped: INT32_MAX - 10 plus 100 gives INT32_MAX, and a low total
    // stops at INT32_MIN.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{A} + B, INT32_MIN, INT32_MAX));
  };
  Puntos = Sumar(Puntos, _Puntos);
  PuntosFase = Sumar(PuntosFase, _Puntos);
}

// Three independent resets: speeds per the PowerUp setting, then a new game's scores, lives and
// letters, then always the position, pose and per-life flags. Proteger starts LagMuriendo at -4000
// and draws half-transparent.
void TJugador::Reiniciar(bool Velocidades, bool NuevaPartida, bool Proteger) {
  if (Velocidades) {
    Velocidad = FMundo.Ajustes.PowerUp ? 0.24 : 0.16;
    VelocidadDisparo = FMundo.Ajustes.PowerUp ? 1.6 : 0.9;
    MinLagDisparos = FMundo.Ajustes.PowerUp ? 50 : 400;
    LargoDisparo = 150;
  }
  if (NuevaPartida) {
    Puntos = 0;
    PuntosFase = 0;
    ProximaVida = VidaExtra1;
    FSinMasVidas = false;
    Vidas = 2;
    TengoE = TengoX = TengoT = TengoEverde = TengoN = TengoD = false;
  }
  // Odd indices start on the left at X 70 facing right, even ones at 530 facing left; an index
  // outside 1..8 keeps its X.
  if (IndiceColor >= 1 && IndiceColor <= 8) X = IndiceColor % 2 ? 70 : 530;
  Y = 410;
  Atontado = 0;
  MirandoADerechas = IndiceColor % 2 != 0;
  IncX = IncY = 0;
  Visible = true;
  ContadorPosicion = 0;
  LagDisparos = 0;
  HeDisparado = TengoQueDisparar = false;
  SetAngle(0);
  Disparando = Cayendo = Saltando = BajandoSalto = false;
  BurbujaEmpujando = 0;
  PuntosAlSaltar = PuntosAlDisparar = PuntosAlAndar = false;
  if (Proteger) {
    LagMuriendo = -4000;
    SetBlendMode(VLMbmBlend);
    SetAlpha(150);
  } else {
    LagMuriendo = 0;
    SetBlendMode(VLMbmDraw);
    SetAlpha(255);
  }
}

std::string TJugador::TextoLetras() const {
  const bool Tengo[6] = {TengoE, TengoX, TengoT, TengoEverde, TengoN, TengoD};
  std::string T = "------";
  for (int i = 0; i < 6; ++i)
    if (Tengo[i]) T[i] = "EXTEND"[i];
  return T;
}

bool TJugador::TieneTodasLasLetras() const { return TengoE && TengoX && TengoT && TengoEverde && TengoN && TengoD; }

void TJugador::CogerLetra(int16_t Letra) {
  Sonar("Letra");
  bool* Letras[6] = {&TengoE, &TengoX, &TengoT, &TengoEverde, &TengoN, &TengoD};
  // The sound plays even for an index outside 0..5, which sets nothing.
  if (Letra < 0 || Letra > 5) return;
  *Letras[Letra] = true;
  if (TieneTodasLasLetras()) SecuenciaExtend();
}

void TJugador::AlMover(int32_t LagCount) {
  const int32_t dt = LagCount;
  // For the stage's first 1000 ms, or while it lacks the stage, the player only floats; a positive
  // LagMuriendo means dying, which Invulnerable cancels.
  if (FMundo.Tiempos.TiempoEnFase < 1000 || !TengoLaFase) {
    PasoEsperando(dt);
  } else {
    if (FMundo.Ajustes.Invulnerable && LagMuriendo > 0) LagMuriendo = 0;
    if (LagMuriendo <= 0)
      PasoVivo(dt);
    else
      PasoMuriendo(dt);
  }
  // The engine's step runs last, after AnimStart has been set for this tick.
  TVLMSprite::AlMover(LagCount);
}

void TJugador::PasoEsperando(int32_t dt) {
  // The player floats where it stands until the stage has run for a second.
  Posicion = 43;
  // SubPosicion cycles 0..4 at 200 ms a frame, so the float shows frames 43 to 46.
  SubPosicion += dt / 200.0;
  if (SubPosicion >= 4) SubPosicion -= 4;
  const double Paso = Velocidad / 4 * dt;
  const double YAntes = Y;
  // Moves by a random multiple of a quarter of its speed: Velocidad 0.16 and dt 16 give steps of
  // 0.64 pixels.
  Y += (FMundo.Aleatorio(0, 2) - 1) * Paso;
  // Keeps the whole sprite on screen vertically, top at 0 at the least.
  Y = std::clamp(Y, 0.0, std::max(0.0, 480.0 - Height()));
  // The float never sinks the sides of the feet into a floor: from there the player could
  // not walk off until it first jumped.
  if (Y > YAntes) {
    // Probes the left, middle and right of the feet 38 pixels below the top; a hit undoes only the
    // downward float.
    const double X0 = std::trunc(X), Y0 = std::trunc(Y) + 38;
    if (Solido(X0 + 1, Y0) || Solido(X0 + 20, Y0) || Solido(X0 + 39, Y0)) Y = YAntes;
  }
  X += (FMundo.Aleatorio(0, 2) - 1) * Paso;
  X = std::clamp(X, XMinima, XMaxima);
  AnimStart = Posicion + static_cast<int32_t>(SubPosicion);
  AnimPos = 0;
}

// Poses run after movement, probes and landing, and AnimStart is set from Posicion only after them
// all, so the frame shown matches this tick's final pose.
void TJugador::PasoVivo(int32_t dt) {
  Envolver();
  LeerControles();
  ContadorPosicion += dt;
  SubPosicion += dt / 256.0;
  if (SubPosicion >= 4) SubPosicion -= 4;
  if (!Saltando && !Cayendo) AndarEnSuelo(dt);
  EmpezarSalto();
  if (Saltando) Saltar(dt);
  if (Cayendo && !Saltando) Caer(dt);
  if (Disparando) PoseDisparo();
  Sondear();
  if (!Saltando) EmpujarFuera(dt);
  Aterrizar();
  EmpezarACaer();
  AnotarRecords();
  ComprobarVidaExtra();
  BurbujaEnLosPies = false;
  if (BurbujaEmpujando > 0) --BurbujaEmpujando;
  TocarBurbujas(dt);
  PoseEmpujar();
  PoseAtontado(dt);
  AnimStart = Posicion + static_cast<int32_t>(SubPosicion);
  AnimPos = 0;
  // Capped at 2^30 so the counter cannot overflow however long the player waits between shots.
  LagDisparos = std::min(LagDisparos + dt, int32_t{1} << 30);
  Disparar();
  Proteccion(dt);
}

// Without a map every point counts as empty.
bool TJugador::Solido(double PX, double PY) const { return FMundo.Mapa && FMundo.Mapa->Solido(PX, PY); }

void TJugador::Sonar(const char* Sonido) const {
  // Silent when the world has no sound engine.
  if (FMundo.MotorSonido) FMundo.MotorSonido->ReproducirSonido(Sonido);
}
