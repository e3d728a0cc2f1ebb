#pragma once
#include <cstdint>
#include <string>

#include "engine/sprite.h"

struct TMundo;
class TJugador;
class TBurbuja;

// Base of every enemy of a stage: its place in the enemy list and table, the hit rule
// that traps it in a bubble, its death flight that ends in a fruit, the trapped and
// angry looks, the wrap at the top and bottom, the side margins and the deadly touch.
// Each kind (TEnemigo1 .. TEnemigo8) moves in Moverse, which the step here calls first
// while the enemy may move; the boss moves itself and then calls AlMover here.
//
// The sheet of an enemy graphic is eight equal groups: walking right, walking left,
// angry right, angry left, trapped in phases 1 to 3, dead.
class TEnemigo : public TVLMSprite {
 public:
  static constexpr int GrupoMuerto = 7;

  TEnemigo(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, const std::string& _Clase, int32_t _Tipo,
           const std::string& _SubTipo);
  ~TEnemigo() override;

  void AlMover(int32_t LagCount) override;
  // A bubble shot of Jugador (null for none) hits with Potencia; answers the power used
  // up. Enough hits trap the enemy in a bubble (or kill a boss).
  virtual int16_t Hit(TJugador* Jugador, int32_t Potencia);
  // Death flight, then fruit. Does nothing to an enemy that is already dead; the caller
  // checks the end of the stage.
  virtual void Matar();

  // First frame of sheet group 0..7.
  int32_t InicioGrupo(int Grupo) const;

  bool Saltando = false;
  int32_t Lag = 0;
  int32_t LagDisparos = 0;
  int32_t LagMovimiento = 0;
  int32_t ProxLagMovimiento = 0;
  int32_t Toques = 0;
  int32_t AguanteToques = 0;
  double Velocidad = 0;
  int32_t ProbabiDisparo = 0;
  int32_t LagEntreDisparos = 0;
  int32_t IDEnemigo = 0;
  bool HeMuerto = false;
  int16_t TipoFruta = 0;
  TVLMSpriteRef<TJugador> JugadorSigo;
  std::string SubTipoEnemigo;
  std::string ClaseEnemigo;
  int32_t TipoEnemigo = 0;
  bool MirandoADerechas = false;
  bool Enfadado = false;
  int16_t Emburbujado = 0;  // 0 free; 1..3 the life phase of the holding bubble
  TVLMSpriteRef<TBurbuja> Burbuja;
  double VelX = 0, VelY = 0;  // death flight; VelY positive is upwards
  double YExplotar = 0;
  // Wraps from the bottom to the top since it last stood on a floor (dead or walking).
  int16_t VueltasSinSuelo = 0;

 protected:
  // Kinds 1..8 move only while this holds: alive, free, the stage 3 s old, no freeze clock.
  bool PuedeMoverse() const;
  // The kind's own movement of this tick; the step calls it while PuedeMoverse holds.
  virtual void Moverse(int32_t dt) { (void)dt; }
  // The speed of this tick: Velocidad, half as much again when angry.
  double VelocidadActual() const { return Enfadado ? Velocidad * 1.5 : Velocidad; }
  // Some solid object of the stage holds the point.
  bool Solido(double PX, double PY) const;
  // Sets the graphic by name from the enemy graphics; a missing one is logged once per name.
  void PonerGrafico(const std::string& Nombre);
  // The look of kinds 1..8: graphic "Enemy0" + kind + subtype, one sheet group looped at
  // the table's speed; also the 2000 ms between shots every kind starts with.
  void PonerAspectoDeTipo();
  // The player in a slot (null for none or -1).
  TJugador* JugadorDePuesto(int Puesto) const;
  void Sonar(const char* Sonido) const;
  // Kinds that stand on floors fall; a fall down an open shaft ends after a few wraps.
  virtual bool Anda() const { return false; }

  TMundo& FMundo;

 private:
  void Envolver();
  // Sets down an enemy that wrapped too often without landing (see aterrizaje.h): a dead
  // one turns into its fruit there, a walker stands there.
  void Asentar();
  void VueloMuerte(int32_t dt);
  void AspectoAtrapado();
  void AspectoLibre();
  void ToqueMortal();
  void Margenes(int32_t dt);
};
