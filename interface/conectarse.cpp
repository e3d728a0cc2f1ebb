/*
 * A login dialog whose fields are plain members that ImGui edits in DibujarContenido, while button
 * actions are queued through Despues and run after the frame. A remembered account enters the
 * password field as MarcadorContrasenya, with its digest kept in FDigestoRecordado. Cuenta sends
 * that digest unchanged unless the field was edited; otherwise it sends the MD5 of the typed text.
 * b_ConectarseClick starts the request, waits in EsperarRespuesta and turns the answer into a
 * result. It then either closes the dialog or warns and stays open.
 */
#include "interface/conectarse.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <iterator>

#include "engine/md5.h"

namespace {

// Copies the fixed key list into a vector for the base class constructor.
std::vector<TLenguaje::TClave> Claves() {
  const auto& c = TLenguaje::ClavesConectarse();
  return {std::begin(c), std::end(c)};
}

// The dialog's size on the canvas, used both for centring it and for placing the buttons.
constexpr float Ancho = 340, Alto = 230;

}  // namespace

// Eight bytes of value 1. Cuenta compares the field with it to tell an untouched remembered
// password from a typed one.
const std::string TF_Conectarse::MarcadorContrasenya(8, '\x01');

TF_Conectarse::TF_Conectarse(TEntornoOnline Entorno, const std::string& Nombre, const std::string& ContrasenyaMD5,
                             const char* Espera)
    : TDialogoOnline(std::move(Entorno), "Conectarse", Claves()),
      e_Usuario(Nombre),
      e_Contrasenya(ContrasenyaMD5.empty() ? "" : MarcadorContrasenya),
      bcb_Recordar(!ContrasenyaMD5.empty()),
      FDigestoRecordado(ContrasenyaMD5),
      FEspera(Espera) {}

TCredencialesWeb TF_Conectarse::Cuenta() const {
  // Example: a profile with a stored digest opens with the marker in the field. If the player logs
  // in without touching it, the stored digest goes out as is, rather than the MD5 of the marker.
  if (e_Contrasenya == MarcadorContrasenya) return {e_Usuario, FDigestoRecordado};
  return {e_Usuario, MD5Texto(e_Contrasenya)};
}

TF_Conectarse::TResultado TF_Conectarse::Mostrar() {
  Bucle(Ancho, Alto);
  return FResultado;
}

void TF_Conectarse::b_ConectarseClick() {
  // An empty name or password stops here with a warning, before any request is made.
  if (e_Usuario.empty()) return Avisar("m2");
  if (e_Contrasenya.empty()) return Avisar("m3");
  if (FEntorno.Servicio) FEntorno.Servicio->EmpezarConexion(Cuenta());
  // The wait keeps the window painting. Any answer not read as Correcta, Credenciales or Datos
  // ends in SinConexion.
  switch (LeerRespuestaSesiones(EsperarRespuesta(FEspera))) {
    case TRespuestaSesiones::Correcta:
      FResultado = TResultado::Conectado;
      Cerrar();
      return;
    case TRespuestaSesiones::Credenciales:
      // The player may correct the account and try again.
      e_Contrasenya.clear();
      // The focus returns to the name field on the next frame.
      FEnfocarUsuario = true;
      return Avisar("m79");
    case TRespuestaSesiones::Datos:
      return Avisar("m80");
    default:
      // No contact, or the service could not answer now: the session goes on without it.
      FResultado = TResultado::SinConexion;
      Cerrar();
      return;
  }
}

void TF_Conectarse::b_CancelarClick() {
  FResultado = TResultado::Cancelado;
  Cerrar();
}

void TF_Conectarse::l_RegistrarseClick() {
  if (!AbrirRegistro || !AbrirRegistro()) Avisar("m76");
}

void TF_Conectarse::DibujarContenido() {
  Etiqueta(TituloDe("l1"), 14, 10);
  ImGui::PushFont(FEntorno.Capa.FuentePeque());
  const float xc = 120, ac = 200;
  auto campo = [&](const char* id, std::string& valor, float y, ImGuiInputTextFlags flags) {
    ImGui::SetCursorPos(ImVec2(xc, y));
    ImGui::SetNextItemWidth(ac);
    // A remembered password is replaced by what is typed.
    if (&valor == &e_Contrasenya && valor == MarcadorContrasenya) flags |= ImGuiInputTextFlags_AutoSelectAll;
    return ImGui::InputText(id, &valor, flags | ImGuiInputTextFlags_EnterReturnsTrue);
  };
  Etiqueta(TituloDe("l2"), 14, 46);
  // SetKeyboardFocusHere applies to the next item, so the cursor is placed first and the name
  // field drawn right after takes the focus. FEnfocarUsuario starts true, so the dialog opens with
  // the focus there.
  if (FEnfocarUsuario) {
    ImGui::SetCursorPos(ImVec2(xc, 44));
    ImGui::SetKeyboardFocusHere();
    FEnfocarUsuario = false;
  }
  // Enter in the name field moves the focus to the password field, which is the next item drawn.
  if (campo("##usuario", e_Usuario, 44, ImGuiInputTextFlags_CharsNoBlank)) ImGui::SetKeyboardFocusHere();
  Etiqueta(TituloDe("l3"), 14, 74);
  // Enter in the password field logs in, deferred through Despues like the buttons.
  if (campo("##contrasenya", e_Contrasenya, 72, ImGuiInputTextFlags_Password | ImGuiInputTextFlags_CharsNoBlank))
    Despues([this] { b_ConectarseClick(); });
  ImGui::SetCursorPos(ImVec2(xc - 4, 100));
  ImGui::Checkbox((TituloDe("l4") + "##recordar").c_str(), &bcb_Recordar);
  // The registration page is offered as a link.
  ImGui::SetCursorPos(ImVec2(14, 130));
  // Three colours are pushed to draw the button as link text; the matching PopStyleColor(3) below
  // removes them together.
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.75f, 1.0f, 1));
  if (ImGui::Button((TituloDe("l5") + "##registro").c_str(), ImVec2(Ancho - 28, 22)))
    Despues([this] { l_RegistrarseClick(); });
  if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  ImGui::PopStyleColor(3);
  ImGui::PopFont();
  if (Boton(TituloDe("b1"), "conectarse", Ancho / 2 - 150, Alto - 46, 140)) Despues([this] { b_ConectarseClick(); });
  if (Boton(TituloDe("b2"), "cancelar", Ancho / 2 + 10, Alto - 46, 140)) Despues([this] { b_CancelarClick(); });
}
