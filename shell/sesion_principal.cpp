// The main window's side of a network session: making or joining it, running its ticks in
// lockstep, the commands of the input stream, and what the session tells the players.
#include <SDL_mixer.h>

#include <cstdio>
#include <functional>

#include "actors/jugador.h"
#include "engine/log.h"
#include "engine/md5.h"
#include "engine/texto_utf8.h"
#include "interface/perfil.h"
#include "shell/principal.h"
#include "shell/version.h"

namespace {

constexpr uint32_t CadaHuella = 256;

// Pieces of a message, one blank between them (the language files lose a leading blank).
std::string Unir(const std::string& A, const std::string& B) {
  if (A.empty() || B.empty() || A.back() == ' ' || B.front() == ' ' || B.front() == '.') return A + B;
  return A + " " + B;
}
template <typename... R>
std::string Unir(const std::string& A, const std::string& B, const R&... Resto) {
  return Unir(Unir(A, B), Resto...);
}

uint64_t Fnv(const std::string& Texto) {
  uint64_t H = 1469598103934665603ULL;
  for (unsigned char C : Texto) H = (H ^ C) * 1099511628211ULL;
  return H;
}

}  // namespace

TSesion::TAjustes TF_Principal::AjustesSesion() const {
  TSesion::TAjustes A;
  A.Version = VersionCompleta();
  A.Catalogo = Catalogo(FJuego.Carpetas);
  A.Bots = static_cast<uint8_t>(FOpciones.Bots);
  A.Semilla = FJuego.Mundo.Semilla;
  const uint32_t Ms = FSDLTimer.Interval();
  A.MsTick = static_cast<uint8_t>(Ms >= 1 && Ms <= 50 ? Ms : 15);
  A.Invulnerable = FJuego.FicheroConfiguracion.Invulnerable;
  A.EquiposParaEmpezar = FOpciones.Equipos;
  return A;
}

bool TF_Principal::CrearSesion(uint16_t Puerto, std::string& Error) {
  auto S = TSesion::Crear(Puerto, AjustesSesion(), Error);
  if (!S) return false;
  FRed = std::make_unique<TRedPartida>(std::move(S));
  FPartidaRedEmpezada = false;
  AtenderRedAlProcesar();
  LogLine("Session made on UDP port " + std::to_string(FRed->Sesion().Puerto()));
  return true;
}

bool TF_Principal::UnirseSesion(const std::string& Direccion, std::string& Error) {
  std::string Host = Direccion;
  uint16_t Puerto = static_cast<uint16_t>(FJuego.FicheroConfiguracion.Puerto > 0 ? FJuego.FicheroConfiguracion.Puerto : 6500);
  if (const size_t Dos = Direccion.rfind(':'); Dos != std::string::npos && Direccion.find(':') == Dos) {
    Host = Direccion.substr(0, Dos);
    const std::string P = Direccion.substr(Dos + 1);
    char* Fin = nullptr;
    const long N = std::strtol(P.c_str(), &Fin, 10);
    if (P.empty() || *Fin || N < 1 || N > 65535) {
      Error = "\"" + P + "\" is not a port number";
      return false;
    }
    Puerto = static_cast<uint16_t>(N);
  }
  if (Host.empty()) {
    Error = FLenguaje ? FLenguaje->Texto("m33") : "no address";
    return false;
  }
  auto S = TSesion::Unirse(Host, Puerto, AjustesSesion(), Error);
  if (!S) return false;
  FRed = std::make_unique<TRedPartida>(std::move(S));
  FPartidaRedEmpezada = false;
  AtenderRedAlProcesar();
  return true;
}

// Dialogs and the stage transition handle events while no tick runs: the session keeps
// answering the others then.
void TF_Principal::AtenderRedAlProcesar() {
  FPlataforma.EstablecerAlProcesar([this] {
    if (FRed) FRed->Sesion().Atender(0);
  });
}

bool TF_Principal::AbrirSesionDeOpciones() {
  std::string Error;
  bool Ok = true;
  if (FOpciones.Anfitrion) {
    const int Conf = FJuego.FicheroConfiguracion.Puerto;
    Ok = CrearSesion(*FOpciones.Anfitrion ? *FOpciones.Anfitrion : static_cast<uint16_t>(Conf > 0 && Conf <= 65535 ? Conf : 6500), Error);
  }
  else if (!FOpciones.UnirseA.empty()) Ok = UnirseSesion(FOpciones.UnirseA, Error);
  if (Ok) return true;
  std::fprintf(stderr, "%s\n", Error.c_str());
  LogLine(Error, true);
  return false;
}

TResumenSesion TF_Principal::ResumenSesion() const {
  TResumenSesion R;
  if (!FRed) return R;
  const TSesion& S = FRed->Sesion();
  R.Activa = S.Fase() != TSesion::TFase::Terminada;
  R.Servidor = S.Servidor();
  R.Puerto = S.Puerto();
  R.Equipos = S.NumEquipos();
  R.EnJuego = S.Fase() == TSesion::TFase::EnJuego;
  R.Fase = FJuego.Mundo.NombreFase;
  R.Nivel = FJuego.Mundo.IndiceFase + 1;
  for (const TJugador* J : FJuego.Mundo.ListaJugadores) R.Jugadores.push_back(J->Nombre);
  return R;
}

void TF_Principal::SalirSesion() {
  if (!FRed) return;
  if (FPartidaRedEmpezada) {
    // The session's figures, for the log (and the bench that reads a headless run's output).
    const TSesion& S = FRed->Sesion();
    const double Segundos =
        std::max(1e-3, std::chrono::duration<double>(std::chrono::steady_clock::now() - FInicioRed).count());
    char Linea[256];
    std::snprintf(Linea, sizeof Linea,
                  "figures: %u ticks in %.1f s, %.1f frames/s; input delay %d ticks (mean %.2f, max %d); "
                  "round trip %u ms; sent %.2f KB/s; packets dropped %llu",
                  S.Tick(), Segundos, S.Tick() / Segundos, S.Retardo(),
                  FTicksRetardo ? static_cast<double>(FSumaRetardo) / FTicksRetardo : 0.0, FMaxRetardo, S.IdaVuelta(),
                  S.BytesEnRed() / 1024.0 / Segundos, static_cast<unsigned long long>(S.Descartados()));
    LogLine(std::string("session ") + Linea);
    if (FPlataforma.Headless()) std::fprintf(stderr, "session: %s\n", Linea);
  }
  FRed->Sesion().Salir();
  FJuego.Red = nullptr;
  FRed.reset();
}

std::string TF_Principal::TextoRed() const {
  if (!FRed || FRed->Sesion().Fase() != TSesion::TFase::EnJuego) return "";
  return "NET: " + std::to_string(FRed->Sesion().Retardo()) + " " + std::to_string(FRed->Sesion().IdaVuelta()) + "MS";
}

std::string TF_Principal::NombreEquipo(uint8_t Equipo) const {
  for (const TJugador* J : FJuego.Mundo.ListaJugadores)
    if (J->Equipo == Equipo && !J->Bot) return J->Nombre;
  return std::to_string(Equipo + 1);
}

void TF_Principal::AvisoRed(const std::string& Texto) {
  FJuego.Chat.EscribirChat("CPU", Texto);
  LogLine(Texto);
  // An unattended run says when, so that a test can time how soon a silent computer is dropped.
  if (FPlataforma.Headless())
    std::fprintf(stderr, "session: at %.3f: %s\n",
                 std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(), Texto.c_str());
}

// One pass of the main loop with a session: serve the network, and run the next tick when
// every computer's input for it is here (and, in real time, when its moment has come).
void TF_Principal::PasadaSesion() {
  TSesion& S = FRed->Sesion();
  S.Atender(0);
  AvisosSesion();
  if (!FRed) return;
  if (S.Fase() == TSesion::TFase::Terminada) return TerminarSesion();
  if (S.Fase() != TSesion::TFase::EnJuego) {
    // The lobby: the server's player starts the game with Enter (or button 1) when the
    // computers it waits for are in; the others wait for it.
    const bool Antes = FDXInput->Estados().Contiene(EstBoton1);
    ProcesarMensajes();
    if (!FRed) return;
    FDXInput->Update();
    if (S.Servidor() && !Antes && FDXInput->Estados().Contiene(EstBoton1)) S.EmpezarYa();
    if (!FPlataforma.Headless()) {
      FDialogos->MostrarEspera(FLenguaje->Texto(S.Servidor() ? "m58" : "m53") + " (" + std::to_string(S.NumEquipos()) + ")");
      PresentarVacio();
    }
    S.Atender(5);
    return;
  }
  if (!FPartidaRedEmpezada) EmpezarPartidaSesion();
  const bool Pausado = !FPlataforma.Headless() || FOpciones.TiempoReal;
  if (Pausado) {
    const auto Debido = FInicioRed + std::chrono::milliseconds(static_cast<int64_t>(S.Tick()) * S.MsTick());
    const auto Ahora = std::chrono::steady_clock::now();
    // After a stall (a computer waited for), the game goes on at its pace, not faster.
    if (Ahora - Debido > std::chrono::milliseconds(200)) FInicioRed += Ahora - Debido;
    if (Ahora < Debido) {
      const auto Falta = std::chrono::duration_cast<std::chrono::milliseconds>(Debido - Ahora).count();
      S.Atender(static_cast<uint32_t>(std::clamp<int64_t>(Falta, 0, 5)));
      return;
    }
  }
  if (FMuestraTick != static_cast<int64_t>(S.Tick())) {
    FMuestraTick = S.Tick();
    S.EnviarLocal(FRed->Muestrear(Mix_PlayingMusic() != 0));
  }
  if (!S.TickListo()) {
    S.Atender(1);
    return;
  }
  TickSesion();
}

void TF_Principal::TickSesion() {
  TSesion& S = FRed->Sesion();
  ProcesarMensajes();
  for (const auto& [Equipo, Motivo] : S.BajasAhora()) QuitarEquipo(Equipo, Motivo);
  AplicarComandos();
  FRed->PrepararTick();
  if (!FPausa && !Cerrando) {
    const uint32_t Antes = FPlataforma.TicksPresentados();
    if (FGrabacion) FGrabacion->ComenzarPasada();
    DX2TimerTimer(S.MsTick());
    if (FGrabacion) FGrabacion->TerminarPasada();
    if (FPlataforma.TicksPresentados() == Antes && FPlataforma.Headless()) FPlataforma.Presentar();
  }
  std::optional<uint64_t> Huella;
  if (S.Tick() % CadaHuella == 0) {
    static const std::string SinMusica;
    const auto* Son = FJuego.MotorSonido.get();
    // By the session's tick: a computer that came from the menu presented other frames before.
    Huella = Fnv(FTrazaHuellas.Componer(FJuego.Mundo, FJuego.EstadoJuego, FJuego.Demo, S.Tick(),
                                         Son ? Son->MusicaSonando() : SinMusica));
  }
  S.TickHecho(Huella);
  // The delay is counted once it had time to follow the round trip.
  if (S.Tick() > 256) {
    FSumaRetardo += static_cast<uint64_t>(S.Retardo());
    ++FTicksRetardo;
    FMaxRetardo = std::max(FMaxRetardo, S.Retardo());
  }
  ++FTicksSegundo;
  const auto Ahora = std::chrono::steady_clock::now();
  if (Ahora - FSegundoRed >= std::chrono::seconds(1)) {
    FFpsRed = static_cast<int32_t>(FTicksSegundo);
    FTicksSegundo = 0;
    FSegundoRed = Ahora;
  }
}

// The game starts alike on every computer: the server's seed and settings, the bots of
// every computer in their slots, the server's stages.
void TF_Principal::EmpezarPartidaSesion() {
  const TSesion& S = FRed->Sesion();
  FPartidaRedEmpezada = true;
  FDialogos->OcultarEspera();
  // Every computer starts from the same place: graphics loaded, the menu about to be
  // prepared (which starts the game at once), the gift statistics of a new run.
  if (!FJuego.GraficosCargados) PasoCargarGraficos();
  FJuego.EstadoJuego = 1;
  FPartidaDeBotsEmpezada = false;
  FPausa = false;
  FJuego.Mundo.Estadisticas = {};
  FJuego.Mundo.Ajustes.PowerUp = false;
  FJuego.Mundo.Semilla = S.Semilla();
  FJuego.Mundo.Azar.seed(S.Semilla());
  FJuego.Mundo.Tiempos.TiempoJugado = FJuego.Mundo.Aleatorio(20, 50019);
  FJuego.Mundo.Estadisticas.RegaloForzado = -1;
  FJuego.FicheroConfiguracion.Invulnerable = S.Invulnerable();
  FJuego.AjustarMundo();
  FRed->RepartirBots();
  FJuego.Bots = FRed->TotalBots();
  FJuego.Red = FRed.get();
  if (FGrabacion && !Repitiendo()) {
    FGrabacion->Datos().Semilla = S.Semilla();
    FGrabacion->Datos().Bots = FJuego.Bots;
  }
  FInicioRed = FSegundoRed = std::chrono::steady_clock::now();
  FMuestraTick = -1;
}

void TF_Principal::AplicarComandos() {
  TSesion& S = FRed->Sesion();
  for (uint8_t E = 0; E < MaxEquipos; ++E) {
    const TEntradaTick* T = S.EntradaDe(E);
    if (!T) continue;
    for (const TComando& C : T->Comandos) {
      switch (C.Tipo) {
        case TComando::Unirse: {
          const auto i = static_cast<size_t>(C.Puesto);
          if (FJuego.Mundo.Jugadores[i] || FJuego.EstadoJuego != 4) break;
          FRed->Asignar(C.Puesto, E, C.Invertir);
          FJuego.NombrePendiente[i] = C.Texto;
          FJuego.EsperaPendiente[i] = 2600;
          break;
        }
        case TComando::Pausa:
          if (FJuego.EstadoJuego != 4) break;
          FPausa = !FPausa;
          if (FPausa && FJuego.MotorSonido) FJuego.MotorSonido->ReproducirSonido("PAUSE");
          break;
        case TComando::SaltarFase:
          if (FJuego.EstadoJuego == 4) FJuego.EstadoJuego = 3;
          break;
        case TComando::Codigo: {
          const std::string Antes = std::exchange(FJuego.Tecleado, C.Texto);
          ComprobarCodigo(E);
          FJuego.Tecleado = Antes;
          break;
        }
        case TComando::Abandonar: break;
      }
    }
  }
}

// Computer Equipo left the game at the tick before this one: its players leave.
void TF_Principal::QuitarEquipo(uint8_t Equipo, TMotivo Motivo) {
  const std::string Clave = Motivo == TMotivo::Expulsado ? "m42j" : Motivo == TMotivo::Salio ? "m42c" : "m42h";
  auto& Lista = FJuego.Mundo.ListaJugadores;
  for (TJugador* J : std::vector<TJugador*>(Lista)) {
    if (J->Equipo != Equipo) continue;
    AvisoRed(Unir(FLenguaje->Texto("m42a"), J->Nombre, FLenguaje->Texto(Clave)));
    FRed->Soltar(J->IndiceColor);
    J->Dead();
    std::erase(Lista, J);
  }
  for (int s = 1; s <= 8; ++s)
    if (FRed->Duenyo(s) == Equipo) {
      FRed->Asignar(s, 0xff, false);
      FRed->Soltar(s);
      FJuego.NombrePendiente[static_cast<size_t>(s)].clear();
    }
}

void TF_Principal::AvisosSesion() {
  TSesion& S = FRed->Sesion();
  for (const TSesion::TAviso& A : S.SacarAvisos()) {
    const std::string Equipo = Unir(FLenguaje->Texto("m42k"), NombreEquipo(A.Equipo));
    const auto T = [this](const char* Clave) { return FLenguaje->Texto(Clave); };
    switch (A.Tipo) {
      case TSesion::TAviso::Unido:
        // A joiner is told to wait for the server; everyone hears of the new computer.
        AvisoRed(A.Equipo == S.Yo() && !S.Servidor() ? T("m53") : Unir(Equipo, T("m42b")));
        break;
      case TSesion::TAviso::Salio: AvisoRed(Unir(Equipo, T("m42c"))); break;
      case TSesion::TAviso::Caido: AvisoRed(Unir(Equipo, T("m42h"))); break;
      case TSesion::TAviso::Expulsado: AvisoRed(Unir(Equipo, T("m42j"))); break;
      case TSesion::TAviso::NuevoServidor: AvisoRed(Unir(Equipo, T("m42d"))); break;
      case TSesion::TAviso::SomosServidor: AvisoRed(T("m47")); break;
      case TSesion::TAviso::SinFase:
        if (A.Equipo == S.Yo()) FCodigoSalida = 1;
        AvisoRed(A.Equipo == S.Yo() ? Unir(T("m52"), A.Texto) : Unir(T("m42k"), T("m45"), T("m42e"), A.Texto));
        break;
      case TSesion::TAviso::FaseAlterada:
        if (A.Equipo == S.Yo()) FCodigoSalida = 1;
        AvisoRed(Unir(A.Equipo == S.Yo() ? Equipo : Unir(T("m42k"), T("m45")), T("m42f"), A.Texto, T("m42g")));
        break;
      case TSesion::TAviso::SinConexion:
      case TSesion::TAviso::Rechazada:
        if (!FPartidaRedEmpezada) FCodigoSalida = 1;
        AvisoRed(T("m35"));
        break;
      case TSesion::TAviso::Cerrada: AvisoRed(T("m43")); break;
      case TSesion::TAviso::Perdida: AvisoRed(T("m44")); break;
      case TSesion::TAviso::Desincronizada:
        FCodigoSalida = 3;
        AvisoRed(T("m44") + " (the game went another way on another computer at tick " + std::to_string(S.Tick()) +
                 "; the replay of this computer is kept)");
        break;
    }
  }
  for (const TSesion::TChatRecibido& C : S.SacarChat()) FJuego.Chat.EscribirChat(C.Nombre, C.Texto);
}

// The session is over for this computer: an unattended run ends, a player is back at the menu.
void TF_Principal::TerminarSesion() {
  SalirSesion();
  FPausa = false;
  if (FPlataforma.Headless()) {
    FPlataforma.Terminar();
    return;
  }
  if (FJuego.EstadoJuego >= 2) FJuego.EstadoJuego = 1;
}
