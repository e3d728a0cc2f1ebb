#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "capa_dialogos.h"
#include "dialogos.h"
#include "inicio.h"
#include "juego.h"
#include "lenguaje.h"
#include "plataforma.h"
#include "sdl2_frame.h"
#include "sdl2_timer.h"

struct TOpcionesJuego {
  TOpcionesPlataforma Plataforma;
  std::optional<uint32_t> Semilla;
  std::string CarpetaPrograma;  // ends with '/'
};

// The main window: start-up, the loop that drives the frame timer, and closing.
class TF_Principal {
 public:
  explicit TF_Principal(const TOpcionesJuego& Opciones);
  ~TF_Principal();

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

  TJuego& Juego() { return FJuego; }
  TLenguaje& Lenguaje() { return *FLenguaje; }
  TDialogos& Dialogos() { return *FDialogos; }
  TPlataforma& Plataforma() { return FPlataforma; }
  TSDL2Timer& SDLTimer() { return FSDLTimer; }
  TSDLPantalla* Pantalla() const { return FSDLDraw.SDLPantalla(); }
  bool PuedoCerrar = false;
  bool Cerrando = false;
  bool AltaPrioridad = false;

 private:
  bool CrearVentana();
  void ManejarEvento(const SDL_Event& E);
  void PresentarVacio();

  TOpcionesJuego FOpciones;
  TJuego FJuego;
  TPlataforma FPlataforma;
  TSDL2Frame FSDLDraw;
  TSDL2Timer FSDLTimer;
  std::unique_ptr<TCapaDialogos> FCapa;
  std::unique_ptr<TDialogos> FDialogos;
  std::unique_ptr<TLenguaje> FLenguaje;
  std::unique_ptr<TF_Inicio> FInicio;
  bool FSalir = false;
  bool FSdlIniciado = false;
};
