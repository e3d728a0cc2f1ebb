/*
 * The base of the online dialogs. The constructor reads each dialog text from the language file
 * once. Bucle runs a modal loop through TDialogos that draws the window, sends Escape to Cancelar
 * and, after each frame, runs the actions left in FPendientes. Because those actions run outside
 * the ImGui window, they can show message or wait dialogs of their own.
 */
#include "interface/dialogo_online.h"

#include <imgui.h>

#include <utility>

#include "interface/estilo_dialogo.h"
#include "interface/navegacion_mando.h"

TDialogoOnline::TDialogoOnline(TEntornoOnline Entorno, const char* Seccion, const std::vector<TLenguaje::TClave>& Claves)
    : FEntorno(std::move(Entorno)) {
  TLenguaje& l = FEntorno.Lenguaje;
  const std::string idioma = l.IdiomaActual();
  for (const auto& c : Claves)
    FTitulos.emplace_back(c.Clave, TLenguaje::LngATexto(l.LeerValor(idioma, Seccion, c.Clave, c.Defecto)));
}

// A linear search over the loaded pairs; an unknown key gives an empty text.
std::string TDialogoOnline::TituloDe(const std::string& Clave) const {
  for (const auto& [clave, titulo] : FTitulos)
    if (clave == Clave) return titulo;
  return {};
}

void TDialogoOnline::Avisar(const char* Clave) {
  FEntorno.Dialogos.MostrarMensaje(Texto(Clave), "", Texto("b1"), "");
  // After the message box, the dialog window takes the focus again on its next frame.
  FEnfocarVentana = true;
}

std::string TDialogoOnline::EsperarRespuesta(const char* Espera) {
  TServicioSesiones* s = FEntorno.Servicio;
  // With no service there is nothing to wait for, and the answer is empty.
  if (!s) return {};
  TPlataforma& p = FEntorno.Plataforma;
  FEntorno.Dialogos.MostrarEspera(Texto(Espera));
  // The window keeps painting while the request runs on its worker.
  while (s->Ocupado() && !p.Terminado()) {
    p.ProcesarEventos([](const SDL_Event&) {});
    p.Presentar();
    // A headless run's clock moves on its own, but the answer comes in real time.
    if (p.Headless()) p.AvanzarReloj(15);
    SDL_Delay(p.Headless() ? 1 : 10);
  }
  FEntorno.Dialogos.OcultarEspera();
  // If the loop ended because the platform finished while the request was still busy, the answer
  // is empty.
  return s->Ocupado() ? std::string() : s->Respuesta();
}

void TDialogoOnline::Etiqueta(const std::string& Texto, float X, float Y) {
  ImGui::SetCursorPos(ImVec2(X, Y));
  ImGui::TextUnformatted(Texto.c_str());
}

bool TDialogoOnline::Boton(const std::string& Titulo, const char* Id, float X, float Y, float Ancho) {
  ImGui::SetCursorPos(ImVec2(X, Y));
  const bool pulsado = ImGui::Button((Titulo + "##" + Id).c_str(), ImVec2(Ancho, 28));
  if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  return pulsado;
}

void TDialogoOnline::Bucle(float Ancho, float Alto) {
  TCapaDialogos& capa = FEntorno.Capa;
  // Without an ImGui layer the dialog cannot be shown, so it ends through Cancelar at once.
  if (!capa.Iniciada()) {
    Cancelar();
    return;
  }
  TNavegacionDialogo navegacion;

  TDialogos::TModal m;
  m.Cerrado = [this] { return FCerrado; };
  m.Evento = [this](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
      Cancelar();
      return true;
    }
    return false;
  };
  m.AntesDelFrame = [&navegacion] { navegacion.Rellenar(); };
  m.Dibujar = [this, Ancho, Alto] {
    // The window is centred only when it appears; after that ImGui keeps whatever position it has.
    ImGui::SetNextWindowPos(ImVec2((TPlataforma::AnchoLogico - Ancho) / 2, (TPlataforma::AltoLogico - Alto) / 2),
                            ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(Ancho, Alto));
    // Transparent windows use an alpha of 200 out of 255.
    ImGui::SetNextWindowBgAlpha(FEntorno.VTransparentes ? 200.0f / 255.0f : 1.0f);
    if (FEnfocarVentana) ImGui::SetNextWindowFocus();
    FEnfocarVentana = false;
    const int colores = EmpujarColoresJuego();
    ImGui::Begin("##online", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
    DibujarContenido();
    ImGui::End();
    ImGui::PopStyleColor(colores);
  };
  m.Despues = [this] {
    std::vector<std::function<void()>> pendientes;
    pendientes.swap(FPendientes);
    // After any action the window takes the focus back, since the action may have shown another
    // dialog.
    if (!pendientes.empty()) FEnfocarVentana = true;
    for (auto& p : pendientes)
      if (!FCerrado) p();
  };
  FEntorno.Dialogos.BucleModal(m);
  // A loop that ends with the dialog not closed still goes through Cancelar, so the dialog ends by
  // its cancel path.
  if (!FCerrado) Cancelar();
}
