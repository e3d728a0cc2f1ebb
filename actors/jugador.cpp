// The player: creation from its profile, reset, score, letters and the per-frame step.
#include "jugador.h"

#include <algorithm>
#include <cmath>

#include "juego.h"
#include "mapa.h"
#include "perfil.h"

namespace {

TVLMGrafico* GraficoJugador(TJuego& Juego, int16_t Indice) {
  return Juego.GraficosJuego ? Juego.GraficosJuego->Get("Jugador" + std::to_string(Indice)) : nullptr;
}

}  // namespace

TJugador::TJugador(TVLMSpriteEngine* Motor, TJuego& Juego, int16_t _Indice, const std::string& _Nombre,
                   bool _Local, bool _Bot)
    : TVLMSprite(Motor, GraficoJugador(Juego, _Indice)), FJuego(Juego) {
  IndiceColor = _Indice;
  Nombre = _Nombre;
  Local = _Local;
  Bot = _Bot;
  LagMuriendo = 0;
  // Without its picture the player still plays, invisible, at the size its probes expect.
  if (!Image()) {
    SetWidth(AnchoSprite);
    SetHeight(AltoSprite);
  }
  SetBlendMode(VLMbmBlend);
  SetZ(10);
  if (Bot)
    SubirOffline = false;
  else
    LeerPerfilJugador();
  CrearControles();
  TengoLaFase = true;
  Reiniciar(true, true, true);
  if (IndiceColor >= 1 && IndiceColor <= 8) FJuego.Jugadores[IndiceColor] = this;
  FJuego.ListaJugadores.push_back(this);
  if (FJuego.AlCrearJugador) FJuego.AlCrearJugador(*this);
}

TJugador::~TJugador() {
  if (IndiceColor >= 1 && IndiceColor <= 8 && FJuego.Jugadores[IndiceColor] == this)
    FJuego.Jugadores[IndiceColor] = nullptr;
  auto& L = FJuego.ListaJugadores;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
}

void TJugador::LeerPerfilJugador() {
  // A missing or damaged profile gives the defaults wherever a value cannot be used.
  TPerfil P;
  LeerPerfil(RutaPerfil(FJuego.Carpetas.Configuracion(), Nombre), P);
  ContrasenyaMD5 = P.ContrasenyaMD5;
  Pais = P.Pais;
  SubirOffline = P.SubirOffline;
  Teclado = P.Teclado;
  Joystick = P.Joystick;
  IDJoyStick = P.IDJoystick;
  InvertirDireccion = P.InvertirDireccion;
  TeclaDerecha = P.TeclaDerecha;
  TeclaIzquierda = P.TeclaIzquierda;
  TeclaDisparo = P.TeclaDisparo;
  TeclaSalto = P.TeclaSalto;
  TeclaDisparoJoy = P.TeclaDisparoJoy;
  TeclaSaltoJoy = P.TeclaSaltoJoy;
}

void TJugador::CrearControles() {
  if (!FJuego.Teclado || !FJuego.Mandos) return;
  Controles = std::make_unique<TEntrada>(*FJuego.Teclado, *FJuego.Mandos);
  Controles->TecladoActivo = Teclado;
  Controles->JoystickActivo = Joystick;
  Controles->Joystick.ID = IDJoyStick;
  Controles->AsignarTeclasJugador(static_cast<uint16_t>(TeclaIzquierda), static_cast<uint16_t>(TeclaDerecha),
                                  static_cast<uint16_t>(TeclaDisparo), static_cast<uint16_t>(TeclaSalto));
  Controles->AsignarBotonesJugador(TeclaDisparoJoy, TeclaSaltoJoy);
}

TSDL_Color TJugador::ColorDeIndice(int16_t Indice) {
  static constexpr TSDL_Color Colores[8] = {{0, 247, 0, 0},   {0, 247, 247, 0}, {247, 123, 0, 0},
                                            {247, 99, 247, 0}, {247, 247, 0, 0}, {0, 99, 0, 0},
                                            {206, 247, 206, 0}, {0, 49, 247, 0}};
  if (Indice >= 1 && Indice <= 8) return Colores[Indice - 1];
  return {255, 255, 255, 0};
}

TSDL_Color TJugador::Color() const { return ColorDeIndice(IndiceColor); }

void TJugador::SumarPuntos(int32_t _Puntos) {
  // Scores stop at the largest number rather than wrap round.
  auto Sumar = [](int32_t A, int32_t B) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{A} + B, INT32_MIN, INT32_MAX));
  };
  Puntos = Sumar(Puntos, _Puntos);
  PuntosFase = Sumar(PuntosFase, _Puntos);
}

void TJugador::Reiniciar(bool Velocidades, bool NuevaPartida, bool Proteger) {
  if (Velocidades) {
    Velocidad = FJuego.PowerUp ? 0.24 : 0.16;
    VelocidadDisparo = FJuego.PowerUp ? 1.6 : 0.9;
    MinLagDisparos = FJuego.PowerUp ? 50 : 400;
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
  if (Letra < 0 || Letra > 5) return;
  *Letras[Letra] = true;
  if (TieneTodasLasLetras()) SecuenciaExtend();
}

void TJugador::AlMover(int32_t LagCount) {
  const int32_t dt = LagCount;
  if (FJuego.TiempoEnFase < 1000 || !TengoLaFase) {
    PasoEsperando(dt);
  } else {
    if (FJuego.FicheroConfiguracion.Invulnerable && LagMuriendo > 0) LagMuriendo = 0;
    if (LagMuriendo <= 0)
      PasoVivo(dt);
    else
      PasoMuriendo(dt);
  }
  TVLMSprite::AlMover(LagCount);
}

void TJugador::PasoEsperando(int32_t dt) {
  // The player floats where it stands until the stage has run for a second.
  Posicion = 43;
  SubPosicion += dt / 200.0;
  if (SubPosicion >= 4) SubPosicion -= 4;
  const double Paso = Velocidad / 4 * dt;
  const double YAntes = Y;
  Y += (FJuego.Aleatorio(0, 2) - 1) * Paso;
  Y = std::clamp(Y, 0.0, std::max(0.0, 480.0 - Height()));
  // The float never sinks the sides of the feet into a floor: from there the player could
  // not walk off until it first jumped.
  if (Y > YAntes) {
    const double X0 = std::trunc(X), Y0 = std::trunc(Y) + 38;
    if (Solido(X0 + 1, Y0) || Solido(X0 + 20, Y0) || Solido(X0 + 39, Y0)) Y = YAntes;
  }
  X += (FJuego.Aleatorio(0, 2) - 1) * Paso;
  X = std::clamp(X, XMinima, XMaxima);
  AnimStart = Posicion + static_cast<int32_t>(SubPosicion);
  AnimPos = 0;
}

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
  LagDisparos = std::min(LagDisparos + dt, int32_t{1} << 30);
  Disparar();
  Proteccion(dt);
}

bool TJugador::Solido(double PX, double PY) const { return FJuego.Mapa && FJuego.Mapa->Solido(PX, PY); }

void TJugador::Sonar(const char* Sonido) const {
  if (FJuego.MotorSonido) FJuego.MotorSonido->ReproducirSonido(Sonido);
}
