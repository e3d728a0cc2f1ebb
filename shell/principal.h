#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bots/bot.h"
#include "interface/capa_dialogos.h"
#include "web/cuenta_web.h"
#include "shell/partida/demo.h"
#include "interface/dialogos.h"
#include "input/entrada.h"
#include "shell/partida/flujo_partida.h"
#include "shell/partida/pantallas_fin.h"
#include "shell/partida/ventana_partida.h"
#include "replay/grabacion.h"
#include "shell/carpetas.h"
#include "shell/inicio.h"
#include "shell/juego.h"
#include "interface/lenguaje.h"
#include "input/mandos.h"
#include "interface/dialogo_online.h"
#include "interface/opciones.h"
#include "engine/capturas_diferidas.h"
#include "engine/plataforma.h"
#include "web/record.h"
#include "web/sesiones_web.h"
#include "engine/sdl2_frame.h"
#include "engine/sdl2_timer.h"
#include "input/teclado.h"
#include "replay/traza.h"
#include "net/sesion.h"
#include "shell/partida/red_partida.h"

struct TOpcionesJuego {
  TOpcionesPlataforma Plataforma;
  std::optional<uint32_t> Semilla;
  std::string CarpetaPrograma;  // ends with '/'
  // The folders decided at start; unset, everything stays in CarpetaPrograma.
  std::optional<TCarpetas> Carpetas;
  std::string Traza;            // --trace FILE; empty for none
  // --bots N: N bots play slots 1..N of every new game, and the first one starts at once.
  // Headless, the program closes when that game ends.
  int32_t Bots = 0;
  TEstiloBot EstiloBots = TEstiloBot::Prudente;  // --bot-style
  std::string Grabar;           // --record FILE
  std::string Repetir;          // --replay FILE
  // Network play: --host [PORT] makes a session, --join HOST[:PORT] joins one; the server
  // starts the game when --computers N computers are in.
  std::optional<uint16_t> Anfitrion;
  std::string UnirseA;
  int32_t Equipos = 1;
  // --realtime: a headless session keeps the pace of a real one (ticks of the timer's length).
  bool TiempoReal = false;
};

// What the session list publishes of this computer's session.
struct TResumenSesion {
  bool Activa = false;     // a session exists on this computer
  bool Servidor = false;   // this computer is its server
  uint16_t Puerto = 0;
  std::string Fase;        // identifier of the stage being played (empty in the lobby)
  int Nivel = 0;           // stage index + 1 (0 in the lobby)
  int Equipos = 0;         // computers in the session
  std::vector<std::string> Jugadores;
  bool EnJuego = false;    // the game has started: joining is closed
};

// The main window: start-up, the loop that drives the frame timer, and closing.
class TF_Principal : public TVentanaPartida {
 public:
  explicit TF_Principal(const TOpcionesJuego& Opciones);
  ~TF_Principal() override;

  // Runs the whole program; the process exit code.
  int Ejecutar();

  bool FormCreate();
  bool LeerConfiguracion();
  bool GrabarConfiguracion();
  void CargarListaPaises();
  void CargarListaIdiomas();
  void CargarListaPerfiles();
  // The exit question; true when the window may close.
  bool FormCloseQuery();
  void FormClose();
  void DX2TimerTimer(int32_t MoveCount);

  // Game states.
  void PasoCargarGraficos();
  void PasoPrepararMenu();
  void PasoMenu();
  void PasoSiguienteFase();
  void PasoJugar(int32_t MoveCount);
  // The options dialog, modal with the timer stopped by the caller.
  TF_Opciones::TResultado MostrarOpciones();

  // Keys, joystick and typed codes.
  void FormKeyDown(uint16_t Key, uint16_t Shift);
  void FormKeyPress(char Key);
  void LeerMandos(int32_t MoveCount);
  std::string SiguientePerfilLibre(const std::string& Actual);
  void PonerPantallaCompleta(bool Activa);
  // F12: reads the frame; the picture is encoded and written off the game thread.
  bool CapturarPantalla();
  // Reports the screenshots whose time has come (a fixed number of ticks after the key, so a
  // replay reports them where its recording did); Todas at closing, in the log only.
  void RevisarCapturas(bool Todas = false);
  void PreguntarAbandonar();
  void CambiarJugadorVisto(bool Siguiente) {}
  std::string TextoAyuda() const;
  // "PAUSE" over the frozen picture, presented.
  void DibujarPausa();

  // Online (web_principal.cpp).
  void CrearClienteWeb();
  // At close: waits a little for uploads on their way, then abandons them.
  void CerrarClienteWeb();
  // Uploads a player's record: the stage flow fills the player's and the stage's fields,
  // the language, IndiC and the cheat flag come from here.
  bool SubirRecord(TRecord Record) override;
  // Opens a page of the web site (PaginaRecords, PaginaRegistro).
  void AbrirPaginaWeb(const std::string& Pagina);

  // The menu's online entries (online_principal.cpp): log in with the profile's account,
  // then choose a session to join, or create one and announce it.
  void MenuUnirseOnline();
  void MenuCrearOnline();
  // The version a session announces and looks for: only equal ones play together.
  static std::string VersionSesionOnline();

  // Network play (sesion_principal.cpp). CREAR ONLINE: this computer becomes the server
  // of a new session on Puerto; false with the reason when the port cannot be opened.
  bool CrearSesion(uint16_t Puerto, std::string& Error);
  // UNIRSE ONLINE: joins the session at "host" or "host:port"; the answer comes later.
  bool UnirseSesion(const std::string& Direccion, std::string& Error);
  TResumenSesion ResumenSesion() const;
  void SalirSesion();
  // The frame counters' network figures: the input delay and the round trip.
  std::string TextoRed() const override;

  // Equipo >= 0: a code typed on that computer of the session, for its players.
  void ComprobarCodigo(int Equipo = -1);
  bool EnPausa() const { return FPausa; }
  TEntrada& DXInput() { return *FDXInput; }

  TJuego& Juego() override { return FJuego; }
  TLenguaje& Lenguaje() { return *FLenguaje; }
  TDialogos& Dialogos() { return *FDialogos; }
  TPlataforma& Plataforma() { return FPlataforma; }
  TSDL2Timer& SDLTimer() { return FSDLTimer; }
  TSDLPantalla* Pantalla() const { return FSDLDraw.SDLPantalla(); }
  TFlujoPartida& Flujo() { return *FFlujo; }
  TDemo& Demo() { return *FDemo; }
  // Input came during the demo: the stage transition stops so the menu can come back.
  bool DemoInterrumpida() const override { return FDemo && FDemo->Interrumpida(); }
  // Clears the 640 x 480 canvas; hands pending window events to their handlers (a
  // step that runs many frames itself, the stage transition, keeps the window alive).
  void LimpiarLienzo() override;
  void ProcesarMensajes() override;
  // The message dialog with the single button b1, the timer stopped while it shows.
  void Mensaje(const std::string& Texto) override;
  // The rest of what the stage flow, the scoreboard and the demo see of the window.
  bool SeCierra() const override { return Cerrando; }
  const TEstadosEntrada& EstadosEntrada() const override { return FDXInput->Estados(); }
  bool MensajeVisible() const override { return FDialogos->MensajeVisible(); }
  std::string Texto(const std::string& Clave) override { return FLenguaje->Texto(Clave); }
  void Presentar() override { FPlataforma.Presentar(); }
  bool Dibuja() const override { return FPlataforma.Dibuja(); }
  void Dormir(uint32_t Milisegundos) override { FPlataforma.Dormir(Milisegundos); }
  void EsperarTick() override;
  void ReiniciarTemporizador() override;
  bool Terminado() const override { return FPlataforma.Terminado(); }
  int32_t FrameRate() const override { return FRed ? FFpsRed : FSDLTimer.FrameRate(); }
  void VolverAlMenu() override { PasoPrepararMenu(); }
  void TerminarPartida(bool Completa) override { FPantallas->TerminarPartida(Completa); }
  TPantallasFin& Pantallas() { return *FPantallas; }
  // Called after every pass of the main loop (tests and tools watch the game through it).
  std::function<void(TF_Principal&)> AlTerminarPasada;
  bool PuedoCerrar = false;
  bool Cerrando = false;
  bool AltaPrioridad = false;

 private:
  // Recording and replaying a run (grabacion_principal.cpp).
  bool AbrirRepeticion(std::string& Error);
  void ConectarGrabacion();
  void PrepararGrabacion();
  void PasadaGrabada();
  void ComprobarTickGrabado();
  // The game as the digests see it at Tick.
  const std::string& LineaHuella(uint32_t Tick);
  // As the game closes: the digest of its last state is kept or compared.
  void CerrarGrabacion();
  int TerminarGrabacion();
  bool Repitiendo() const { return FGrabacion && FGrabacion->Reproduciendo(); }
  static std::vector<std::pair<std::string, std::string>> Catalogo(const TCarpetas& Carpetas);

  // The session: its ajustes, one pass of the main loop while there is one, its start,
  // the commands of a tick, what it tells, and computers that leave.
  TSesion::TAjustes AjustesSesion() const;
  bool AbrirSesionDeOpciones();
  void AtenderRedAlProcesar();
  void PasadaSesion();
  void EmpezarPartidaSesion();
  void TickSesion();
  void AplicarComandos();
  void AvisosSesion();
  void QuitarEquipo(uint8_t Equipo, TMotivo Motivo);
  void TerminarSesion();
  std::string NombreEquipo(uint8_t Equipo) const;
  void AvisoRed(const std::string& Texto);

  // The online dialogs' world and the login before a session (online_principal.cpp).
  struct TConexionOnline {
    bool Seguir = false;                     // false: the player cancelled
    std::optional<TCredencialesWeb> Cuenta;  // none: the service could not be reached
  };
  TEntornoOnline EntornoOnline();
  TConexionOnline ConectarseOnline(const char* Espera);
  void UnirseOnline(const std::string& Direccion);
  void CrearOnline(const std::optional<TCredencialesWeb>& Cuenta);
  // The UDP port of a session made here, and of an address typed without one (Puerto).
  uint16_t PuertoSesion() const;
  TAnuncioSesion AnuncioSesion(const TResumenSesion& Resumen, const std::string& Cuenta) const;
  // The announcement of the session this computer serves: refreshed every pass, withdrawn
  // when the session ends or another computer takes over.
  void ActualizarPublicacion();
  // m38 or m39, once.
  void AvisoPublicacion(const char* Clave);

  // Start-up, in its phases: the splash, the random seed, the program folder (configuration,
  // recording, language), input and sound, and the flow, demo, trace and timer.
  bool MostrarInicio();
  void Sembrar();
  void AbrirCarpetaPrograma();
  void IniciarEntradaYSonido();
  bool PrepararPartidas();
  bool CrearVentana();
  void ManejarEvento(const SDL_Event& E);
  void PresentarVacio();
  void DibujarCajaChat();
  void EscribirMenu();
  void MoverPuntero(int DX, int DY);
  void PulsarPuntero(uint8_t Boton, bool Abajo);

  TOpcionesJuego FOpciones;
  TJuego FJuego;
  TPlataforma FPlataforma;
  TSDL2Frame FSDLDraw;
  TSDL2Timer FSDLTimer;
  TCapturasDiferidas FCapturas;
  uint32_t FTickPaso = 0;  // when EsperarTick last let a frame go (real clock)
  std::unique_ptr<TCapaDialogos> FCapa;
  std::unique_ptr<TDialogos> FDialogos;
  std::unique_ptr<TLenguaje> FLenguaje;
  std::unique_ptr<TF_Inicio> FInicio;
  std::unique_ptr<TCuentaWeb> FCuentaWeb;
  std::unique_ptr<TServicioSesiones> FServicioSesiones;
  std::unique_ptr<TPublicacionSesion> FPublicacion;
  bool FAvisoPublicacion = false;  // m38 or m39 already said
  bool FSalir = false;
  bool FPartidaDeBotsEmpezada = false;  // --bots: the game it starts by itself has begun
  bool FSdlIniciado = false;
  bool FPausa = false;
  bool FFocoChat = false;
  float VelRaton = 0;
  SDL_Point FPuntero{320, 240};
  TTeclado FTeclado;
  std::unique_ptr<TMandos> FMandos;
  std::unique_ptr<TEntrada> FDXInput;
  std::unique_ptr<TFlujoPartida> FFlujo;
  std::unique_ptr<TDemo> FDemo;
  std::unique_ptr<TPantallasFin> FPantallas;
  std::unique_ptr<TTraza> FTraza;
  std::unique_ptr<TGrabacion> FGrabacion;
  TTraza FTrazaHuellas;
  uint32_t FRelojRepeticion = 0;
  std::unique_ptr<TRedPartida> FRed;
  bool FPartidaRedEmpezada = false;
  int64_t FMuestraTick = -1;  // the session tick whose input was last sampled
  std::chrono::steady_clock::time_point FInicioRed;   // the pace's origin (moves on after a stall)
  std::chrono::steady_clock::time_point FComienzoRed;  // when the game started
  std::chrono::steady_clock::time_point FSegundoRed;
  uint32_t FTicksSegundo = 0;
  int32_t FFpsRed = 0;
  int FCodigoSalida = 0;
  uint64_t FSumaRetardo = 0, FTicksRetardo = 0;
  int FMaxRetardo = 0;  // a session that could not be joined, or went another way
};
