#pragma once
#include <array>
#include <string>

// The air-current grid: first index the column (0..16), second the row (0..16).
// '^' up, 'v' down, '<' left, '>' right; any other character keeps a bubble's drift.
using TCorrientes = std::array<std::array<char16_t, 17>, 17>;

constexpr int ColumnasCorrientes = 16;
constexpr int FilasCorrientes = 14;

// Every cell of columns 0..15 and rows 0..13 up, the rest 0: a stage without a file.
TCorrientes CorrientesPorDefecto();

// Fills the grid from the text of corrientes.cbo: 14 lines of up to 16 cells (UTF-8).
// Fewer than 14 lines or an empty one among them fails; Motivo and Linea (1-based)
// say where. Cells past the end of a short line hold 0.
bool InterpretarCorrientes(const std::string& Texto, TCorrientes& Corrientes, std::string& Motivo,
                           int& Linea);
