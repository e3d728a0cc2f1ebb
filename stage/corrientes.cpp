#include "stage/corrientes.h"

#include <vector>

#include "stage/fichero_texto.h"

namespace {

// UTF-8 to 16-bit characters; a stray byte stands for itself.
std::u16string Decodificar(const std::string& Texto) {
  std::u16string R;
  for (size_t i = 0; i < Texto.size();) {
    unsigned char C = static_cast<unsigned char>(Texto[i]);
    int Extra = C >= 0xF0 ? 3 : C >= 0xE0 ? 2 : C >= 0xC0 ? 1 : 0;
    char32_t Punto = Extra == 0 ? C : C & (0x3F >> Extra);
    bool Valido = Extra > 0;
    for (int k = 1; Valido && k <= Extra; ++k) {
      if (i + k >= Texto.size()) {
        Valido = false;
      } else {
        unsigned char S = static_cast<unsigned char>(Texto[i + k]);
        if ((S & 0xC0) != 0x80) Valido = false;
        else Punto = (Punto << 6) | (S & 0x3F);
      }
    }
    if (Extra > 0 && !Valido) {
      R += static_cast<char16_t>(C);
      ++i;
      continue;
    }
    R += Punto > 0xFFFF ? u'?' : static_cast<char16_t>(Punto);
    i += Extra + 1;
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
