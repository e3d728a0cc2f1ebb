/*
 * Runs the program's main window from start-up to exit. The constructor picks the folders and
 * points the frame timer at the platform's clock. Ejecutar opens any replay and the platform, then
 * calls FormCreate, which runs the start-up phases in a fixed order: video and the splash, the
 * seed, the program folder, input and sound, the window and dialogs, and finally the flow, demo,
 * trace and timer. The main loop then runs either a network session pass or a pass of window
 * events and timer idle work, recorded or replayed, until FSalir is set. FormClose tears
 * everything down once, guarded by Cerrando, and the destructor repeats the late releases for
 * exits that never reach it.
 */
#include "shell/principal.h"

#include <SDL_image.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>

#include "engine/fichero_seguro.h"
#include "web/pagina_web.h"
#include "engine/texto_utf8.h"
#include "actors/jugador.h"
#include "engine/lista_graficos.h"
#include "engine/log.h"
#include "engine/sonido_engine.h"
#include "input/teclas.h"

namespace fs = std::filesystem;

namespace {

// Base names of the files of Carpeta ending in Extension (compared without case), sorted.
std::vector<std::string> ListarFicheros(const std::string& Carpeta, const std::string& Extension) {
  std::vector<std::string> r;
  std::error_code ec;
  // Any error from opening or advancing the iterator ends the loop quietly, so a missing folder
  // gives an empty list instead of an exception.
  for (fs::directory_iterator it(Carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    // Only the name's tail is lowercased before comparing, so Extension must be passed in
    // lowercase, as every call here does. For example, with ".ttf", "Verdana.TTF" gives "Verdana".
    // An is_regular_file error counts as not a file.
    if (n.size() >= Extension.size() &&
        Minusculas(n.substr(n.size() - Extension.size())) == Extension && it->is_regular_file(ec))
      r.push_back(n.substr(0, n.size() - Extension.size()));
  }
  // Sorting removes the dependence on directory order, so CrearVentana's fallback font, the first
  // entry, is the same on every run.
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

// Without explicit folders, the portable layout rooted at the program folder is used.
// CarpetaPrograma is then read back from that object so that every later path comes from one
// source.
TF_Principal::TF_Principal(const TOpcionesJuego& Opciones) : FOpciones(Opciones) {
  FJuego.Carpetas = Opciones.Carpetas ? *Opciones.Carpetas : TCarpetas::Portatil(Opciones.CarpetaPrograma);
  FJuego.CarpetaPrograma = FJuego.Carpetas.Programa();
  // Headless runs tick on the platform's simulated clock.
  FSDLTimer.EstablecerReloj([this] { return FPlataforma.Reloj(); }, [this](uint32_t ms) { FPlataforma.Dormir(ms); });
}

// Releases follow dependencies: dialogs before the layer they use, the layer before the platform
// disconnects, and the frame before SDL quits. The world's pointer to the sound engine is cleared
// before the engine is destroyed. SDL is shut down only if FormCreate got video started.
TF_Principal::~TF_Principal() {
  FDialogos.reset();
  FCapa.reset();
  FPlataforma.Desconectar();
  FSDLDraw.Finalize();
  FJuego.Mundo.MotorSonido = nullptr;
  FJuego.MotorSonido.reset();
  if (FSdlIniciado) {
    IMG_Quit();
    SDL_Quit();
  }
}

// Returns false, which Ejecutar turns into exit code 1, when video, the splash, the window or the
// trace cannot start.
bool TF_Principal::FormCreate() {
  FJuego.GraficosCargados = false;
  Cerrando = false;
  // The splash needs the video system before the rest of SDL starts.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Cannot start video: %s\n", SDL_GetError());
    return false;
  }
  FSdlIniciado = true;
  if (!MostrarInicio()) return false;
  Sembrar();
  // The order matters. AbrirCarpetaPrograma opens the configuration and prepares the recording,
  // and IniciarEntradaYSonido needs both, since it asks Repitiendo and reads FicheroConfiguracion.
  AbrirCarpetaPrograma();
  IniciarEntradaYSonido();
  // The main window and what draws in it.
  if (!CrearVentana() || !PrepararPartidas()) return false;
  // The splash goes only once the main window exists.
  FInicio.reset();
  PuedoCerrar = false;
  // A replay takes its bot count from the recording, overriding both the game and the options. A
  // recording stores the count actually in use.
  if (Repitiendo())
    FJuego.Bots = FOpciones.Bots = FGrabacion->Datos().Bots;
  else if (FGrabacion)
    FGrabacion->Datos().Bots = FJuego.Bots;
  return true;
}

// Reads the logo name from its own TConfiguracion because FJuego.FicheroConfiguracion is not
// opened until AbrirCarpetaPrograma. The name comes from [Graficos] Logo, with Logo.bmp as the
// default.
bool TF_Principal::MostrarInicio() {
  const std::string& dir = FJuego.CarpetaPrograma;
  TConfiguracion inicio;
  inicio.Abrir(FJuego.Carpetas.FicheroConfiguracion());
  FInicio = std::make_unique<TF_Inicio>();
  std::string error;
  if (FInicio->Crear(dir, inicio.LeerTexto("Graficos", "Logo", "Logo.bmp"), error)) return true;
  // A failure is reported three ways: on stderr, in a message box unless headless, and in the log.
  std::fprintf(stderr, "%s\n", error.c_str());
  if (!FPlataforma.Headless()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tarvella Online", error.c_str(), nullptr);
  LogLine(error, true);
  return false;
}

void TF_Principal::Sembrar() {
  // A seed given in the options makes runs repeatable; otherwise the steady clock's count,
  // truncated to 32 bits, is used.
  FJuego.Mundo.Semilla = FOpciones.Semilla
                       ? *FOpciones.Semilla
                       : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  FJuego.Mundo.Azar.seed(FJuego.Mundo.Semilla);
  FJuego.Bots = FOpciones.Bots;
  FJuego.EstiloBots = FOpciones.EstiloBots;
  // This is drawn right after seeding, so the same seed always gives the same starting
  // TiempoJugado.
  FJuego.Mundo.Tiempos.TiempoJugado = FJuego.Mundo.Aleatorio(20, 50019);
  FJuego.Mundo.Estadisticas.RegaloForzado = -1;
}

void TF_Principal::AbrirCarpetaPrograma() {
  // A folder that cannot be created is only logged; start-up goes on.
  if (std::string error; !FJuego.Carpetas.Crear(error)) LogLine("ERROR creating folder " + error);
  // Saves cut off by a kill leave their temporary files behind: they go now.
  for (const std::string& c : {FJuego.Carpetas.Configuracion(), FJuego.Carpetas.Perfiles(), FJuego.Carpetas.Datos(),
                               FJuego.Carpetas.Repeticiones(), FJuego.Carpetas.Capturas()})
    if (const size_t n = BorrarTemporalesViejos(c)) LogLine("removed " + std::to_string(n) + " unfinished saves from " + c);
  // The dialog layer takes its font from Fonts, and the message dialog is made, with the window.
  FJuego.FicheroConfiguracion.Abrir(FJuego.Carpetas.FicheroConfiguracion());
  // This must come after the configuration is opened and before IniciarEntradaYSonido, which asks
  // FGrabacion whether it is replaying.
  PrepararGrabacion();
  FLenguaje = std::make_unique<TLenguaje>(fs::path(FJuego.CarpetaPrograma), fs::path(FJuego.Carpetas.Lenguajes()));
  CargarListaPaises();
  CargarListaIdiomas();
  // The language list must be loaded first so that IdiomaActual reflects the saved or system
  // choice.
  FLenguaje->CargarLenguaje(FLenguaje->IdiomaActual());
}

void TF_Principal::IniciarEntradaYSonido() {
  const std::string& dir = FJuego.CarpetaPrograma;
  // A failure here is only logged, because video already started in FormCreate and the game can
  // run without these subsystems.
  if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC |
                        SDL_INIT_GAMECONTROLLER) != 0)
    LogLine(std::string("ERROR starting SDL : ") + SDL_GetError());
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  FTeclado.VigilarEventos();
  // The player's pad mappings sit beside the configuration.
  FMandos = std::make_unique<TMandos>(fs::path(FJuego.Carpetas.Configuracion()));
  FDXInput = std::make_unique<TEntrada>(FTeclado, *FMandos);
  FDXInput->AsignarTeclasPrincipales();
  // While replaying, the main input reads from the recording instead of the live devices.
  if (Repitiendo()) FDXInput->PonerFuente(FGrabacion->FuentePrincipal());
  FJuego.Teclado = &FTeclado;
  FJuego.Mandos = FMandos.get();
  // This runs after FGrabacion is set up, because a recording may replace the profile list.
  CargarListaPerfiles();
  const auto& ini = FJuego.FicheroConfiguracion;
  // Both flags default to 1 (on) when missing. LeerConfiguracion, a few lines below, then copies
  // the configuration object's values over them.
  FJuego.MotorSonido = std::make_unique<TVLMSonidoEngine>(ini.LeerEntero("Volumen", "SonidosOn", 1) != 0,
                                                          ini.LeerEntero("Volumen", "MusicaOn", 1) != 0, 100, 15,
                                                          nullptr, nullptr, FPlataforma.Headless());
  FJuego.PrestarMotores();
  // Whether the music still plays comes from outside the game: a recording keeps it, and
  // a network session agrees on it.
  FJuego.MotorSonido->MusicaSigue = [this](bool Sonando) {
    // The network session's answer replaces the local one. With a recording, the value then passes
    // through Respuesta, which decides the result.
    if (FJuego.Red) Sonando = FJuego.Red->MusicaSigue();
    return FGrabacion ? FGrabacion->Respuesta(Sonando) != 0 : Sonando;
  };
  // Headless sound written to a file follows the simulated clock, tick for tick.
  if (FJuego.MotorSonido->Acompasado()) {
    // Each step of the simulated clock advances the sound engine by the same milliseconds. The
    // null check covers ticks after FormClose has reset the engine.
    FPlataforma.AlMoverReloj([this](uint32_t Ms) {
      if (FJuego.MotorSonido) FJuego.MotorSonido->AvanzarReloj(Ms);
    });
    LogLine("sound paced by the simulated clock");
  }
  LeerConfiguracion();
  CrearClienteWeb();
  FJuego.MotorSonido->CargarMusicasFicheroIni(dir + "Musica/Musicas.ini", dir + "Musica/");
  FJuego.MotorSonido->CargarSonidosFicheroIni(dir + "Sonidos/Sonidos.ini", dir + "Sonidos/");
  FJuego.Mundo.NombreFase.clear();
  // Priority is set to -5 for high priority and 0 otherwise. The return value is ignored, so a
  // refused raise leaves the priority as it was.
  setpriority(PRIO_PROCESS, 0, AltaPrioridad ? -5 : 0);
}

bool TF_Principal::PrepararPartidas() {
  FFlujo = std::make_unique<TFlujoPartida>(*this);
  FDemo = std::make_unique<TDemo>(*this);
  FPantallas = std::make_unique<TPantallasFin>(*this, FFlujo->Resultados());
  FPantallas->AbrirRecordsWeb = [this] { AbrirPaginaWeb(PaginaRecords); };
  FDemo->MostrarTabla = [this] { FPantallas->MostrarTabla(TPantallasFin::TOrigen::Atraccion); };
  // A trace is opened only when a path was given. Extra adds the pause flag and the scoreboard's
  // state to each record.
  if (!FOpciones.Traza.empty()) {
    FTraza = std::make_unique<TTraza>();
    FTraza->Extra = [this](TJsonTraza& j) {
      j.Booleano("paused", FPausa);
      FPantallas->Trazar(j);
    };
    std::string error;
    // A trace that cannot be opened stops start-up, with the reason on stderr and in the log.
    if (!FTraza->Abrir(FOpciones.Traza, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      LogLine(error, true);
      return false;
    }
  }
  if (FJuego.FicheroConfiguracion.PantallaCompleta && !FPlataforma.Headless()) SDL_ShowCursor(SDL_DISABLE);
  FJuego.Chat.VerChatMapa = true;
  FJuego.EstadoJuego = 0;
  // Each timer tick runs DX2TimerTimer with the tick's lag count.
  FSDLTimer.SetOnTimer([this](TSDL2Timer&, int32_t lag) { DX2TimerTimer(lag); });
  FSDLTimer.Loaded();
  return true;
}

bool TF_Principal::CrearVentana() {
  FSDLDraw.EstablecerAvisoError([this](const std::string& t) {
    LogLine(t, true);
    std::fprintf(stderr, "%s\n", t.c_str());
    if (!FPlataforma.Headless()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tarvella Online", t.c_str(), nullptr);
  });
  // Headless runs force SDL's software renderer; the empty string lets SDL choose.
  const std::string driver = FPlataforma.Headless() ? "software" : "";
  if (!FSDLDraw.CrearVentana("Tarvella Online", TPlataforma::AnchoLogico, TPlataforma::AltoLogico,
                             SDL_WINDOW_RESIZABLE, driver))
    return false;
  if (!FPlataforma.Conectar(FSDLDraw.SDLPantalla())) return false;
  FCapa = std::make_unique<TCapaDialogos>(FPlataforma);
  // The game's TrueType font also serves the dialogs; any font of Fonts will do.
  std::string fuente = FJuego.CarpetaPrograma + "Fonts/verdana.ttf";
  std::error_code ec;
  // Without verdana.ttf, the first .ttf by sorted name is used. With no fonts at all, the empty
  // path is passed on to Iniciar.
  if (!fs::exists(fuente, ec)) {
    auto otras = ListarFicheros(FJuego.CarpetaPrograma + "Fonts", ".ttf");
    fuente = otras.empty() ? "" : FJuego.CarpetaPrograma + "Fonts/" + otras.front() + ".ttf";
  }
  FCapa->Iniciar(fuente);
  FDialogos = std::make_unique<TDialogos>(FPlataforma, *FCapa);
  FDialogos->VTransparentes = FJuego.FicheroConfiguracion.VTransparentes;
  // Asks SDL every time, so a cursor hidden elsewhere, as in fullscreen, is always seen.
  FDialogos->PunteroOculto = [] { return SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE; };
  // Headless games of bots and the demo run unattended: no dialog may wait for a key.
  FDialogos->Desatendido = [this] { return FPlataforma.Headless() && (FJuego.Bots > 0 || FJuego.Demo); };
  // A fatal error stops the timer, lets the window close without the question, and ends the main
  // loop.
  FDialogos->AlErrorFatal = [this] {
    FSDLTimer.SetEnabled(false);
    PuedoCerrar = true;
    FSalir = true;
  };
  FDialogos->AlCerrarMensaje = [this] {
    // The press that closed the dialog must not act again in the menu.
    const auto boton1 = TEstadosEntrada::De({EstBoton1});
    FJuego.EstadosAntes = boton1;
    if (FDXInput) FDXInput->EstablecerEstados(boton1);
  };
  // The chat box overlay draws only while the chat is visible and EstadoJuego is 4.
  FCapa->AgregarSuperpuesto({[this] { return FJuego.ChatVisible && FJuego.EstadoJuego == 4; },
                             [this] { DibujarCajaChat(); }});
  FPlataforma.EstablecerAntesDePresentar([this] {
    FCapa->DibujarSuperpuestos();
    if (FTraza) {
      static const std::string sinMusica;
      const auto* s = FJuego.MotorSonido.get();
      // The tick written is presented + 1, which is the frame about to be shown. The static empty
      // string keeps a valid reference when there is no sound engine.
      FTraza->Escribir(FJuego.Mundo, FJuego.EstadoJuego, FJuego.Demo, FPlataforma.TicksPresentados() + 1, s ? s->MusicaSonando() : sinMusica);
    }
  });

  auto& chat = FJuego.Chat;
  chat.Sonar = [this](const std::string& s) {
    if (FJuego.MotorSonido) FJuego.MotorSonido->ReproducirSonido(s);
  };
  chat.NombreEnPuesto = [this](int puesto) -> std::optional<std::string> {
    // Only slots 1 to 8 are looked up. The range is checked before indexing, and an empty slot
    // gives no name.
    if (puesto < 1 || puesto > 8 || !FJuego.Mundo.Jugadores[static_cast<size_t>(puesto)]) return std::nullopt;
    return FJuego.Mundo.Jugadores[static_cast<size_t>(puesto)]->Nombre;
  };
  chat.BuscarJugador = [this](const std::string& nombre) -> std::optional<std::string> {
    for (const TJugador* j : FJuego.Mundo.ListaJugadores)
      if (Mayusculas(j->Nombre) == Mayusculas(nombre)) return j->Nombre;
    return std::nullopt;
  };
  chat.TextoSinJugador = [this] { return FLenguaje->Texto("m37"); };
  chat.AlEnviar = [this](const std::string& Hablante, const std::string& Texto, const std::string& Para) {
    // Without a network game, sending does nothing here.
    if (!FRed) return;
    // A private line goes only to the computer of that player (not at all when it is this one).
    std::optional<uint8_t> Equipo;
    if (!Para.empty()) {
      for (const TJugador* j : FJuego.Mundo.ListaJugadores)
        if (Mayusculas(j->Nombre) == Mayusculas(Para)) Equipo = static_cast<uint8_t>(j->Equipo);
      // An unknown name, or a player on this computer, sends nothing.
      if (!Equipo || *Equipo == FRed->Sesion().Yo()) return;
    }
    // An empty Equipo, meaning no private target, sends the line to everyone.
    FRed->Sesion().EnviarChat(Hablante, Texto, Equipo);
  };
  chat.Avisar = [this](const std::string& t) {
    // The previous timer state is restored instead of simply re-enabling the timer, so calls made
    // while the timer is already stopped leave it stopped.
    const bool antes = FSDLTimer.Enabled();
    FSDLTimer.SetEnabled(false);
    FDialogos->MostrarMensaje(t, "", FLenguaje->Texto("b1"), "");
    FSDLTimer.SetEnabled(antes);
  };
  return true;
}

bool TF_Principal::LeerConfiguracion() {
  auto& c = FJuego.FicheroConfiguracion;
  // The world is adjusted and the timer reconfigured even when reading fails; only the return
  // value reports the failure.
  const bool ok = c.LeerConfiguracion();
  FJuego.AjustarMundo();
  FSDLTimer.SetInterval(c.Intervalo);
  FSDLTimer.SetEnergySaver(true);
  AltaPrioridad = c.AltaPrioridad;
  if (auto* s = FJuego.MotorSonido.get()) {
    s->MusicaOn = c.MusicaOn;
    s->SonidosOn = c.SonidosOn;
    s->VolumenSonidos = static_cast<int16_t>(c.VolumenSonidos);
    s->VolumenMusica = static_cast<int16_t>(c.VolumenMusica);
    s->CambiarVolumenMusica(100);
  }
  return ok;
}

bool TF_Principal::GrabarConfiguracion() {
  auto& c = FJuego.FicheroConfiguracion;
  // The engine's live values are copied back first, since the options may have changed them after
  // loading.
  if (auto* s = FJuego.MotorSonido.get()) {
    c.MusicaOn = s->MusicaOn;
    c.SonidosOn = s->SonidosOn;
    c.VolumenSonidos = s->VolumenSonidos;
    c.VolumenMusica = s->VolumenMusica;
  }
  c.AltaPrioridad = AltaPrioridad;
  // The language is saved in lowercase, or as "Español" when no language object exists yet.
  c.Idioma = Minusculas(FLenguaje ? FLenguaje->IdiomaActual() : "Español");
  return c.GrabarConfiguracion();
}

void TF_Principal::CargarListaPaises() {
  FJuego.ListaPaises.clear();
  // Base names of the .gif files in Paises, lowercased.
  for (auto& n : ListarFicheros(FJuego.CarpetaPrograma + "Paises", ".gif")) FJuego.ListaPaises.push_back(Minusculas(n));
}

void TF_Principal::CargarListaIdiomas() {
  std::string idioma = FJuego.FicheroConfiguracion.LeerTexto("Configuracion", "Idioma", "");
  // On first start, the list is loaded with "Español" so IdiomaDelSistema can match the
  // environment's language. The list is then loaded again with the chosen language.
  if (idioma.empty()) {
    // A first start speaks the system's language when there is a file for it.
    FLenguaje->CargarListaIdiomas("Español");
    idioma = FLenguaje->IdiomaDelSistema([](const char* n) { return std::getenv(n); });
  }
  FLenguaje->CargarListaIdiomas(idioma);
}

void TF_Principal::CargarListaPerfiles() {
  FJuego.ListaPerfiles.clear();
  for (auto& n : ListarFicheros(FJuego.Carpetas.Perfiles(), ".ini")) {
    // A name with a line break would inject keys into the configuration when chosen.
    if (!NombreFicheroSimple(n)) {
      LogLine("Profiles: skipped a file whose name holds control characters");
      continue;
    }
    // Profile names are stored in uppercase, so the lookup below uppercases the saved name too.
    FJuego.ListaPerfiles.push_back(Mayusculas(n));
  }
  // A recording supplies the profile list, so a replay sees the same profiles as its recording.
  if (FGrabacion) FJuego.ListaPerfiles = FGrabacion->Perfiles(std::move(FJuego.ListaPerfiles));
  const std::string nombre = Mayusculas(FJuego.FicheroConfiguracion.LeerTexto("Perfil", "Nombre", ""));
  const auto it = std::find(FJuego.ListaPerfiles.begin(), FJuego.ListaPerfiles.end(), nombre);
  // A saved name that is missing, or an empty list, selects index 0.
  FJuego.IndicePerfil = it == FJuego.ListaPerfiles.end() ? 0 : static_cast<int16_t>(it - FJuego.ListaPerfiles.begin());
}

bool TF_Principal::FormCloseQuery() {
  if (!PuedoCerrar) {
    const bool antes = FSDLTimer.Enabled();
    FSDLTimer.SetEnabled(false);
    // Only answer 1, button b3, allows closing. The timer is paused while the question shows and
    // then restored.
    PuedoCerrar = FDialogos->MostrarMensaje(FLenguaje->Texto("m24"), FLenguaje->Texto("b3"), "",
                                            FLenguaje->Texto("b4")) == 1;
    FSDLTimer.SetEnabled(antes);
  }
  return PuedoCerrar;
}

void TF_Principal::FormClose() {
  // A second call does nothing, so closes from the loop, from events and from Terminado cannot
  // tear down twice.
  if (Cerrando) return;
  Cerrando = true;
  // The recording is closed first, while the game's last state still exists to be digested.
  CerrarGrabacion();
  FPlataforma.CapturaFinal();
  FSDLTimer.SetEnabled(false);
  // A black frame is presented, but only if the renderer still exists.
  if (TSDLPantalla* p = Pantalla(); p && p->Renderer) {
    SDL_SetRenderTarget(p->Renderer, FPlataforma.Lienzo());
    SDL_SetRenderDrawColor(p->Renderer, 0, 0, 0, 255);
    SDL_RenderClear(p->Renderer);
    FPlataforma.Presentar();
  }
  if (FJuego.MotorSonido) FJuego.MotorSonido->DetenerMusica(500);
  // With true, every pending screenshot is reported now, in the log only.
  RevisarCapturas(true);
  // Closing during a demo keeps what was there before it.
  if (FDemo) FDemo->Devolver();
  SalirSesion();
  GrabarConfiguracion();
  CerrarClienteWeb();
  FJuego.ListaPaises.clear();
  FJuego.ListaPerfiles.clear();
  FJuego.ListaFases.clear();
  if (FFlujo) FFlujo->LiberarMapa();
  if (FTraza) FTraza->Cerrar();
  // Sprites first: they borrow the graphics; fonts before their engine.
  FJuego.CursorMenu = FJuego.SpriteMarcoChat = nullptr;
  FJuego.Mundo.MotorSprites = nullptr;
  FJuego.MotorSprites.reset();
  if (FJuego.MotorFuentes) {
    FJuego.MotorFuentes->EliminarFontTexto(FJuego.FuenteTexto10);
    FJuego.MotorFuentes->EliminarFontTexto(FJuego.FuenteTexto20);
    for (auto* f : {&FJuego.FuenteLetras, &FJuego.FuenteNumerosPeques, &FJuego.FuenteNumerosGrandes, &FJuego.FuenteContinue})
      FJuego.MotorFuentes->EliminarFontGrafico(*f);
  }
  FJuego.MotorFuentes.reset();
  FJuego.GraficosFase.reset();
  FJuego.GraficosEnemigos.reset();
  FJuego.GraficosJuego.reset();
  FDialogos.reset();
  FCapa.reset();
  FPlataforma.Desconectar();
  FSDLDraw.Finalize();
  FJuego.MotorSonido.reset();
  FJuego.PrestarMotores();
  LogLine("closed", false);
  VLMLog().SaveLog("LOG");
  // This ends Ejecutar's loop.
  FSalir = true;
}

void TF_Principal::PresentarVacio() {
  // Does nothing without a window or renderer.
  TSDLPantalla* p = Pantalla();
  if (!p || !p->Renderer) return;
  SDL_SetRenderTarget(p->Renderer, FPlataforma.Lienzo());
  SDL_SetRenderDrawColor(p->Renderer, 0, 0, 0, 255);
  SDL_RenderClear(p->Renderer);
  FPlataforma.Presentar();
}

void TF_Principal::EsperarTick() {
  // The interval is at least 1. Headless runs only advance the simulated clock and never sleep.
  const uint32_t intervalo = std::max<uint32_t>(FSDLTimer.Interval(), 1);
  if (FPlataforma.Headless()) {
    FPlataforma.AvanzarReloj(intervalo);
    return;
  }
  const uint32_t ahora = SDL_GetTicks();
  // The first frame of a sequence, or one far behind, starts counting again from now.
  if (ahora - FTickPaso > 4 * intervalo) FTickPaso = ahora - intervalo;
  const uint32_t debido = FTickPaso + intervalo;
  if (static_cast<int32_t>(debido - ahora) > 0) SDL_Delay(debido - ahora);
  FTickPaso = debido;
}

void TF_Principal::ReiniciarTemporizador() {
  // Restarts only a timer that has already been started.
  if (FSDLTimer.Iniciado()) FSDLTimer.StartTimer();
}

void TF_Principal::ProcesarMensajes() {
  FPlataforma.ProcesarEventos([this](const SDL_Event& e) { ManejarEvento(e); });
}

void TF_Principal::Mensaje(const std::string& Texto) {
  const bool antes = FSDLTimer.Enabled();
  FSDLTimer.SetEnabled(false);
  FDialogos->MostrarMensaje(Texto, "", FLenguaje->Texto("b1"), "");
  FSDLTimer.SetEnabled(antes);
}

void TF_Principal::ManejarEvento(const SDL_Event& E) {
  if (Cerrando) return;  // closing: a second close request is refused, keys are ignored
  // The demo sees events first; one it takes, such as input that interrupts it, goes no further.
  if (FDemo && FDemo->Evento(E)) return;
  if (FCapa) FCapa->ProcesarEvento(E);
  if (E.type == SDL_KEYDOWN && FDXInput) {
    FormKeyDown(VKDeEvento(E.key.keysym), E.key.keysym.mod);
    // Keys that type no text still reach the character handler.
    switch (E.key.keysym.sym) {
      case SDLK_RETURN:
      // Enter with Alt held does not send code 13.
      case SDLK_KP_ENTER: if (!(E.key.keysym.mod & KMOD_ALT)) FormKeyPress(13); break;
      case SDLK_BACKSPACE: FormKeyPress(8); break;
      case SDLK_ESCAPE: FormKeyPress(27); break;
      default: break;
    }
  } else if (E.type == SDL_TEXTINPUT && FDXInput) {
    // Each byte is forwarded separately, so a multi-byte UTF-8 character arrives as several calls.
    for (const char* c = E.text.text; *c; ++c) FormKeyPress(*c);
  }
  if (E.type == SDL_QUIT || (E.type == SDL_WINDOWEVENT && E.window.event == SDL_WINDOWEVENT_CLOSE)) {
    // Both the quit event and the window's close button go through the exit question.
    if (FormCloseQuery()) FormClose();
  }
}

// Exit code 2 means the replay, platform or session could not start, and 1 means start-up failed.
// Otherwise FCodigoSalida is returned if it is nonzero, else the recording's result.
int TF_Principal::Ejecutar() {
  std::string error;
  // A replay that cannot be played is refused before anything starts.
  if (!AbrirRepeticion(error) || !FPlataforma.Preparar(FOpciones.Plataforma, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  ConectarGrabacion();
  VLMLog().EstablecerCarpeta(FJuego.Carpetas.Logs());
  if (!FJuego.Carpetas.EsPortatil())
    LogLine("Your files go to " + FJuego.Carpetas.Configuracion() + " and " + FJuego.Carpetas.Datos());
  const auto inicio = std::chrono::steady_clock::now();
  if (!FormCreate()) return 1;
  if (!AbrirSesionDeOpciones()) return 2;
  bool primerFrame = true;
  while (!FSalir) {
    // When the platform has finished, the window closes without asking.
    if (FPlataforma.Terminado()) {
      PuedoCerrar = true;  // the run is over: no question
      FormClose();
      break;
    }
    // A network pass skips the local event, timer and first-frame steps below.
    if (FRed) {
      // A session runs its ticks in lockstep with the other computers.
      PasadaSesion();
      ActualizarPublicacion();
      if (AlTerminarPasada && !Cerrando) AlTerminarPasada(*this);
      continue;
    }
    // A session that just ended leaves the list.
    if (FPublicacion) ActualizarPublicacion();
    ProcesarMensajes();
    if (FSalir || Cerrando) break;
    const uint32_t antes = FPlataforma.TicksPresentados();
    // Headless, the simulated clock moves one interval before the idle work, so the timer sees
    // time pass.
    if (FPlataforma.Headless()) FPlataforma.AvanzarReloj(std::max<uint32_t>(FSDLTimer.Interval(), 1));
    if (Repitiendo()) {
      PasadaGrabada();
    } else {
      if (FGrabacion) FGrabacion->ComenzarPasada();
      TSDL2Timer::EjecutarIdle();
      if (FGrabacion) FGrabacion->TerminarPasada();
    }
    if (FPlataforma.TicksPresentados() == antes) {
      // Nothing drew this pass (the timer is stopped or early): a headless run still
      // counts the pass, a real one yields the processor. A replay does as its recording did.
      if (Repitiendo() ? FGrabacion->Datos().SinVentana : FPlataforma.Headless())
        FPlataforma.Presentar();
      else if (!FSDLTimer.Iniciado())
        SDL_Delay(5);
    }
    // The time to the first presented frame is logged only once.
    if (primerFrame && FPlataforma.TicksPresentados() > 0) {
      primerFrame = false;
      const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
      LogLine("first frame presented " + std::to_string(ms.count() / 1000.0) + " ms after start");
    }
    if (AlTerminarPasada && !Cerrando) AlTerminarPasada(*this);
  }
  // A loop ended by FSalir without FormClose, such as after a fatal dialog error, still closes
  // here.
  if (!Cerrando) FormClose();
  const int Codigo = TerminarGrabacion();
  return FCodigoSalida ? FCodigoSalida : Codigo;
}
