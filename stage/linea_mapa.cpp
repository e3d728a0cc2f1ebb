/*
 * Parses and writes the object lines of the map file and reads its version line. LeerLineaMapa
 * splits a line at commas into up to nine fields, checks the numbers and the coordinate range, and
 * gives a reason when it refuses. EscribirLineaMapa writes all nine fields back in the same
 * comma-terminated form.
 */
#include "stage/linea_mapa.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "stage/fichero_texto.h"

namespace {

// Fails on text that is not a whole number or lies outside [Min, Max]. V is written only on
// success.
bool Entero(const std::string& T, int32_t& V, int32_t Min = INT32_MIN, int32_t Max = INT32_MAX) {
  long long N = 0;
  if (!LeerEntero(T, N) || N < Min || N > Max) return false;
  V = static_cast<int32_t>(N);
  return true;
}

}  // namespace

bool LeerLineaMapa(const std::string& Linea, TLineaMapa& O, std::string& Motivo) {
  static const char* Nombres[] = {"X", "Y", "Columnas", "Lineas", "Z", "Grafico", "Tipo", "AnimSpeed", "Plano"};
  O = TLineaMapa{};
  if (Recortar(Linea).empty()) {
    Motivo = "empty line";
    return false;
  }
  std::string Resto = Linea;
  std::string C[9];
  int Presentes = 0;
  // Every field must end with a comma. The loop ends when nothing follows the last comma, and
  // anything after a ninth field is ignored. For example, "1,2,3" fails at field 3 for lack of a
  // comma.
  for (int i = 0; i < 9 && !Resto.empty(); ++i) {
    size_t Coma = Resto.find(',');
    if (Coma == std::string::npos) {
      Motivo = "missing comma after field " + std::to_string(i + 1) + " (" + Nombres[i] + ")";
      return false;
    }
    C[i] = Recortar(Resto.substr(0, Coma));
    Resto.erase(0, Coma + 1);
    Presentes = i + 1;
  }
  if (Presentes < 7) {
    Motivo = "only " + std::to_string(Presentes) + " fields, 7 are needed";
    return false;
  }
  int32_t Tipo = 0, Plano = 0;
  int Malo = -1;
  // Fields are checked in order and the first bad one is named. Tipo and Plano are read as 32-bit
  // values limited to the 16-bit range, so the later casts cannot wrap.
  if (!Entero(C[0], O.X)) Malo = 0;
  else if (!Entero(C[1], O.Y)) Malo = 1;
  else if (!Entero(C[2], O.Columnas)) Malo = 2;
  else if (!Entero(C[3], O.Lineas)) Malo = 3;
  else if (!Entero(C[4], O.Z)) Malo = 4;
  else if (!Entero(C[6], Tipo, INT16_MIN, INT16_MAX)) Malo = 6;
  else if (Presentes > 7 && !Entero(C[7], O.AnimSpeed)) Malo = 7;
  else if (Presentes > 8 && !Entero(C[8], Plano, INT16_MIN, INT16_MAX)) Malo = 8;
  if (Malo >= 0) {
    Motivo = "field " + std::to_string(Malo + 1) + " (" + Nombres[Malo] + ") is not a number: \"" + C[Malo] + "\"";
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    const int32_t V = i == 0 ? O.X : O.Y;
    if (V < -LimiteCoordenada || V > LimiteCoordenada) {
      Motivo = "field " + std::to_string(i + 1) + " (" + Nombres[i] + ") is far outside the playfield: " +
               std::to_string(V);
      return false;
    }
  }
  if (C[5].empty()) {
    Motivo = "field 6 (Grafico) is empty";
    return false;
  }
  O.Grafico = C[5];
  O.Tipo = static_cast<int16_t>(Tipo);
  O.Plano = static_cast<int16_t>(Plano);
  // An explicit 0 also becomes 10. With only seven fields, as in "10,20,1,1,0,pared.bmp,3,",
  // AnimSpeed stays 10 and Plano stays 0.
  if (O.AnimSpeed == 0) O.AnimSpeed = 10;
  return true;
}

bool LeerVersionMapa(const std::string& Linea, double& Version) {
  std::string T = Recortar(Linea);
  // std::from_chars rejects a leading plus sign, so it is removed first. The fixed format accepts
  // "1" or "1.5" but no exponent.
  if (!T.empty() && T[0] == '+') T.erase(0, 1);
  double V = 0;
  // from_chars ignores the locale: the point is always the decimal separator.
  auto [Fin, Error] = std::from_chars(T.data(), T.data() + T.size(), V, std::chars_format::fixed);
  if (T.empty() || Error != std::errc() || Fin != T.data() + T.size() || !std::isfinite(V)) return false;
  Version = V;
  return true;
}

std::string EscribirLineaMapa(const TLineaMapa& O) {
  auto N = [](long long V) { return std::to_string(V) + ","; };
  return N(O.X) + N(O.Y) + N(O.Columnas) + N(O.Lineas) + N(O.Z) + O.Grafico + "," + N(O.Tipo) +
         N(O.AnimSpeed) + N(O.Plano);
}
