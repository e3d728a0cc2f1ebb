#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/plataforma.h"

struct ImFont;

// Dear ImGui inside the game window: drawn onto the 640 x 480 canvas, fed with
// SDL events converted to canvas coordinates (so scripted and scaled input
// both land where the player sees them).
class TCapaDialogos {
 public:
  explicit TCapaDialogos(TPlataforma& Plataforma) : FPlataforma(Plataforma) {}
  ~TCapaDialogos();
  TCapaDialogos(const TCapaDialogos&) = delete;
  TCapaDialogos& operator=(const TCapaDialogos&) = delete;

  // Fuente: the TrueType file of the dialogs (16 px); falls back to ImGui's own.
  bool Iniciar(const std::string& Fuente);
  void Finalizar();
  bool Iniciada() const { return FIniciada; }

  void ProcesarEvento(const SDL_Event& E);
  void NuevoFrame(float Segundos);
  void Dibujar();  // renders the frame onto the canvas

  // The mouse pointer is drawn by the layer when the system's is hidden.
  void DibujarPuntero(bool Si);
  ImFont* Fuente() const { return FFuente; }
  ImFont* FuentePeque() const { return FFuentePeque; }  // 13 px; the main font when there is no file

  // Non-modal pieces drawn over every presented frame while active (the wait
  // dialog, the chat box). They are drawn by DibujarSuperpuestos, which the
  // platform calls just before presenting.
  struct TSuperpuesto {
    std::function<bool()> Activo;
    std::function<void()> Dibujar;
  };
  void AgregarSuperpuesto(TSuperpuesto S) { FSuperpuestos.push_back(std::move(S)); }
  void DibujarSuperpuestos();
  // Inside a frame already begun (modal dialogs): draws the active pieces.
  void DibujarSuperpuestosEnFrame();
  bool EnFrame() const { return FEnFrame; }

 private:
  TPlataforma& FPlataforma;
  bool FIniciada = false;
  bool FBotonAbajo[3] = {false, false, false};
  bool FBotonPulsado[3] = {false, false, false};
  float FRueda = 0;
  std::string FDatosFuente;  // the font file's bytes, which the font atlas reads
  ImFont* FFuente = nullptr;
  ImFont* FFuentePeque = nullptr;
  bool FEnFrame = false;
  std::vector<TSuperpuesto> FSuperpuestos;
};
