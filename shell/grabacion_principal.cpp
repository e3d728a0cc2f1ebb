// The main window's side of recording a run (--record) and playing one back (--replay).
#include <cstdio>

#include "stage/lista_fases.h"
#include "engine/log.h"
#include "shell/principal.h"
#include "shell/version.h"

// The catalogue as a replay and a session compare it: each stage's identifier and digest, in order.
std::vector<std::pair<std::string, std::string>> TF_Principal::Catalogo(const TCarpetas& Carpetas) {
  std::vector<TInfoMapa> Lista;
  int Indice = -1;
  LeerListaFases(Carpetas.CarpetasFases(), Lista, Indice);
  std::vector<std::pair<std::string, std::string>> R;
  for (const TInfoMapa& F : Lista) R.emplace_back(F.Identificador, F.CRC);
  return R;
}

// Returns true with neither option. Recording writes a first file now. A replay is read, checked
// against this build's version and stage catalogue, and checked event by event. Only then does it
// take over the seed and set Repitiendo.
bool TF_Principal::AbrirRepeticion(std::string& Error) {
  if (!FOpciones.Grabar.empty() && !FOpciones.Repetir.empty()) {
    Error = "--record and --replay cannot be used together";
    return false;
  }
  if (!FOpciones.Grabar.empty()) {
    TRepeticion R;
    R.Version = VersionCompleta();
    R.SinVentana = FOpciones.Plataforma.Headless;
    FGrabacion = TGrabacion::Grabar(FOpciones.Grabar, std::move(R));
    // Better to learn now than after the game that the file cannot be written.
    return FGrabacion->Escribir(false, 0, Error);
  }
  if (FOpciones.Repetir.empty()) return true;
  TRepeticion R;
  if (!LeerFicheroRepeticion(FOpciones.Repetir, R, Error)) return false;
  std::string Motivo;
  if (!ComprobarRepeticion(R, VersionCompleta(), Catalogo(FJuego.Carpetas), Motivo)) {
    Error = "the replay " + FOpciones.Repetir + " cannot be played: " + Motivo;
    return false;
  }
  // Inputs the recorded game cannot have made: the file was edited.
  for (size_t i = 0; i < R.Eventos.size(); ++i)
    if (!EventoPosible(R.Eventos[i], Motivo)) {
      // Events are counted from 1 in the message: index 0 is reported as event 1.
      Error = "the replay " + FOpciones.Repetir + " cannot be played: its event " + std::to_string(i + 1) + " is " + Motivo;
      return false;
    }
  // The replayed game draws its randomness from the recorded seed.
  FOpciones.Semilla = R.Semilla;
  FGrabacion = TGrabacion::Reproducir(std::move(R));
  FJuego.Repitiendo = true;
  return true;
}

// A replay's rounds come from the file. Their logical coordinates are mapped into the window
// through the destination rectangle. Events EventoPosible refuses are dropped, and the callback
// returns false once RondaEventos has no more rounds. A recording turns each SDL event into
// logical coordinates and hands every round to the recording, even an empty one.
void TF_Principal::ConectarGrabacion() {
  if (!FGrabacion) return;
  if (Repitiendo()) {
    FPlataforma.EstablecerReproduccion([this](TPlataforma::Ronda& Ronda) {
      std::vector<TEventoGrabado> V;
      if (!FGrabacion->RondaEventos(V)) return false;
      const SDL_Rect D = FPlataforma.RectDestino();
      const auto AVentana = [&D](int X, int Y) { return PuntoEnVentana(D, X, Y); };
      std::string Motivo;
      for (const TEventoGrabado& G : V)
        if (EventoPosible(G, Motivo)) Ronda.push_back(EventoDeGrabado(G, AVentana));
      return true;
    });
    // A nonzero Fin makes the platform stop at that question.
    if (FGrabacion->Datos().Fin) FPlataforma.TerminarEnPregunta(FGrabacion->Datos().Fin);
  } else {
    FPlataforma.EstablecerGrabacion([this](const TPlataforma::Ronda& Ronda) {
      const auto ALogico = [this](int X, int Y) { return FPlataforma.VentanaALogico(X, Y); };
      std::vector<TEventoGrabado> V;
      TEventoGrabado G;
      for (const SDL_Event& E : Ronda)
        if (GrabarEvento(E, ALogico, G)) V.push_back(G);
      FGrabacion->RondaEventos(V);
    });
  }
  FJuego.Grabacion = FGrabacion.get();
}

// Reads FJuego.Mundo.Semilla, so while recording it must run after the world's seed is set. A
// replay loads the recorded configuration instead and makes it read-only.
void TF_Principal::PrepararGrabacion() {
  if (!FGrabacion) return;
  auto& c = FJuego.FicheroConfiguracion;
  if (Repitiendo()) {
    // The recorded settings (keys of the functions, cheats, timer) and never a write.
    c.CargarTexto(FGrabacion->Datos().Configuracion);
    c.SoloLectura = true;
    return;
  }
  TRepeticion& R = FGrabacion->Datos();
  R.Semilla = FJuego.Mundo.Semilla;
  c.Texto(R.Configuracion);
  R.Fases = Catalogo(FJuego.Carpetas);
}

// Ends the run when SiguientePasada reports no more passes. A pass with zero lag does nothing. Lag
// while the game timer is stopped is recorded as a deviation.
void TF_Principal::PasadaGrabada() {
  uint32_t Lag = 0;
  if (!FGrabacion->SiguientePasada(Lag)) {
    FPlataforma.Terminar();
    return;
  }
  if (!Lag) return;
  if (!FSDLTimer.Iniciado()) {
    FGrabacion->MarcarDesvio("its timer ran where the game's is stopped", false);
    FPlataforma.Terminar();
    return;
  }
  if (!FPlataforma.Headless()) {
    // In a window the replay keeps the recorded pace; more than a second behind, it stops catching up.
    const uint32_t Ahora = SDL_GetTicks();
    const auto Retraso = static_cast<int32_t>(Ahora - FRelojRepeticion);
    // FRelojRepeticion is when this pass is due; it moves on by Lag each pass. When it is 0 or a
    // second behind, it restarts at now. Example: due at 5000, now 5010, Lag 16 gives due 5016 and
    // a 6 ms wait. Now 6200 gives due 6200 and no wait.
    FRelojRepeticion = FRelojRepeticion && Retraso < 1000 ? FRelojRepeticion + Lag : Ahora;
    const auto Espera = static_cast<int32_t>(FRelojRepeticion - Ahora);
    if (Espera > 0) SDL_Delay(static_cast<uint32_t>(Espera));
  }
  // The game timer then runs with the recorded lag.
  DX2TimerTimer(static_cast<int32_t>(Lag));
}

const std::string& TF_Principal::LineaHuella(uint32_t Tick) {
  // Static, so there is a string to pass when no sound engine exists.
  static const std::string SinMusica;
  const auto* s = FJuego.MotorSonido.get();
  return FTrazaHuellas.Componer(FJuego.Mundo, FJuego.EstadoJuego, FJuego.Demo, Tick, s ? s->MusicaSonando() : SinMusica);
}

void TF_Principal::ComprobarTickGrabado() {
  const uint32_t Tick = FPlataforma.TicksPresentados();
  // The print line is given as a callback, composed for the same tick that is checked. A mismatch
  // ends the run.
  const bool Igual = FGrabacion->ComprobarTick(Tick, [&]() -> const std::string& { return LineaHuella(Tick); });
  if (!Igual) FPlataforma.Terminar();
}

void TF_Principal::CerrarGrabacion() {
  if (FGrabacion) FGrabacion->Cerrar(LineaHuella(FPlataforma.TicksPresentados()));
}

// Gives the exit code. A replay fails when no digest was checked or it deviated, unless the
// deviation is the end of a recording that was cut off. A recording fails only when its final
// write fails.
int TF_Principal::TerminarGrabacion() {
  if (!FGrabacion) return 0;
  if (Repitiendo()) {
    const std::string& Desvio = FGrabacion->Desvio();
    if (FGrabacion->SinComprobar()) {
      // Its digests were all that could tell this replay plays the recorded game.
      const std::string Texto = "The replay ended without reaching any of its digests: it was not the recorded game" +
                                (Desvio.empty() ? std::string() : " (" + Desvio + ")") + ".";
      std::fprintf(stderr, "%s\n", Texto.c_str());
      LogLine(Texto, true);
      return 1;
    }
    if (Desvio.empty()) return 0;
    if (FGrabacion->Agotada() && !FGrabacion->Datos().Completa) {
      std::fprintf(stderr, "The replay ends here: the recorded run was cut off at this point.\n");
      return 0;
    }
    const std::string Texto = "The replay went another way than the recorded run: " + Desvio + ".";
    std::fprintf(stderr, "%s\n", Texto.c_str());
    LogLine(Texto, true);
    return 1;
  }
  std::string Error;
  if (FGrabacion->Escribir(true, FPlataforma.PreguntaFin(), Error)) return 0;
  std::fprintf(stderr, "%s\n", Error.c_str());
  LogLine(Error, true);
  return 1;
}
