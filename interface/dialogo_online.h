#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interface/capa_dialogos.h"
#include "interface/dialogos.h"
#include "interface/lenguaje.h"
#include "engine/plataforma.h"
#include "web/sesiones_web.h"

// What the two online dialogs share: their place in the game window, their texts (a
// section of the language file that the game keeps but does not load), the modal loop,
// handlers that open other dialogs run between frames, and the wait for the service.
struct TEntornoOnline {
  TLenguaje& Lenguaje;
  TDialogos& Dialogos;
  TCapaDialogos& Capa;
  TPlataforma& Plataforma;
  TServicioSesiones* Servicio = nullptr;  // null: the service cannot be reached
  bool VTransparentes = true;
};

class TDialogoOnline {
 public:
  // Seccion: "Conectarse" or "PartidasOnline"; Claves: its keys with their defaults.
  TDialogoOnline(TEntornoOnline Entorno, const char* Seccion, const std::vector<TLenguaje::TClave>& Claves);
  virtual ~TDialogoOnline() = default;
  TDialogoOnline(const TDialogoOnline&) = delete;
  TDialogoOnline& operator=(const TDialogoOnline&) = delete;

  // The caption of a key of the dialog's section, in the current language.
  std::string TituloDe(const std::string& Clave) const;
  bool Cerrado() const { return FCerrado; }

 protected:
  // The modal loop until Cerrar; a run that ends meanwhile closes the dialog as cancelled.
  void Bucle(float Ancho, float Alto);
  virtual void DibujarContenido() = 0;
  virtual void Cancelar() = 0;
  void Cerrar() { FCerrado = true; }
  void Despues(std::function<void()> Accion) { FPendientes.push_back(std::move(Accion)); }
  // The message dialog with one text of the "Mensajes" section and the accept button.
  void Avisar(const char* Clave);
  // Waits for the service's answer to the request just started, the window painting and
  // the wait dialog showing Espera; "" when there is no service or the run ends first.
  std::string EsperarRespuesta(const char* Espera);
  std::string Texto(const char* Clave) const { return FEntorno.Lenguaje.Texto(Clave); }

  // Drawing helpers in window coordinates.
  static void Etiqueta(const std::string& Texto, float X, float Y);
  bool Boton(const std::string& Titulo, const char* Id, float X, float Y, float Ancho);

  TEntornoOnline FEntorno;

 private:
  std::vector<std::pair<std::string, std::string>> FTitulos;
  std::vector<std::function<void()>> FPendientes;
  bool FCerrado = false;
  bool FEnfocarVentana = true;
};
