/*
 * Runs the dialog that lists online sessions and lets the player pick or type a server address.
 * Mostrar queues either a search or a notice through Despues and then enters the base class's
 * loop, in which DibujarContenido draws the session table, the address field and three buttons.
 * The buttons and the double-click also go through Despues instead of calling their handlers
 * directly. A search replaces Lista only when the answer reads as a list. Choosing a row writes
 * its address into e_Direccion, and joining parses that text with LeerDireccion and keeps the
 * normalized form in FDireccion before closing.
 */
#include "interface/partidas_online.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <charconv>
#include <iterator>

namespace {

std::vector<TLenguaje::TClave> Claves() {
  const auto& c = TLenguaje::ClavesPartidasOnline();
  return {std::begin(c), std::end(c)};
}

constexpr float Ancho = 600, Alto = 380;

// Only ASCII letters, digits, '.', '-' and '_' pass: "my-host.lan" does, "my host" fails on the
// space; where the dots fall is not checked.
bool CaracterHost(char C) {
  return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '.' || C == '-' ||
         C == '_';
}

// A decimal port 1..65535 that takes the whole text: "8080" gives 8080, while "", "0", "70000" and
// "80x" fail and leave Puerto untouched.
bool LeerPuerto(const std::string& Texto, uint16_t& Puerto) {
  unsigned v = 0;
  const auto [fin, error] = std::from_chars(Texto.data(), Texto.data() + Texto.size(), v);
  if (Texto.empty() || error != std::errc() || fin != Texto.data() + Texto.size() || v < 1 || v > 65535) return false;
  Puerto = static_cast<uint16_t>(v);
  return true;
}

bool EsIPv6(const std::string& Texto) {
  if (Texto.find(':') == std::string::npos) return false;
  for (char c : Texto)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.'))
      return false;
  return true;
}

}  // namespace

TF_PartidasOnline::TF_PartidasOnline(TEntornoOnline Entorno, std::optional<TCredencialesWeb> Cuenta,
                                     std::string Version, uint16_t Puerto)
    : TDialogoOnline(std::move(Entorno), "PartidasOnline", Claves()),
      FCuenta(std::move(Cuenta)),
      FVersion(std::move(Version)),
      FPuerto(Puerto) {}

bool TF_PartidasOnline::LeerDireccion(const std::string& Texto, uint16_t PuertoPorDefecto, std::string& Host,
                                      uint16_t& Puerto) {
  const size_t a = Texto.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  // The text between the first and last non-blank, so " host:99 " becomes "host:99".
  const std::string t = Texto.substr(a, Texto.find_last_not_of(" \t") - a + 1);
  Puerto = PuertoPorDefecto;
  // Bracketed form: for "[::1]:7777" the bracket closes at 4, the host is "::1" and the rest
  // ":7777" gives the port; "[::1]" alone keeps the default.
  if (t.front() == '[') {
    const size_t cierre = t.find(']');
    if (cierre == std::string::npos || !EsIPv6(t.substr(1, cierre - 1))) return false;
    const std::string resto = t.substr(cierre + 1);
    if (!resto.empty() && (resto[0] != ':' || !LeerPuerto(resto.substr(1), Puerto))) return false;
    Host = t.substr(1, cierre - 1);
    return true;
  }
  // Two or more colons make find and rfind disagree; without brackets such an address cannot carry
  // a port, so "fe80::1" takes the default.
  if (t.find(':') != t.rfind(':')) {
    // Several colons and no brackets: an IPv6 address alone.
    if (!EsIPv6(t)) return false;
    Host = t;
    return true;
  }
  // Zero or one colon; with none, dos is npos and substr takes the whole text. "example.org:9000"
  // gives host "example.org" and port 9000, while "example.org:" fails because the empty port does
  // not read.
  const size_t dos = t.find(':');
  Host = t.substr(0, dos);
  if (Host.empty() || Host.size() > 253) return false;
  for (char c : Host)
    if (!CaracterHost(c)) return false;
  return dos == std::string::npos || LeerPuerto(t.substr(dos + 1), Puerto);
}

std::string TF_PartidasOnline::TextoDireccion(const std::string& Host, uint16_t Puerto) {
  const bool v6 = Host.find(':') != std::string::npos;
  return (v6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Puerto);
}

TF_PartidasOnline::TResultado TF_PartidasOnline::Mostrar() {
  // Logged in, the list is asked for at once; otherwise the player hears why there is
  // none over the dialog, where the address is to be typed.
  if (FCuenta && FEntorno.Servicio)
    Despues([this] { b_BuscarClick(); });
  else
    Despues([this] { Avisar("m82"); });
  // FResultado starts as Cancelado, so a loop that ends without b_UnirseClick yields Cancelado.
  Bucle(Ancho, Alto);
  return FResultado;
}

void TF_PartidasOnline::b_BuscarClick() {
  if (!FCuenta || !FEntorno.Servicio) return Avisar("m82");
  FEntorno.Servicio->EmpezarBusqueda(*FCuenta, FVersion);
  const std::string respuesta = EsperarRespuesta("m71");
  std::vector<TSesionListada> nueva;
  size_t descartadas = 0;
  // descartadas counts entries LeerListaSesiones dropped while keeping the rest; a failed read
  // tells a credentials answer (m79) from any other (m72).
  if (!LeerListaSesiones(respuesta, nueva, &descartadas)) {
    // The list shown before stays: it may still be right.
    return Avisar(LeerRespuestaSesiones(respuesta) == TRespuestaSesiones::Credenciales ? "m79" : "m72");
  }
  Lista = std::move(nueva);
  // The old row index would point into the new list, so the selection is cleared; the address in
  // the field stays.
  Fila = -1;
  if (descartadas) Avisar("m74");
  if (Lista.empty()) Avisar("m73");
}

void TF_PartidasOnline::ElegirFila(int F) {
  if (F < 0 || F >= static_cast<int>(Lista.size())) return;
  Fila = F;
  e_Direccion = TextoDireccion(Lista[F].Direccion, Lista[F].Puerto);
}

void TF_PartidasOnline::b_UnirseClick() {
  std::string host;
  uint16_t puerto = 0;
  // A blank field and an unreadable address both give m33, and the dialog stays open.
  if (e_Direccion.find_first_not_of(" \t") == std::string::npos || !LeerDireccion(e_Direccion, FPuerto, host, puerto))
    return Avisar("m33");
  FDireccion = TextoDireccion(host, puerto);
  FResultado = TResultado::Unirse;
  Cerrar();
}

void TF_PartidasOnline::b_CancelarClick() {
  FResultado = TResultado::Cancelado;
  Cerrar();
}

void TF_PartidasOnline::DibujarContenido() {
  ImGui::PushFont(FEntorno.Capa.FuentePeque());
  ImGui::SetCursorPos(ImVec2(14, 12));
  const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY;
  if (ImGui::BeginTable("##partidas", 5, flags, ImVec2(Ancho - 28, 260))) {
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn(TituloDe("l1").c_str(), ImGuiTableColumnFlags_WidthStretch, 1.4f);
    ImGui::TableSetupColumn(TituloDe("l2").c_str(), ImGuiTableColumnFlags_WidthStretch, 0.6f);
    ImGui::TableSetupColumn(TituloDe("l3").c_str(), ImGuiTableColumnFlags_WidthStretch, 1.6f);
    ImGui::TableSetupColumn(TituloDe("l4").c_str(), ImGuiTableColumnFlags_WidthStretch, 1.6f);
    ImGui::TableSetupColumn(TituloDe("l5").c_str(), ImGuiTableColumnFlags_WidthStretch, 0.8f);
    ImGui::TableHeadersRow();
    for (int f = 0; f < static_cast<int>(Lista.size()); ++f) {
      const TSesionListada& s = Lista[f];
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      // Rows may share a stage name, so the row index keeps each Selectable's ID distinct.
      ImGui::PushID(f);
      // The whole row is one choice.
      if (ImGui::Selectable(s.Fase.c_str(), f == Fila, ImGuiSelectableFlags_SpanAllColumns)) ElegirFila(f);
      // The first click of a double click already ran ElegirFila, so e_Direccion holds this row's
      // address when the deferred join runs.
      if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(0)) Despues([this] { b_UnirseClick(); });
      ImGui::PopID();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(std::to_string(s.Nivel).c_str());
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(TextoDireccion(s.Direccion, s.Puerto).c_str());
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(s.Nombre.c_str());
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(std::to_string(s.Jugadores).c_str());
    }
    ImGui::EndTable();
  }
  Etiqueta(TituloDe("l6"), 14, 286);
  ImGui::SetCursorPos(ImVec2(130, 284));
  ImGui::SetNextItemWidth(Ancho - 144);
  if (ImGui::InputText("##direccion", &e_Direccion, ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CharsNoBlank))
    Despues([this] { b_UnirseClick(); });
  ImGui::PopFont();
  // Three 150-pixel buttons with 20-pixel gaps, centered: x = (600 - 450 - 40) / 2 = 55, giving
  // 55, 225 and 395 at y = 334. The small font is popped first, so they use the font in effect
  // before PushFont.
  const float y = Alto - 46, w = 150, hueco = 20, x = (Ancho - 3 * w - 2 * hueco) / 2;
  if (Boton(TituloDe("b1"), "unirse", x, y, w)) Despues([this] { b_UnirseClick(); });
  if (Boton(TituloDe("b2"), "buscar", x + w + hueco, y, w)) Despues([this] { b_BuscarClick(); });
  if (Boton(TituloDe("b3"), "cancelar", x + 2 * (w + hueco), y, w)) Despues([this] { b_CancelarClick(); });
}
