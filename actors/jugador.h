#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sprite.h"
#include "input/entrada.h"
#include "input/estados_entrada.h"

struct TMundo;
class TBurbuja;

// What a player brings from its profile (a bot brings these defaults).
struct TPerfilJugador {
  std::string ContrasenyaMD5;  // the password digest, as uploads send it
  std::string Pais = "es";
  bool SubirOffline = true;
  bool InvertirDireccion = false;
};

// One player: a small creature that walks, jumps and falls on the scenery, blows bubble
// shots, rides, pushes and pops bubbles, collects letters and points, dies on contact with
// enemies and comes back while it has lives. Each has a colour slot 1..8 (graphic, colour,
// start point) and its own input, both given by whoever creates it.
class TJugador : public TVLMSprite {
 public:
  // Width and height the collision probes are laid out for.
  static constexpr int AnchoSprite = 40, AltoSprite = 42;
  // Left and right limits of the sprite's left edge.
  static constexpr double XMinima = 70, XMaxima = 534;
  // Scores at which the extra lives come; the last one ends them.
  static constexpr int32_t VidaExtra1 = 30000, VidaExtra2 = 100000, VidaExtra3 = 400000, SinMasVidas = 9999999;

  // _Controles may be null (a game without a keyboard: nobody steers the player).
  TJugador(TVLMSpriteEngine* Motor, TMundo& Mundo, int16_t _Indice, const std::string& _Nombre,
           std::unique_ptr<TEntrada> _Controles, const TPerfilJugador& Perfil = {}, bool _Local = true,
           bool _Bot = false);
  ~TJugador() override;

  void AlMover(int32_t LagCount) override;

  // Colour of the slot (alpha 0); white for a slot outside 1..8.
  TSDL_Color Color() const;
  static TSDL_Color ColorDeIndice(int16_t Indice);
  void SumarPuntos(int32_t _Puntos);
  // Collects letter 0..5 of EXTEND; the sixth runs the EXTEND sequence.
  void CogerLetra(int16_t Letra);
  // Puts the player at its start: reset the speeds, start a new game, protect after a death.
  void Reiniciar(bool Velocidades, bool NuevaPartida, bool Proteger);
  // The six letters as the trace shows them: "E-T---".
  std::string TextoLetras() const;
  bool TieneTodasLasLetras() const;

  uint32_t ID = 0;
  std::string Nombre;
  double IncX = 0, IncY = 0;
  std::string ContrasenyaMD5;  // the profile's password digest, as uploads send it
  std::string Pais = "es";
  int16_t IndiceColor = 0;
  bool Local = true;
  // The computer of a network session whose player it is (0: the server's, or no session).
  int16_t Equipo = 0;
  bool Bot = false;  // played by the computer: no profile, no uploads
  int16_t Posicion = 0;
  double SubPosicion = 0;
  int32_t ContadorPosicion = 0;
  bool InvertirDireccion = false;
  int32_t LagDisparos = 0;
  int32_t LagMuriendo = 0;  // 0 alive; below 0 protected; 1 and above dying
  int32_t ProximaVida = VidaExtra1;
  int32_t Puntos = 0;
  int32_t PuntosFase = 0;
  int16_t Vidas = 2;
  int32_t LagTrama = 0, LagUltimaTrama = 0;
  bool TengoLaFase = false;
  bool HeDisparado = false, TengoQueDisparar = false;
  bool SubirOffline = true;
  // Null when the game has no keyboard (a test without input).
  std::unique_ptr<TEntrada> Controles;
  TEstadosEntrada ControlesAntes;
  bool Disparando = false;
  bool Cayendo = false;
  bool Saltando = false;
  bool BajandoSalto = false;
  double YAlturaSalto = 0;
  double YBaseSalto = 0;
  double DireccionSalto = 0;
  bool MirandoADerechas = true;
  bool ColArPiesSI = false, ColArPiesI = false, ColBaPiesI = false, ColArPiesC = false, ColBaPiesC = false,
       ColArPiesSD = false, ColArPiesD = false, ColBaPiesD = false, ColCabezaSI = false, ColCabezaSD = false,
       ColCabezaC = false, ColPanzaSI = false, ColPanzaSD = false;
  double Velocidad = 0.16;
  int16_t MinLagDisparos = 400;
  int32_t LargoDisparo = 150;
  double VelocidadDisparo = 0.9;
  bool BurbujaEnLosPies = false;
  int32_t BurbujaEmpujando = 0;
  int16_t EnemigosMuertos = 0;
  bool PuntosAlSaltar = false, PuntosAlDisparar = false, PuntosAlAndar = false;
  int32_t Atontado = 0;
  bool TengoE = false, TengoX = false, TengoT = false, TengoEverde = false, TengoN = false, TengoD = false;
  bool SobreAgua = false;

 private:
  // Branches of the step.
  void PasoEsperando(int32_t dt);
  void PasoVivo(int32_t dt);
  void PasoMuriendo(int32_t dt);
  // Alive, movement (jugador_movimiento.cpp).
  void Envolver();
  void LeerControles();
  void AndarEnSuelo(int32_t dt);
  void EmpezarSalto();
  void Saltar(int32_t dt);
  void Caer(int32_t dt);
  void Dirigir(int32_t dt);
  void PoseDisparo();
  void Sondear();
  void EmpujarFuera(int32_t dt);
  void Aterrizar();
  void EmpezarACaer();
  bool PiesEnSuelo(int Elevacion) const;
  // Alive, score, bubbles and shots (jugador_burbujas.cpp).
  void AnotarRecords();
  void ComprobarVidaExtra();
  void TocarBurbujas(int32_t dt);
  // True when the bubble was popped (no more bubbles this frame).
  bool TocarBurbuja(TBurbuja* B, int32_t dt);
  void PoseEmpujar();
  void PoseAtontado(int32_t dt);
  void Disparar();
  void Proteccion(int32_t dt);
  // Dying and leaving (jugador_muerte.cpp).
  void Reaparecer();
  void SalirDelJuego();
  void SecuenciaExtend();
  void PausaPintando(int Tramas);
  bool Solido(double X, double Y) const;
  void Sonar(const char* Sonido) const;
  void PonerPose(int16_t Derecha, int16_t Izquierda) { Posicion = MirandoADerechas ? Derecha : Izquierda; }

  TMundo& FMundo;
  // Input states of this frame, left and right already swapped when InvertirDireccion.
  bool FDerecha = false, FIzquierda = false, FDisparo = false, FSalto = false;
  bool FSinMasVidas = false;  // the last extra-life threshold has been reached
};
