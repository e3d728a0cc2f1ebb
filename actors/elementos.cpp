#include "actors/elementos.h"

#include "actors/agua.h"
#include "actors/enemigo.h"
#include "actors/flujo_fase.h"
#include "actors/fuego.h"
#include "shell/juego.h"
#include "actors/jugador.h"
#include "stage/mapa.h"
#include "stage/objeto_mapa.h"
#include "actors/rayo.h"

void LanzarFuego(TJuego& Juego, double X, double Y) {
  if (Juego.MotorSprites) Juego.MotorSprites->Crear<TFuego>(Juego, X, Y, 1);
}

void LanzarRayo(TJuego& Juego, double X, double Y, const TJugador* Jugador) {
  if (!Juego.MotorSprites) return;
  const int32_t Direccion = Jugador && Jugador->MirandoADerechas ? -1 : 1;
  Juego.MotorSprites->Crear<TRayo>(Juego, X, Y, Direccion);
}

void LanzarAgua(TJuego& Juego, double X, double Y, const TJugador* Jugador) {
  if (!Juego.MotorSprites || !Jugador || Juego.AguaActiva) return;
  Juego.MotorSprites->Crear<TAgua>(Juego, X, Y, Jugador->MirandoADerechas);
}

bool AturdirJugador(TJuego& Juego, double X, double Y) {
  for (TJugador* J : Juego.ListaJugadores) {
    if (J->Atontado > 0 || DistanciaPuntos(X, Y, J->X, J->Y) >= 30) continue;
    J->Atontado = 500;
    SonarEfecto(Juego, "Rayo");
    return true;
  }
  return false;
}

void MatarEnemigoConFruta(TJuego& Juego, TEnemigo& Enemigo, int16_t Tipo) {
  Enemigo.TipoFruta = Tipo;
  Enemigo.Matar();
  if (Juego.Flujo) Juego.Flujo->ComprobarFinFase();
}

bool CubreUnoSinOtro(const TMapa& Mapa, double X1, double Y1, double X2, double Y2) {
  if (!Mapa.Solido(X1, Y1)) return false;
  if (!Mapa.Solido(X2, Y2)) return true;
  // Both points solid: only where one object ends and another begins (inside a thick
  // platform an item keeps falling).
  for (const TObjetoMapa* O : Mapa.ListaColision)
    if (!O->Deaded() && O->ContienePunto(X1, Y1) && !O->ContienePunto(X2, Y2)) return true;
  return false;
}

void SonarEfecto(TJuego& Juego, const char* Sonido) {
  if (Juego.MotorSonido) Juego.MotorSonido->ReproducirSonido(Sonido);
}

TVLMGrafico* GraficoJuego(const TJuego& Juego, const char* Nombre) {
  return Juego.GraficosJuego ? Juego.GraficosJuego->Get(Nombre) : nullptr;
}
