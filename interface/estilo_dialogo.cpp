/*
 * Pushes eleven ImGui style colours at once and returns their count, taken from the array's size
 * so it stays right when entries change. The caller passes that count to PopStyleColor after
 * drawing.
 */
#include "interface/estilo_dialogo.h"

#include <imgui.h>

#include <iterator>
#include <utility>

int EmpujarColoresJuego() {
  const ImVec4 negro(0, 0, 0, 1), gris1(0.18f, 0.18f, 0.18f, 1), gris2(0.30f, 0.30f, 0.30f, 1),
      gris3(0.42f, 0.42f, 0.42f, 1);
  const std::pair<ImGuiCol, ImVec4> colores[] = {
      {ImGuiCol_FrameBg, negro},          {ImGuiCol_FrameBgHovered, gris1}, {ImGuiCol_FrameBgActive, gris2},
      {ImGuiCol_CheckMark, ImVec4(1, 1, 1, 1)}, {ImGuiCol_Header, gris2}, {ImGuiCol_HeaderHovered, gris3},
      {ImGuiCol_HeaderActive, gris3},     {ImGuiCol_PopupBg, negro},        {ImGuiCol_NavHighlight, ImVec4(1, 1, 1, 1)},
      {ImGuiCol_TextSelectedBg, ImVec4(0.25f, 0.25f, 0.6f, 1)},           {ImGuiCol_TableHeaderBg, gris1},
  };
  for (const auto& [col, valor] : colores) ImGui::PushStyleColor(col, valor);
  return static_cast<int>(std::size(colores));
}
