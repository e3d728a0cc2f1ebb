/*
 * Reads an air-current grid from text, one UTF-8 line per row into 16-bit cells, and builds the
 * all-up grid for a stage without a file.
 */
#include "stage/corrientes.h"

#include <vector>

#include "engine/texto_utf8.h"
#include "stage/fichero_texto.h"

namespace {

// UTF-8 to 16-bit characters; a stray byte stands for itself.
std::u16string Decodificar(const std::string& Texto) {
  std::u16string R;
  for (size_t i = 0; i < Texto.size();) {
    const TCaracterUTF8 C = LeerUTF8(Texto, i);
    // A byte that starts no valid sequence (Largo 0) becomes a cell of its own value, and reading
    // moves on by one byte.
    if (C.Largo == 0) {
      R += static_cast<char16_t>(static_cast<unsigned char>(Texto[i]));
      ++i;
      continue;
    }
    // Characters beyond 0xFFFF do not fit one char16_t and become '?'.
    R += C.Codigo > 0xFFFF ? u'?' : static_cast<char16_t>(C.Codigo);
    i += C.Largo;
  }
  return R;
}

}  // namespace

TCorrientes CorrientesPorDefecto() {
  TCorrientes C{};
  for (int Col = 0; Col < ColumnasCorrientes; ++Col)
    for (int Fila = 0; Fila < FilasCorrientes; ++Fila) C[Col][Fila] = u'^';
  return C;
}

bool InterpretarCorrientes(const std::string& Texto, TCorrientes& Corrientes, std::string& Motivo,
                           int& Linea) {
  std::vector<std::string> Lineas = PartirLineas(Texto);
  // The grid is built in a zeroed copy, so Corrientes stays as it was on failure and short lines
  // leave 0 cells; rows past the 14th and cells past the 16th are ignored.
  TCorrientes C{};
  for (int Fila = 0; Fila < FilasCorrientes; ++Fila) {
    Linea = Fila + 1;
    if (Fila >= static_cast<int>(Lineas.size())) {
      Motivo = "the grid has " + std::to_string(Lineas.size()) + " lines, 14 are needed";
      return false;
    }
    std::u16string Celdas = Decodificar(Lineas[Fila]);
    if (Celdas.empty()) {
      Motivo = "empty line";
      return false;
    }
    for (int Col = 0; Col < ColumnasCorrientes && Col < static_cast<int>(Celdas.size()); ++Col)
      C[Col][Fila] = Celdas[Col];
  }
  Linea = 0;
  Corrientes = C;
  return true;
}
