/*
 * Preparar sets hints and signal handling before SDL starts, and Conectar then makes the 640 x 480
 * canvas and points the renderer at it. Each loop pass calls ProcessEventos, which runs the script
 * commands that are due (they push synthetic events) and then hands out either the live events
 * (recording them) or a replayed round. Presentar scales the canvas into the window with letterbox
 * bars and counts a tick, and the tick count can end the run. In headless runs, Reloj reads
 * FRelojSimulado, moved only by Dormir and AvanzarReloj. Signal handlers set the static atomic
 * FSenal, which Terminado checks.
 */
#include "engine/plataforma.h"

#include <SDL_image.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>

#include "engine/imagen_segura.h"
#include "engine/log.h"
#include "engine/texto_utf8.h"

bool TPlataforma::Preparar(const TOpcionesPlataforma& Opciones, std::string& Error) {
  FOpciones = Opciones;
  // SDL would turn these signals into a quit event, which asks the exit question; a signal
  // means stop now, so it ends the run (the close sequence still saves).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  FSenal = false;
  // A closed terminal (SIGHUP) ends the run the same orderly way.
  for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, [](int) { FSenal = true; });
  // Past a file-size limit a write fails (and is logged, the old file kept) instead of
  // the signal ending the game at once.
  std::signal(SIGXFSZ, SIG_IGN);
  if (FOpciones.Headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Sound sent to a file (SDL_AUDIODRIVER=disk) keeps the simulated clock's pace, not
    // the wall clock's: the mixer must not sleep between buffers.
    setenv("SDL_DISKAUDIODELAY", "0", 0);
    FRelojSimulado = 1;
  }
  if (!FOpciones.Guion.empty() && !FGuion.Cargar(FOpciones.Guion, Error)) return false;
  // A tick limit of 0 ends the run before any frame is presented.
  if (FOpciones.Ticks == 0) FTerminado = true;
  return true;
}

bool TPlataforma::Conectar(TSDLPantalla* Pantalla) {
  // Reconnecting first destroys the previous canvas.
  Desconectar();
  FPantalla = Pantalla;
  if (!FPantalla || !FPantalla->Renderer) return false;
  FPantalla->Dibujar = Dibuja();
  FLienzo = SDL_CreateTexture(FPantalla->Renderer, SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_TARGET, AnchoLogico, AltoLogico);
  if (!FLienzo) {
    LogLine(std::string("ERROR creating the canvas texture : ") + SDL_GetError());
    return false;
  }
  // Nearest sampling keeps the pixels sharp when the canvas is enlarged.
  SDL_SetTextureScaleMode(FLienzo, SDL_ScaleModeNearest);
  // The renderer is left drawing into the canvas, so everything the game draws lands there,
  // starting from black.
  SDL_SetRenderTarget(FPantalla->Renderer, FLienzo);
  SDL_SetRenderDrawColor(FPantalla->Renderer, 0, 0, 0, 255);
  SDL_RenderClear(FPantalla->Renderer);
  return true;
}

void TPlataforma::Desconectar() {
  if (FLienzo) {
    // The default target is restored before the texture is destroyed, so the renderer does not
    // keep a destroyed target.
    if (FPantalla && FPantalla->Renderer) SDL_SetRenderTarget(FPantalla->Renderer, nullptr);
    SDL_DestroyTexture(FLienzo);
    FLienzo = nullptr;
  }
  FPantalla = nullptr;
}

uint32_t TPlataforma::Reloj() const { return FOpciones.Headless ? FRelojSimulado : SDL_GetTicks(); }

void TPlataforma::AvanzarReloj(uint32_t ms) {
  FRelojSimulado += ms;
  if (FAlMoverReloj) FAlMoverReloj(FRelojSimulado);
}

void TPlataforma::Dormir(uint32_t ms) {
  if (FOpciones.Headless)
    AvanzarReloj(ms);
  else
    SDL_Delay(ms);
}

bool TPlataforma::Terminado() const {
  ++FPreguntas;
  // FFinForzado = 500 makes the 500th question answer yes. FPreguntaFin keeps the number of the
  // first yes, and a replay passes that number back in.
  const bool Si = FTerminado || FSenal || (FFinForzado && FPreguntas >= FFinForzado);
  if (Si && !FPreguntaFin) FPreguntaFin = FPreguntas;
  return Si;
}

void TPlataforma::Terminar() {
  // Only the first Terminar writes the final screenshot.
  if (!FTerminado) CapturaFinal();
  FTerminado = true;
}

void TPlataforma::Sellar(SDL_Event& E) const {
  if (FPantalla && FPantalla->Window) {
    const uint32_t id = SDL_GetWindowID(FPantalla->Window);
    switch (E.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: E.key.windowID = id; break;
      case SDL_TEXTINPUT: E.text.windowID = id; break;
      case SDL_MOUSEMOTION: E.motion.windowID = id; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: E.button.windowID = id; break;
      case SDL_MOUSEWHEEL: E.wheel.windowID = id; break;
      case SDL_WINDOWEVENT: E.window.windowID = id; break;
      default: break;
    }
  }
  // Every event, even one with no window, gets the platform clock's time, so headless and replayed
  // runs see the simulated time.
  E.common.timestamp = Reloj();
}

void TPlataforma::Empujar(SDL_Event E) {
  Sellar(E);
  SDL_PushEvent(&E);
}

void TPlataforma::EjecutarOrden(const TOrdenGuion& O) {
  SDL_Event e{};
  switch (O.Tipo) {
    case TOrdenGuion::TeclaAbajo:
    case TOrdenGuion::TeclaArriba: {
      const bool abajo = O.Tipo == TOrdenGuion::TeclaAbajo;
      uint16_t bit = 0;
      switch (O.Keycode) {
        case SDLK_LALT: bit = KMOD_LALT; break;
        case SDLK_RALT: bit = KMOD_RALT; break;
        case SDLK_LCTRL: bit = KMOD_LCTRL; break;
        case SDLK_RCTRL: bit = KMOD_RCTRL; break;
        case SDLK_LSHIFT: bit = KMOD_LSHIFT; break;
        case SDLK_RSHIFT: bit = KMOD_RSHIFT; break;
        default: break;
      }
      // Held modifiers are remembered: after LSHIFT down, a later 'a' down carries KMOD_LSHIFT
      // until LSHIFT up clears that bit.
      if (abajo) FModificadores |= bit; else FModificadores &= ~bit;
      e.type = abajo ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = abajo ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = O.Scancode;
      e.key.keysym.sym = O.Keycode;
      e.key.keysym.mod = FModificadores;
      Empujar(e);
      break;
    }
    case TOrdenGuion::Escribir: {
      // One event per character, so no event overflows SDL's text buffer.
      const std::string& t = O.Texto;
      for (size_t i = 0; i < t.size();) {
        // n is the byte length of one UTF-8 character, copied as a short string into the event.
        const size_t n = SiguienteCaracter(t, i) - i;
        e = {};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, t.substr(i, n).c_str(), sizeof e.text.text);
        Empujar(e);
        i += n;
      }
      break;
    }
    case TOrdenGuion::Click: {
      const SDL_Rect d = RectDestino();
      // Canvas point to window point. With a 1280x960 window, d is {0,0,1280,960}, so (320,240)
      // maps to (640,480).
      const int x = d.x + O.X * d.w / AnchoLogico, y = d.y + O.Y * d.h / AltoLogico;
      e.type = SDL_MOUSEMOTION;
      e.motion.x = x;
      e.motion.y = y;
      Empujar(e);
      // A mouse move comes first, then a press and release at the same spot, as a real click would
      // give.
      for (auto tipo : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        e = {};
        e.type = tipo;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = tipo == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        Empujar(e);
      }
      break;
    }
    case TOrdenGuion::Captura:
      if (!CapturarPNG(O.Texto))
        std::fprintf(stderr, "screenshot %s could not be written\n", O.Texto.c_str());
      break;
    case TOrdenGuion::Cerrar:
      // Cerrar acts like closing the window, so the game's own handler sees it; Salir ends the run
      // directly.
      e.type = SDL_QUIT;
      Empujar(e);
      break;
    case TOrdenGuion::Salir:
      Terminar();
      break;
  }
}

void TPlataforma::SeguirEvento(const SDL_Event& E) {
  if (E.type == SDL_KEYDOWN || E.type == SDL_KEYUP) {
    const auto s = E.key.keysym.scancode;
    // Scancode 0 and values out of range are ignored, which keeps the index inside FTeclas.
    if (s > 0 && s < SDL_NUM_SCANCODES) FTeclas[s] = E.type == SDL_KEYDOWN;
  } else if (E.type == SDL_WINDOWEVENT && E.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    FTeclas.fill(0);  // keys released elsewhere would stay held otherwise
  }
}

void TPlataforma::Entregar(SDL_Event& E, const Manejador& M) {
  Sellar(E);
  SeguirEvento(E);
  if (M) M(E);
}

void TPlataforma::ProcesarEventos(const Manejador& M) {
  if (FAlProcesar) FAlProcesar();
  // Script commands run before polling, so the events they push are handed out in this same round.
  for (const auto& o : FGuion.Pendientes(FTicks)) EjecutarOrden(o);
  SDL_Event e;
  if (FReproducir) {
    // During a replay the live events are drained and dropped; only a quit request is honoured.
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) Terminar();
    Ronda Eventos;
    if (!FReproducir(Eventos)) {
      Terminar();
      return;
    }
    // Entregar stamps and tracks the replayed events in the same way as scripted ones.
    for (SDL_Event& R : Eventos) Entregar(R, M);
    return;
  }
  Ronda Entregados;
  while (SDL_PollEvent(&e)) {
    SeguirEvento(e);
    if (FGrabar) Entregados.push_back(e);
    if (M) M(e);
  }
  // FGrabar is called even for an empty round, so a replay can match the rounds one by one.
  if (FGrabar) FGrabar(Entregados);
}

SDL_Rect TPlataforma::RectDestino() const {
  int w = AnchoLogico, h = AltoLogico;
  if (FPantalla && FPantalla->Renderer) {
    // The output size is read with the default target, and the game's target is then put back.
    SDL_Texture* t = SDL_GetRenderTarget(FPantalla->Renderer);
    SDL_SetRenderTarget(FPantalla->Renderer, nullptr);
    SDL_GetRendererOutputSize(FPantalla->Renderer, &w, &h);
    SDL_SetRenderTarget(FPantalla->Renderer, t);
  }
  if (w <= 0 || h <= 0) return {0, 0, AnchoLogico, AltoLogico};
  // Keep 4:3 with bars, at the largest size that fits.
  SDL_Rect r;
  // The 64-bit cross-multiplication compares the aspect ratios. For 1920x1080, 1920*480 >
  // 1080*640, so r = {240, 0, 1440, 1080}.
  if (static_cast<int64_t>(w) * AltoLogico > static_cast<int64_t>(h) * AnchoLogico) {
    r.h = h;
    r.w = h * AnchoLogico / AltoLogico;
  } else {
    r.w = w;
    r.h = w * AltoLogico / AnchoLogico;
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

SDL_Point TPlataforma::VentanaALogico(int X, int Y) const {
  const SDL_Rect d = RectDestino();
  if (d.w <= 0 || d.h <= 0) return {X, Y};
  // With the 1920x1080 example, window x = 240 maps to 0. Points in the bars give values below 0
  // or at or above 640.
  return {(X - d.x) * AnchoLogico / d.w, (Y - d.y) * AltoLogico / d.h};
}

void TPlataforma::Presentar() {
  // Overlays are drawn into the canvas before it is copied.
  if (FAntesDePresentar) FAntesDePresentar();
  if (FPantalla && FPantalla->Renderer && FLienzo && Dibuja()) {
    SDL_Renderer* r = FPantalla->Renderer;
    const SDL_Rect d = RectDestino();
    SDL_SetRenderTarget(r, nullptr);
    // The logical size is cleared so that d is measured in real window pixels.
    SDL_RenderSetLogicalSize(r, 0, 0);
    // The whole window, whatever size change the renderer has not caught up with yet.
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, FLienzo, nullptr, &d);
    SDL_RenderPresent(r);
    // The target goes back to the canvas for the next frame.
    SDL_SetRenderTarget(r, FLienzo);
  } else if (FPantalla && FPantalla->Renderer) {
    // Nothing is shown, but whatever was drawn is carried out now: batched commands
    // wait for a presentation that never comes and would pile up without bound.
    SDL_RenderFlush(FPantalla->Renderer);
  }
  // A tick counts even when nothing is drawn. With Ticks = N, the run ends after the Nth
  // presentation; -1 never ends it.
  ++FTicks;
  if (FAlPresentar) FAlPresentar(FTicks);
  if (FOpciones.Ticks >= 0 && FTicks >= FOpciones.Ticks) Terminar();
}

bool TPlataforma::CapturarPNG(const std::string& Fichero) {
  if (!FPantalla || !FPantalla->Renderer || !FLienzo) return false;
  SDL_Renderer* r = FPantalla->Renderer;
  SDL_Texture* antes = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, FLienzo);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, AnchoLogico, AltoLogico, 32, SDL_PIXELFORMAT_ARGB8888);
  // The pixels are read from the canvas, since it was just made the target.
  bool ok = s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (ok) {
    // The canvas has no meaningful alpha: write an opaque picture.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    for (int y = 0; y < s->h; ++y) {
      auto* fila = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      // Every pixel's alpha is forced to 0xFF.
      for (int x = 0; x < s->w; ++x) fila[x] |= 0xFF000000u;
    }
  }
  // SDL's error text is taken first as the reason, and GuardarImagen may replace it with its own.
  std::string motivo = SDL_GetError();
  ok = ok && GuardarImagen(s, Fichero, motivo);
  if (!ok) LogLine("ERROR saving screenshot " + Fichero + " : " + motivo);
  if (s) SDL_FreeSurface(s);
  SDL_SetRenderTarget(r, antes);
  return ok;
}

void TPlataforma::CapturaFinal() {
  // Only once per run, and only when a screenshot path was given.
  if (FCapturaHecha || FOpciones.Captura.empty()) return;
  FCapturaHecha = true;
  if (!CapturarPNG(FOpciones.Captura))
    std::fprintf(stderr, "screenshot %s could not be written\n", FOpciones.Captura.c_str());
}
