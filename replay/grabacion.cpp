/*
 * Records or replays what makes one run of the game unpredictable: the lag of each tick, the main
 * and per-slot input states, the window events of each round, profile lists, answers from outside
 * the game, and digests of a trace line. Grabar and Reproducir build the object in one of the two
 * modes, with FR holding the TRepeticion. When recording, each hook appends to FR and Escribir
 * saves it. When playing, the same hooks hand back the recorded values in the same order. A
 * shortage or digest mismatch is noted once by MarcarDesvio. The game must call the hooks in the
 * order they were recorded, or values reach the wrong call. The free functions convert SDL events
 * to the recorded form and back, checking a recorded event before it becomes an SDL event.
 */
#include "replay/grabacion.h"

#include <cstring>

#include "engine/fichero_seguro.h"
#include "engine/log.h"
#include "engine/texto_utf8.h"

namespace {
// A run being recorded writes its file every this many timer ticks (about ten seconds).
constexpr uint64_t PasadasEntreEscrituras = 600;
}  // namespace

// Plays the recorded states of one input: a player's slot, or the main window's.
class TGrabacion::TFuente : public TFuenteEntrada {
 public:
  // Plays one input from recorded sequences. Each Leer takes the next states and, when there is a
  // joystick sequence, the next joystick value too, so the two sequences advance in step.
  // LeerJoystick returns the value cached by the last Leer. FG is held by reference and must
  // outlive the source.
  TFuente(TGrabacion& G, TSecuencia& Estados, TSecuencia* Joystick, std::string Nombre)
      : FG(G), FEstados(Estados), FJoystick(Joystick), FNombre(std::move(Nombre)) {}
  TEstadosEntrada Leer() override {
    uint64_t N = 0;
    // On a shortage the deviation is marked, and N stays 0, so the game sees no input.
    if (!FEstados.Siguiente(N)) FG.MarcarDesvio("it ran out of " + FNombre);
    FUltimoJoystick = 0;
    if (FJoystick && !FJoystick->Siguiente(FUltimoJoystick)) FG.MarcarDesvio("it ran out of " + FNombre);
    return EstadosDeNumero(N);
  }
  TEstadosEntrada LeerJoystick() override { return EstadosDeNumero(FUltimoJoystick); }

 private:
  TGrabacion& FG;
  TSecuencia& FEstados;
  TSecuencia* FJoystick;
  std::string FNombre;
  uint64_t FUltimoJoystick = 0;
};

// With an empty Fichero, Escribir writes nothing and reports success.
std::unique_ptr<TGrabacion> TGrabacion::Grabar(const std::string& Fichero, TRepeticion Inicio) {
  std::unique_ptr<TGrabacion> G(new TGrabacion());
  G->FFichero = Fichero;
  G->FR = std::move(Inicio);
  return G;
}

std::unique_ptr<TGrabacion> TGrabacion::Reproducir(TRepeticion R) {
  std::unique_ptr<TGrabacion> G(new TGrabacion());
  G->FReproduciendo = true;
  G->FR = std::move(R);
  return G;
}

// Only the first reason is kept, so later failures caused by the first one do not hide it; digest
// mismatches pass false for Agotada.
void TGrabacion::MarcarDesvio(const std::string& Motivo, bool Agotada) {
  if (!FDesvio.empty()) return;
  FDesvio = Motivo;
  FAgotada = Agotada;
}

void TGrabacion::TerminarPasada() {
  if (!Grabando()) return;
  // The lag is appended on every tick while recording; a periodic write happens every 600 ticks
  // with a nonzero lag.
  FR.Pasadas.Anadir(FLagPasada);
  if (FLagPasada && ++FPasadasSinEscribir >= PasadasEntreEscrituras) {
    FPasadasSinEscribir = 0;
    std::string Error;
    // A periodic write saves the run as unfinished with Fin 0; a write error here is ignored.
    Escribir(false, 0, Error);
  }
}

bool TGrabacion::SiguientePasada(uint32_t& Lag) {
  uint64_t N = 0;
  if (!FR.Pasadas.Siguiente(N)) {
    MarcarDesvio("it ran out of the ticks");
    return false;
  }
  Lag = static_cast<uint32_t>(N);
  return true;
}

// When recording, each event is stamped with the current round, and Llamadas counts the rounds;
// once FLleno is set, nothing more is recorded. When playing, Eventos is replaced by the recorded
// events stamped with this round. This relies on events being stored in round order: if rounds 0
// and 2 had events, round 1 returns an empty list.
bool TGrabacion::RondaEventos(std::vector<TEventoGrabado>& Eventos) {
  if (!FReproduciendo) {
    if (FLleno) return true;
    for (auto& E : Eventos) {
      E.Llamada = FRonda;
      FR.Eventos.push_back(E);
    }
    FR.Llamadas = ++FRonda;
    return true;
  }
  Eventos.clear();
  // More rounds than were recorded marks a deviation and returns false.
  if (FRonda >= FR.Llamadas) {
    MarcarDesvio("it ran out of the window events");
    return false;
  }
  while (FSiguienteEvento < FR.Eventos.size() && FR.Eventos[FSiguienteEvento].Llamada == FRonda)
    Eventos.push_back(FR.Eventos[FSiguienteEvento++]);
  ++FRonda;
  return true;
}

void TGrabacion::EntradaPrincipal(const TEntrada& Entrada) {
  if (!Grabando()) return;
  // The main states and the joystick states are appended together on each update, so TFuente reads
  // them back in pairs.
  FR.Principal.Anadir(NumeroDeEstados(Entrada.Estados()));
  FR.PrincipalJoystick.Anadir(NumeroDeEstados(Entrada.EstadosJoystick()));
}

std::unique_ptr<TFuenteEntrada> TGrabacion::FuentePrincipal() {
  return std::make_unique<TFuente>(*this, FR.Principal, &FR.PrincipalJoystick, "the main input");
}

void TGrabacion::JugadorCreado(int Puesto, bool& InvertirDireccion, TEntrada* Controles) {
  // The direction flag goes through Respuesta before the slot is checked, so even a rejected slot
  // uses up one answer and keeps the answers in step.
  InvertirDireccion = Respuesta(InvertirDireccion ? 1 : 0) != 0;
  if (Puesto < 1 || Puesto > 8 || !Controles) return;
  // Slots 1 to 8 map to the indices 0 to 7 of Puestos.
  TSecuencia& S = FR.Puestos[static_cast<size_t>(Puesto - 1)];
  if (FReproduciendo) {
    Controles->PonerFuente(std::make_unique<TFuente>(*this, S, nullptr, "the input of slot " + std::to_string(Puesto)));
  } else {
    // The callback holds this and S by reference, so it must not outlive the TGrabacion; it
    // appends only while Grabando.
    Controles->AlActualizar = [this, &S](const TEntrada& E) {
      if (Grabando()) S.Anadir(NumeroDeEstados(E.Estados()));
    };
  }
}

// When playing, the recorded list replaces the real one; if the lists run out, the real list is
// returned after the deviation is marked.
std::vector<std::string> TGrabacion::Perfiles(std::vector<std::string> Real) {
  if (!FReproduciendo) {
    if (Grabando()) FR.Perfiles.push_back(Real);
    return Real;
  }
  if (FSiguientePerfiles >= FR.Perfiles.size()) {
    MarcarDesvio("it ran out of the profile lists");
    return Real;
  }
  return FR.Perfiles[FSiguientePerfiles++];
}

uint32_t TGrabacion::Respuesta(uint32_t Real) {
  if (!FReproduciendo) {
    if (Grabando()) FR.Respuestas.Anadir(Real);
    return Real;
  }
  uint64_t N = Real;
  // On a shortage N keeps Real, so the game goes on with the live value.
  if (!FR.Respuestas.Siguiente(N)) MarcarDesvio("it ran out of the answers from outside the game");
  return static_cast<uint32_t>(N);
}

namespace {
uint32_t Huella(const std::string& Linea) {
  // The standard 32-bit FNV-1a offset basis and prime.
  uint32_t H = 2166136261u;  // FNV-1a
  for (unsigned char C : Linea) H = (H ^ C) * 16777619u;
  return H;
}
}  // namespace

bool TGrabacion::ComprobarTick(uint32_t Tick, const std::function<const std::string&()>& LineaTraza) {
  // Only one call in 256 is checked, the 256th being the first; the trace line is built only for
  // those calls, through LineaTraza.
  if (++FTicks % 256) return true;
  const uint32_t H = Huella(LineaTraza());
  if (!FReproduciendo) {
    if (Grabando()) FR.Huellas.Anadir(H);
    return true;
  }
  uint64_t Grabada = 0;
  // A recording with no digests left is not a mismatch: the run may have been cut off.
  if (!FR.Huellas.Siguiente(Grabada)) return true;
  // FComprobadas counts the digests actually compared, the final one included.
  ++FComprobadas;
  if (Grabada == H) return true;
  MarcarDesvio("the game differs from it at frame " + std::to_string(Tick), false);
  return false;
}

void TGrabacion::Cerrar(const std::string& LineaTraza) {
  const uint32_t H = Huella(LineaTraza);
  if (!FReproduciendo) {
    if (Grabando()) {
      FR.ConHuellaFinal = true;
      FR.HuellaFinal = H;
    }
    return;
  }
  // A run cut off (a crash, a kill) is played to the cut: only one recorded to its end is
  // held to its last digest.
  if (!FR.Completa || !FDesvio.empty()) return;
  // Digests still unread mean that playback ended before the recorded run did.
  if (!FR.Huellas.Agotada()) {
    MarcarDesvio("it ended before the recorded run did", false);
  } else if (FR.ConHuellaFinal) {
    ++FComprobadas;
    if (FR.HuellaFinal != H) MarcarDesvio("the game differs from it as it closes", false);
  }
}

bool TGrabacion::Escribir(bool Completa, uint64_t Fin, std::string& Error) {
  if (!Grabando() || FFichero.empty()) return true;
  FR.Completa = Completa;
  FR.Fin = Fin;
  size_t Tam = 0;
  std::string Bytes = EscribirRepeticion(FR, &Tam);
  // The thresholds are 90 % of each maximum, in integer steps: a maximum of 1000 gives 900.
  // Setting FLleno stops RondaEventos from adding more events.
  if (Tam > MaxDatosRepeticion / 10 * 9 || FR.Eventos.size() > MaxEventosRepeticion / 10 * 9) {
    // Near the size a replay may have: what was recorded so far stays, as a run cut off here.
    FLleno = true;
    LogLine("The replay " + FFichero + " is full: the rest of the run is not recorded", true);
    FR.Completa = false;
    FR.Fin = 0;
    // The file is written again marked as cut off, so playback will not hold it to a final digest.
    Bytes = EscribirRepeticion(FR);
  }
  std::string Motivo;
  if (!EscribirFicheroAtomico(FFichero, Bytes, &Motivo)) {
    Error = "cannot write the replay " + FFichero + ": " + Motivo;
    return false;
  }
  return true;
}

uint64_t NumeroDeEstados(const TEstadosEntrada& E) {
  uint64_t N = 0;
  // Byte i fills bits 8i to 8i+7: the bytes {0x05, 0x01} give 0x105.
  for (size_t i = 0; i < E.Bytes().size(); ++i) N |= uint64_t{E.Bytes()[i]} << (8 * i);
  return N;
}

TEstadosEntrada EstadosDeNumero(uint64_t N) {
  TEstadosEntrada E;
  // Each set bit i of N below Capacidad includes state i; bits at or above Capacidad are dropped.
  for (int i = 0; i < TEstadosEntrada::Capacidad; ++i)
    if ((N >> i) & 1) E.Incluir(i);
  return E;
}

bool GrabarEvento(const SDL_Event& E, const std::function<SDL_Point(int, int)>& ALogico, TEventoGrabado& G) {
  G = {};
  switch (E.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      G.Tipo = E.type == SDL_KEYDOWN ? TEventoGrabado::TeclaAbajo : TEventoGrabado::TeclaArriba;
      G.A = E.key.keysym.scancode;
      G.B = E.key.keysym.sym;
      // The 16-bit modifiers take the low bits and the repeat flag takes bit 16; EventoDeGrabado
      // splits them back.
      G.C = E.key.keysym.mod | (E.key.repeat ? 0x10000 : 0);
      return true;
    case SDL_TEXTINPUT:
      G.Tipo = TEventoGrabado::Escrito;
      // strnlen stops at MaxTexto even without a terminator, so the stored text never exceeds
      // MaxTexto bytes.
      G.Texto.assign(E.text.text, strnlen(E.text.text, TEventoGrabado::MaxTexto));
      return true;
    case SDL_MOUSEMOTION: {
      // Pointer positions are stored in logical coordinates through ALogico, and turned back into
      // window coordinates on playback through AVentana.
      const SDL_Point P = ALogico(E.motion.x, E.motion.y);
      G.Tipo = TEventoGrabado::Movimiento;
      G.A = P.x;
      G.B = P.y;
      G.C = static_cast<int32_t>(E.motion.state);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_Point P = ALogico(E.button.x, E.button.y);
      G.Tipo = E.type == SDL_MOUSEBUTTONDOWN ? TEventoGrabado::BotonAbajo : TEventoGrabado::BotonArriba;
      G.A = P.x;
      G.B = P.y;
      // The button goes in the low byte and the click count in the next byte.
      G.C = E.button.button | (E.button.clicks << 8);
      return true;
    }
    case SDL_MOUSEWHEEL:
      G.Tipo = TEventoGrabado::Rueda;
      G.A = E.wheel.x;
      G.B = E.wheel.y;
      G.C = static_cast<int32_t>(E.wheel.direction);
      return true;
    case SDL_WINDOWEVENT:
      // What the window's size does is drawing only; focus and closing reach the game.
      switch (E.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_CLOSE:
          G.Tipo = TEventoGrabado::Ventana;
          G.A = E.window.event;
          return true;
        default:
          return false;
      }
    case SDL_QUIT:
      G.Tipo = TEventoGrabado::Salir;
      return true;
    default:
      return false;
  }
}

// Maps a 640x480 logical position into the rectangle D: with D at (10, 0) and size 1280x960, (320,
// 240) becomes (650, 480).
SDL_Point PuntoEnVentana(const SDL_Rect& D, int X, int Y) {
  // In 64 bits: a far-off position times a large window does not overflow.
  return SDL_Point{D.x + static_cast<int>(int64_t{X} * D.w / 640), D.y + static_cast<int>(int64_t{Y} * D.h / 480)};
}

bool EventoPosible(const TEventoGrabado& G, std::string& Motivo) {
  const auto Fallo = [&Motivo](const char* Que) {
    Motivo = Que;
    return false;
  };
  // A position must lie strictly between -MaxPosicionPuntero and MaxPosicionPuntero.
  const auto Posicion = [](int32_t V) { return V > -MaxPosicionPuntero && V < MaxPosicionPuntero; };
  switch (G.Tipo) {
    case TEventoGrabado::TeclaAbajo:
    case TEventoGrabado::TeclaArriba: {
      if (G.A < 0 || G.A >= SDL_NUM_SCANCODES) return Fallo("a key event with no such scancode");
      // A key is a character, or a scancode marked as a key.
      const bool Caracter = G.B >= 0 && G.B <= 0x10FFFF;
      // SDL's non-character keys are a scancode with SDLK_SCANCODE_MASK set, so the rest must be a
      // valid scancode.
      const bool DeScancode = (G.B & SDLK_SCANCODE_MASK) && (G.B & ~SDLK_SCANCODE_MASK) >= 0 &&
                              (G.B & ~SDLK_SCANCODE_MASK) < SDL_NUM_SCANCODES;
      if (!Caracter && !DeScancode) return Fallo("a key event with no such key");
      // Only the 16 modifier bits and the repeat bit at 16 may be set, which gives the mask
      // 0x1FFFF.
      if (G.C < 0 || (G.C & ~0x1FFFF)) return Fallo("a key event with modifiers SDL never sets");
      return true;
    }
    case TEventoGrabado::Escrito:
      if (G.Texto.empty() || G.Texto.size() > TEventoGrabado::MaxTexto || !EsUTF8(G.Texto) ||
          G.Texto.find('\0') != std::string::npos)
        return Fallo("a typed text SDL never gives");
      return true;
    case TEventoGrabado::Movimiento:
      if (!Posicion(G.A) || !Posicion(G.B)) return Fallo("a pointer far outside the window");
      // A pointer move may report only the 5 low button-state bits.
      if (G.C < 0 || (G.C & ~0x1F)) return Fallo("a pointer move with buttons SDL never reports");
      return true;
    case TEventoGrabado::BotonAbajo:
    case TEventoGrabado::BotonArriba:
      if (!Posicion(G.A) || !Posicion(G.B)) return Fallo("a click far outside the window");
      // A nonzero button in the low byte, clicks in the next byte, and nothing above them.
      if (G.C < 0 || (G.C & ~0xFFFF) || (G.C & 0xFF) == 0) return Fallo("a click of no such button");
      return true;
    case TEventoGrabado::Rueda:
      if (!Posicion(G.A) || !Posicion(G.B) || (G.C != SDL_MOUSEWHEEL_NORMAL && G.C != SDL_MOUSEWHEEL_FLIPPED))
        return Fallo("a wheel turn SDL never gives");
      return true;
    case TEventoGrabado::Ventana:
      switch (G.A) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_CLOSE: return true;
        default: return Fallo("a window event the game never records");
      }
    case TEventoGrabado::Salir:
      return true;
  }
  // Reached for a Tipo value that matches no case, which a replay file can hold.
  return Fallo("an event of no known kind");
}

SDL_Event EventoDeGrabado(const TEventoGrabado& G, const std::function<SDL_Point(int, int)>& AVentana) {
  SDL_Event E{};
  // What a replay hands out is checked first (EventoPosible); anything else arrives as
  // nothing at all rather than as a value SDL never makes.
  if (std::string Motivo; !EventoPosible(G, Motivo)) return E;
  switch (G.Tipo) {
    case TEventoGrabado::TeclaAbajo:
    case TEventoGrabado::TeclaArriba: {
      const bool Abajo = G.Tipo == TEventoGrabado::TeclaAbajo;
      E.type = Abajo ? SDL_KEYDOWN : SDL_KEYUP;
      E.key.state = Abajo ? SDL_PRESSED : SDL_RELEASED;
      E.key.repeat = (G.C & 0x10000) ? 1 : 0;
      E.key.keysym.scancode = static_cast<SDL_Scancode>(G.A);
      E.key.keysym.sym = G.B;
      E.key.keysym.mod = static_cast<uint16_t>(G.C & 0xFFFF);
      break;
    }
    case TEventoGrabado::Escrito:
      E.type = SDL_TEXTINPUT;
      // SDL_strlcpy truncates to the buffer and always ends the text with a terminator.
      SDL_strlcpy(E.text.text, G.Texto.c_str(), sizeof E.text.text);
      break;
    case TEventoGrabado::Movimiento: {
      const SDL_Point P = AVentana(G.A, G.B);
      E.type = SDL_MOUSEMOTION;
      E.motion.x = P.x;
      E.motion.y = P.y;
      E.motion.state = static_cast<uint32_t>(G.C);
      break;
    }
    case TEventoGrabado::BotonAbajo:
    case TEventoGrabado::BotonArriba: {
      const SDL_Point P = AVentana(G.A, G.B);
      const bool Abajo = G.Tipo == TEventoGrabado::BotonAbajo;
      E.type = Abajo ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      E.button.state = Abajo ? SDL_PRESSED : SDL_RELEASED;
      E.button.button = static_cast<uint8_t>(G.C & 0xFF);
      E.button.clicks = static_cast<uint8_t>((G.C >> 8) & 0xFF);
      E.button.x = P.x;
      E.button.y = P.y;
      break;
    }
    case TEventoGrabado::Rueda:
      E.type = SDL_MOUSEWHEEL;
      E.wheel.x = G.A;
      E.wheel.y = G.B;
      E.wheel.direction = static_cast<uint32_t>(G.C);
      break;
    case TEventoGrabado::Ventana:
      E.type = SDL_WINDOWEVENT;
      E.window.event = static_cast<uint8_t>(G.A);
      break;
    case TEventoGrabado::Salir:
      E.type = SDL_QUIT;
      break;
  }
  return E;
}
