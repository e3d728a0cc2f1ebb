// The options dialog on screen: layout, fields, keys and its modal loop.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <iterator>
#include <utility>

#include "engine/texto_utf8.h"
#include "interface/estilo_dialogo.h"
#include "interface/navegacion_mando.h"
#include "interface/opciones.h"
#include "interface/perfil.h"

namespace {

// Size of the dialog in logical pixels. Dibujar centres the window with it, and DibujarBotones
// centres its two 140-wide buttons on Ancho/2 = 290, so Save starts at 140 and Cancel at 300, with
// a 20-pixel gap between them.
constexpr float Ancho = 580, Alto = 405;
// Background alpha used when Ajustes.VTransparentes is set, about 0.78. Otherwise Dibujar makes
// the window opaque.
constexpr float AlfaTranslucido = 200.0f / 255.0f;
const ImVec4 Negro(0, 0, 0, 1);
const ImVec4 AzulOscuro(0, 0, 128 / 255.0f, 1);  // a field with the focus
const ImU32 Sombra = IM_COL32(90, 90, 90, 255);
const ImVec4 ColorEnlace(0.55f, 0.75f, 1.0f, 1);

// Holds only because cIzquierda, cDerecha, cDisparo and cSalto are consecutive in TCampo;
// reordering the enum would break this range test.
bool EsCampoTecla(TF_Opciones::TCampo C) { return C >= TF_Opciones::cIzquierda && C <= TF_Opciones::cSalto; }
bool EsContrasenya(TF_Opciones::TCampo C) {
  return C == TF_Opciones::cContrasenya || C == TF_Opciones::cNueva || C == TF_Opciones::cConfirmar;
}

// Longest text of each field, in characters.
size_t LargoCampo(TF_Opciones::TCampo C) {
  // Key fields never reach this limit: Campo makes them read-only without callbacks, so Filtro
  // does not run for them. The default of 64 therefore applies to the password fields.
  switch (C) {
    case TF_Opciones::cNombre: return LargoMaximoNombrePerfil;
    case TF_Opciones::cPais: return 2;
    case TF_Opciones::cJoystick: return 2;
    case TF_Opciones::cVolumen:
    case TF_Opciones::cVolumenMusica: return 3;
    default: return 64;
  }
}

// Only ASCII letters pass, so an accented letter cannot enter the two-letter country field.
bool LetraAscii(ImWchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Cifra(ImWchar c) { return c >= '0' && c <= '9'; }

void Etiqueta(const std::string& Texto, float X, float Y) {
  ImGui::SetCursorPos(ImVec2(X, Y));
  ImGui::TextUnformatted(Texto.c_str());
}

}  // namespace

// One callback serves every editable field. It tells them apart through FCampoEnCurso, which Campo
// sets just before calling InputText. Returning 1 from the character filter drops the character.
int TF_Opciones::Filtro(ImGuiInputTextCallbackData* D) {
  auto* self = static_cast<TF_Opciones*>(D->UserData);
  const TCampo c = self->FCampoEnCurso;
  if (D->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
    const ImWchar ch = D->EventChar;
    // Opening a message in the middle of a frame is avoided: the warning and the refocus are
    // queued with Despues and run between frames.
    if (ch == ' ' && (c == cNombre || EsContrasenya(c))) {
      // The message takes the focus; typing goes on at the end of the field afterwards.
      self->Despues([self, c] {
        self->Avisar(c == cNombre ? "m69" : "m70");
        self->Enfocar(c);
      });
      return 1;
    }
    switch (c) {
      case cNombre: {
        // Letters, digits, '_' and '-': a profile name is also a file name.
        const std::string uno = CaracterUTF8(ch);
        return NombrePerfilValido(uno) ? 0 : 1;
      }
      case cPais: return LetraAscii(ch) ? 0 : 1;
      case cJoystick:
      case cVolumen:
      case cVolumenMusica: return Cifra(ch) ? 0 : 1;
      case cNueva:
      case cConfirmar:
        // A new password keeps to what its digest tells apart; the current one is typed
        // as it was chosen, even before this rule.
        if (ch > '~') {
          self->Despues([self, c] {
            self->Avisar("m101");
            self->Enfocar(c);
          });
          return 1;
        }
        // Control characters below space are dropped; printable ASCII passes.
        return ch < ' ' ? 1 : 0;
      default: return ch < ' ' ? 1 : 0;
    }
  }
  // Runs on every frame the field is active. It puts the cursor at the end once, when Enfocar
  // asked for it, then clears the request so the player can move the cursor freely. Example: after
  // Enfocar(cNombre) on "abc", the cursor and selection both go to 3.
  if (D->EventFlag == ImGuiInputTextFlags_CallbackAlways) {
    if (self->FCursorAlFinal == c) {
      D->CursorPos = D->SelectionStart = D->SelectionEnd = D->BufTextLen;
      self->FCursorAlFinal = cNinguno;
    }
    return 0;
  }
  if (D->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
    std::string texto(D->Buf, static_cast<size_t>(D->BufTextLen));
    // Typing into a remembered password replaces the stand-in.
    if (c == cContrasenya)
      for (size_t i = texto.find('\x01'); i != std::string::npos; i = texto.find('\x01')) {
        D->DeleteChars(static_cast<int>(i), 1);
        texto.erase(i, 1);
      }
    // The limit counts characters, not bytes. corte is advanced limite times with
    // SiguienteCaracter, and everything from that byte to the end is deleted. Example: typing
    // "ESP" in the country field cuts at byte 2 and leaves "ES".
    const size_t limite = LargoCampo(c);
    if (LargoCaracteres(texto) > limite) {
      size_t corte = 0;
      for (size_t n = 0; n < limite; ++n) corte = SiguienteCaracter(texto, corte);
      D->DeleteChars(static_cast<int>(corte), D->BufTextLen - static_cast<int>(corte));
    }
  }
  return 0;
}

void TF_Opciones::Enfocar(TCampo C) {
  FEnfocar = C;
  const bool editar = C == cNombre || (EsContrasenya(C) && !(C == cContrasenya && e_Contrasenya == MarcadorContrasenya));
  FCursorAlFinal = editar ? C : cNinguno;
}

// The draw list takes screen coordinates, so the window position is added to the shadow. Etiqueta
// then draws the text itself on top, in window coordinates.
void TF_Opciones::Titulo(const std::string& Texto, float X, float Y) {
  // A title with its shadow one pixel lower, as the game's labels are drawn.
  const ImVec2 base = ImGui::GetWindowPos();
  ImGui::GetWindowDrawList()->AddText(ImVec2(base.x + X + 1, base.y + Y + 1), Sombra, Texto.c_str());
  Etiqueta(Texto, X, Y);
}

// Returns true when Enter was pressed in the field. A focus request from Enfocar is used here once
// and then cleared.
bool TF_Opciones::Campo(TCampo C, std::string& Valor, float X, float Y, float AnchoCampo) {
  if (FEnfocar == C) {
    ImGui::SetCursorPos(ImVec2(X, Y));
    ImGui::SetKeyboardFocusHere();
    FEnfocar = cNinguno;
  }
  ImGui::SetCursorPos(ImVec2(X, Y));
  ImGui::SetNextItemWidth(AnchoCampo);
  // FCampoActivo comes from the previous frame, so the dark-blue highlight lags one frame behind
  // the focus.
  ImGui::PushStyleColor(ImGuiCol_FrameBg, FCampoActivo == C ? AzulOscuro : Negro);
  // Short fields and a remembered password are replaced by what is typed; names are edited.
  const bool reemplazar = C == cPais || C == cJoystick || C == cVolumen || C == cVolumenMusica || EsCampoTecla(C) ||
                          (C == cContrasenya && Valor == MarcadorContrasenya);
  ImGuiInputTextFlags f = reemplazar ? ImGuiInputTextFlags_AutoSelectAll : ImGuiInputTextFlags_None;
  // Key fields show text written by TeclaPulsada from Evento; they cannot be typed into.
  if (EsCampoTecla(C))
    f |= ImGuiInputTextFlags_ReadOnly;
  else
    f |= ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackCharFilter |
         ImGuiInputTextFlags_CallbackEdit | ImGuiInputTextFlags_CallbackAlways;
  if (EsContrasenya(C)) f |= ImGuiInputTextFlags_Password;
  // Must be set before InputText, because Filtro reads it to know which field it is filtering.
  FCampoEnCurso = C;
  // Every field shares the label "##campo", so pushing the field number keeps their ImGui ids
  // apart.
  ImGui::PushID(C);
  const bool enter = ImGui::InputText("##campo", &Valor, f, &TF_Opciones::Filtro, this);
  ImGui::PopID();
  ImGui::PopStyleColor();
  // Collected while the frame is drawn; Dibujar copies it into FCampoActivo once every section is
  // done.
  if (ImGui::IsItemActive()) FActivoEsteFrame = C;
  // When a field loses focus, its exit check is queued to run after the frame. Password and key
  // fields have no exit check.
  if (ImGui::IsItemDeactivated()) {
    switch (C) {
      case cNombre: Despues([this] { e_NombreExit(); }); break;
      case cPais: Despues([this] { e_PaisExit(); }); break;
      case cJoystick: Despues([this] { e_JoystickExit(); }); break;
      case cVolumen: Despues([this] { e_VolumenExit(); }); break;
      case cVolumenMusica: Despues([this] { e_VolumenMusicaExit(); }); break;
      default: break;
    }
  }
  // Enter moves to the next field.
  if (enter && C + 1 < NumCampos) Enfocar(static_cast<TCampo>(C + 1));
  return enter;
}

// The "##Id" suffix keeps each checkbox's id fixed however its translated caption reads, so
// identical captions do not clash.
bool TF_Opciones::Casilla(const char* Id, bool& Valor, const std::string& Texto, float X, float Y) {
  ImGui::SetCursorPos(ImVec2(X, Y));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, Negro);
  const bool cambio = ImGui::Checkbox((Texto + "##" + Id).c_str(), &Valor);
  ImGui::PopStyleColor();
  return cambio;
}

void TF_Opciones::DibujarPerfil(float X, float Y) {
  Titulo(TituloDe("l2"), X, Y);
  ImGui::PushFont(FEntorno.Capa.FuentePeque());
  ImGui::SetCursorPos(ImVec2(X, Y + 22));
  ImGui::SetNextItemWidth(170);
  // The combo shows an empty caption while no profile is selected (index -1).
  const std::string actual = cb_JugadoresIndice >= 0 ? cb_Jugadores[cb_JugadoresIndice] : "";
  ImGui::PushStyleColor(ImGuiCol_FrameBg, FListaAbierta ? AzulOscuro : Negro);
  // The value is kept so the next frame draws the combo frame dark blue while its list is open.
  FListaAbierta = ImGui::BeginCombo("##jugadores", actual.c_str());
  ImGui::PopStyleColor();
  if (FListaAbierta) {
    for (int i = 0; i < static_cast<int>(cb_Jugadores.size()); ++i) {
      ImGui::PushID(i);
      // Changing the profile is queued with Despues like every other handler here, so it runs
      // between frames.
      if (ImGui::Selectable(cb_Jugadores[i].c_str(), i == cb_JugadoresIndice)) Despues([this, i] { cb_JugadoresChange(i); });
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ImGui::SetCursorPos(ImVec2(X + 178, Y + 22));
  if (ImGui::Button((TituloDe("b5") + "##nuevo").c_str(), ImVec2(90, 0))) Despues([this] { sb_NuevoClick(); });
  ImGui::PopFont();
}

void TF_Opciones::DibujarCuenta(float X, float Y) {
  Titulo(TituloDe("l1"), X, Y);
  ImGui::PushFont(FEntorno.Capa.FuentePeque());
  // xc is the column where the fields start, and ac is their width.
  const float xc = X + 96, ac = 172;
  Etiqueta(TituloDe("l3"), X, Y + 26);
  Campo(cNombre, e_Nombre, xc, Y + 24, ac);
  Etiqueta(TituloDe("l4"), X, Y + 48);
  Campo(cContrasenya, e_Contrasenya, xc, Y + 46, ac);
  Casilla("recordar", bcb_Recordar, TituloDe("l5"), xc - 4, Y + 68);
  Etiqueta(TituloDe("l6"), X, Y + 92);
  Campo(cNueva, e_Nueva, xc, Y + 90, ac);
  Etiqueta(TituloDe("l7"), X, Y + 114);
  Campo(cConfirmar, e_Confirmar, xc, Y + 112, ac);
  ImGui::SetCursorPos(ImVec2(X, Y + 138));
  if (ImGui::Button((TituloDe("b3") + "##cambiar").c_str(), ImVec2(268, 22))) Despues([this] { sb_CambiarClick(); });
  // The registration page is offered as a link.
  ImGui::SetCursorPos(ImVec2(X, Y + 166));
  // A clear button face and border, with the link colour, make this button look like a link.
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, ColorEnlace);
  if (ImGui::Button((TituloDe("b4") + "##registro").c_str(), ImVec2(268, 22))) Despues([this] { sb_RegistrarseClick(); });
  if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  ImGui::PopStyleColor(3);
  Etiqueta(TituloDe("l10"), X, Y + 200);
  Campo(cPais, e_Pais, xc, Y + 198, 30);
  // The country's flag is drawn only while a texture is set for it.
  if (FBanderaPais) {
    ImGui::SetCursorPos(ImVec2(xc + 40, Y + 197));
    ImGui::Image(FBanderaPais, ImVec2(32, 20));
  }
  ImGui::PopFont();
}

void TF_Opciones::DibujarControles(float X, float Y) {
  Titulo(TituloDe("l12"), X, Y);
  ImGui::PushFont(FEntorno.Capa.FuentePeque());
  Casilla("teclado", bcb_Teclado, TituloDe("l14"), X, Y + 22);
  Casilla("joystick", bcb_Joystick, TituloDe("l13"), X + 110, Y + 22);
  Campo(cJoystick, e_Joystick, X + 234, Y + 22, 30);
  Casilla("invertir", bcb_Invertir, TituloDe("l23"), X, Y + 44);
  const float ac = 66;
  Etiqueta(TituloDe("l16"), X, Y + 70);
  Campo(cIzquierda, e_Izquierda, X + 66, Y + 68, ac);
  Etiqueta(TituloDe("l17"), X + 140, Y + 70);
  Campo(cDerecha, e_Derecha, X + 198, Y + 68, ac);
  Etiqueta(TituloDe("l18"), X, Y + 92);
  Campo(cDisparo, e_Disparo, X + 66, Y + 90, ac);
  Etiqueta(TituloDe("l19"), X + 140, Y + 92);
  Campo(cSalto, e_Salto, X + 198, Y + 90, ac);
  ImGui::PopFont();
}

void TF_Opciones::DibujarAjustes(float X, float Y) {
  Titulo(TituloDe("l8"), X, Y);
  ImGui::PushFont(FEntorno.Capa.FuentePeque());
  Casilla("subir", bcb_Subir, TituloDe("l9"), X, Y + 22);
  // The two volumes one above the other, each on its switch's line.
  if (Casilla("musica", bcb_Musica, TituloDe("l21"), X, Y + 44)) Despues([this] { bcb_MusicaClick(); });
  const std::string volumenMusica = TituloDe("l30");
  // Right-aligned so the caption ends 6 pixels before the music volume field at X+228.
  Etiqueta(volumenMusica, X + 222 - ImGui::CalcTextSize(volumenMusica.c_str()).x, Y + 46);
  Campo(cVolumenMusica, e_VolumenMusica, X + 228, Y + 44, 36);
  Casilla("sonidos", bcb_Sonidos, TituloDe("l22"), X, Y + 66);
  Campo(cVolumen, e_Volumen, X + 228, Y + 66, 36);
  Casilla("transparencias", bcb_Transparencias, TituloDe("l27"), X, Y + 88);
  Casilla("vtransparentes", bcb_VTransparentes, TituloDe("l29"), X, Y + 110);
  Casilla("prioridad", bcb_Prioridad, TituloDe("l28"), X, Y + 132);
  if (Casilla("alpha", bcb_Alpha, TituloDe("l26"), X + 130, Y + 132)) Despues([this] { bcb_MusicaClick(); });
  ImGui::PopFont();
}

void TF_Opciones::DibujarIdiomas(float X, float Y) {
  Titulo(TituloDe("l11"), X, Y);
  ImGui::PushFont(FEntorno.Capa.FuentePeque());
  const std::string actual = Minusculas(FEntorno.Lenguaje.IdiomaActual());
  // Each flag gets a 62-pixel slot. The k-th centre is X-3+62k+31; for example, k=2 with X=14
  // gives 166. The button, 32 wide plus 3 of padding on each side, starts 19 to the left of the
  // centre.
  constexpr float Hueco = 62;
  for (size_t k = 0; k < FIdiomas.size(); ++k) {
    const float centro = X - 3 + Hueco * k + Hueco / 2;
    // Flag names are lower case, so the current language is lower-cased before comparing. The
    // matching flag gets a grey background.
    const bool elegido = FIdiomas[k].Nombre == actual;
    ImGui::SetCursorPos(ImVec2(centro - 19, Y + 22));
    ImGui::PushID(static_cast<int>(k));
    ImGui::PushStyleColor(ImGuiCol_Button, elegido ? ImVec4(0.45f, 0.45f, 0.45f, 1) : ImVec4(0, 0, 0, 0));
    // i_BanderaClick counts flags from 1, so the index is shifted by one.
    const int n = static_cast<int>(k) + 1;
    if (ImGui::ImageButton(FIdiomas[k].Textura, ImVec2(32, 20), ImVec2(0, 0), ImVec2(1, 1), 3))
      Despues([this, n] { i_BanderaClick(n); });
    ImGui::PopStyleColor();
    ImGui::PopID();
    const float w = ImGui::CalcTextSize(FIdiomas[k].Nombre.c_str()).x;
    Etiqueta(FIdiomas[k].Nombre, centro - w / 2, Y + 50);
  }
  ImGui::PopFont();
}

void TF_Opciones::DibujarBotones(float Y) {
  ImGui::SetCursorPos(ImVec2(Ancho / 2 - 150, Y));
  if (ImGui::Button((TituloDe("b1") + "##guardar").c_str(), ImVec2(140, 28))) Despues([this] { sb_GuardarClick(); });
  if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  ImGui::SetCursorPos(ImVec2(Ancho / 2 + 10, Y));
  if (ImGui::Button((TituloDe("b2") + "##cancelar").c_str(), ImVec2(140, 28))) Despues([this] { sb_CancelarClick(); });
  if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
}

void TF_Opciones::Dibujar() {
  // The position is set only when the window appears, so it is not forced back on later frames;
  // the size is set on every frame.
  ImGui::SetNextWindowPos(ImVec2((TPlataforma::AnchoLogico - Ancho) / 2, (TPlataforma::AltoLogico - Alto) / 2),
                          ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(Ancho, Alto));
  ImGui::SetNextWindowBgAlpha(FEntorno.Ajustes.VTransparentes ? AlfaTranslucido : 1.0f);
  // Focus on the first frame and after another dialog was shown over this one; not on
  // every frame, which would close the profile list as soon as it opens.
  if (FEnfocarVentana) ImGui::SetNextWindowFocus();
  FEnfocarVentana = false;
  const int colores = EmpujarColoresJuego();
  ImGui::Begin("##opciones", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
  // Cleared before the sections are drawn, so only a field active during this frame becomes
  // FCampoActivo.
  FActivoEsteFrame = cNinguno;
  DibujarPerfil(14, 8);
  DibujarCuenta(14, 58);
  DibujarControles(300, 8);
  DibujarAjustes(300, 128);
  DibujarIdiomas(14, 288);
  DibujarBotones(366);
  FCampoActivo = FActivoEsteFrame;
  ImGui::End();
  ImGui::PopStyleColor(colores);
}

bool TF_Opciones::Evento(const SDL_Event& E) {
  // After a key field has taken a key, the text event of that same key is swallowed once so it is
  // not typed into another field.
  if (E.type == SDL_TEXTINPUT && FComerTexto) {
    FComerTexto = false;
    return true;
  }
  if (E.type != SDL_KEYDOWN) return false;
  const SDL_Keycode k = E.key.keysym.sym;
  if (EsCampoTecla(FCampoActivo)) {
    // A key field takes the next key; Tab and Escape leave it as they leave any field.
    if (k == SDLK_TAB || k == SDLK_ESCAPE) return false;
    // Auto-repeat is ignored. Without CodigoTecla, the key is still consumed, but nothing is
    // recorded.
    if (!E.key.repeat && FEntorno.CodigoTecla) {
      TeclaPulsada(FCampoActivo, FEntorno.CodigoTecla(E.key.keysym));
      FComerTexto = true;
    }
    return true;
  }
  if (k == SDLK_ESCAPE) {
    sb_CancelarClick();
    return true;
  }
  // Enter outside a text field is held until AntesDelFrame, which turns it into ImGui's Activate
  // input for one frame and so presses the focused control.
  if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && FCampoActivo == cNinguno) FEnterPendiente = true;
  return false;
}

TF_Opciones::TResultado TF_Opciones::Mostrar() {
  if (!FormCreate()) return TResultado::ErrorFatal;
  TCapaDialogos& capa = FEntorno.Capa;
  // When the dialog layer is not ready, the dialog is never shown and the result is Cancel.
  if (!capa.Iniciada()) return TResultado::Cancel;
  TNavegacionDialogo navegacion;

  TDialogos::TModal m;
  m.Cerrado = [this] { return FCerrado; };
  m.Evento = [this](const SDL_Event& e) { return Evento(e); };
  m.AntesDelFrame = [this, &navegacion] {
    navegacion.Rellenar();
    if (FEnterPendiente) ImGui::GetIO().NavInputs[ImGuiNavInput_Activate] = 1.0f;
    FEnterPendiente = false;
  };
  m.Dibujar = [this] { Dibujar(); };
  m.Despues = [this] {
    // Cleared at the end of each frame, so a swallowed key can only hide text that arrives before
    // the next frame.
    FComerTexto = false;
    // Handlers that open other dialogs run between frames, in the order they were asked.
    std::vector<std::function<void()>> pendientes;
    // The queue is swapped out first, so handlers that queue more work add it to a fresh list for
    // the next frame. Once a handler closes the dialog, the remaining handlers are skipped.
    pendientes.swap(FPendientes);
    // A handler may have shown another dialog, so the window asks for the focus again on the next
    // frame.
    if (!pendientes.empty()) FEnfocarVentana = true;
    for (auto& p : pendientes)
      if (!FCerrado) p();
  };
  FEntorno.Dialogos.BucleModal(m);
  // The result set by the handlers counts only when the dialog was closed; a loop that ends any
  // other way returns Cancel.
  return FCerrado ? FResultado : TResultado::Cancel;
}
