#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interface/capa_dialogos.h"
#include "engine/plataforma.h"

// Layout of the message dialog, worked out from the text and the buttons.
struct TDisposicionMensaje {
  int AnchoBotones = 0;   // 160 per visible button
  int AnchoEtiqueta = 0;  // clamped to 300 .. 600
  int AltoEtiqueta = 0;
  int Ancho = 0, Alto = 0;
  std::vector<std::string> Lineas;  // the text as drawn, wrapped to the label
};

// Text measuring used by the layout (pixels of one line of text).
using TMedirTexto = std::function<int(const std::string&)>;
TDisposicionMensaje CalcularDisposicion(const std::string& Texto, const std::string Botones[3],
                                        const TMedirTexto& Medir, int AltoLinea);

// The message dialog (modal, up to three buttons) and the wait dialog (a notice
// shown while the program works), drawn inside the game window.
class TDialogos {
 public:
  TDialogos(TPlataforma& Plataforma, TCapaDialogos& Capa);
  ~TDialogos();

  // Returns 1, 2 or 3: the button pressed. An empty caption hides that button.
  int16_t MostrarMensaje(const std::string& Texto, const std::string& Boton1,
                         const std::string& Boton2, const std::string& Boton3);
  void MostrarEspera(const std::string& Texto);
  void OcultarEspera();
  // Shows Texto with only the middle button, then ends the program (through AlErrorFatal).
  void ErrorFatal(const std::string& Texto, const std::string& BotonAceptar);

  // A modal loop over the frame on screen: Dibujar draws the dialog inside an ImGui frame,
  // Evento sees each event first (true: ImGui does not get it), Despues runs after each
  // presented frame (work that opens other dialogs). Ends when Cerrado says so or the run ends.
  struct TModal {
    std::function<bool()> Cerrado;
    std::function<bool(const SDL_Event&)> Evento;
    std::function<void()> Dibujar;
    std::function<void()> Despues;
    std::function<void()> AntesDelFrame;  // feeds input the events do not carry (gamepads)
  };
  void BucleModal(const TModal& M);

  bool MensajeVisible() const { return FMensajeVisible; }
  bool EsperaVisible() const { return FEsperaVisible; }
  int16_t BotonPulsado() const { return FBotonPulsado; }
  const TDisposicionMensaje& UltimaDisposicion() const { return FDisposicion; }

  bool VTransparentes = true;
  // Marks input button 1 as already held once a message dialog closes.
  std::function<void()> AlCerrarMensaje;
  // Stops the frame timer and ends the main loop after a fatal error.
  std::function<void()> AlErrorFatal;
  // Whether the system's mouse pointer is hidden (full screen): the layer draws one then.
  std::function<bool()> PunteroOculto;
  // True while nobody is there to answer (a headless game of bots, the menu's demo): a
  // message is logged and takes its default answer at once instead of waiting.
  std::function<bool()> Desatendido;

 private:
  void DibujarMensaje(const TDisposicionMensaje& D, const std::string Botones[3]);
  void DibujarEspera();
  int16_t Pulsar(int k, const std::string Botones[3]) const;

  TPlataforma& FPlataforma;
  TCapaDialogos& FCapa;
  bool FMensajeVisible = false;
  bool FEsperaVisible = false;
  int16_t FBotonPulsado = 0;
  std::string FTextoEspera;
  TDisposicionMensaje FDisposicion;
};
