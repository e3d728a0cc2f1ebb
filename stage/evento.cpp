/*
 * Reads, checks and writes lines of the event file, where each field ends in a comma.
 * LeerLineaEvento walks a line with TCampos: eleven required fields, then range checks and caps,
 * then optional fields that take defaults once the line is used up. EventoSoportado separately
 * decides whether a parsed event names an actor the game knows, and EscribirLineaEvento writes all
 * twenty fields back in reading order.
 */
#include "stage/evento.h"

#include <algorithm>
#include <climits>

#include "stage/fichero_texto.h"
#include "stage/linea_mapa.h"

namespace {

// Walks the fields of one line. A field is the text before the next comma; with no
// comma left it is empty and the rest of the line is used up.
class TCampos {
 public:
  explicit TCampos(const std::string& Linea) : FResto(Linea) {}
  bool Agotado() const { return FResto.empty(); }
  // False when no comma follows (the field then reads as empty).
  bool Siguiente(std::string& Campo) {
    size_t Coma = FResto.find(',');
    if (Coma == std::string::npos) {
      Campo.clear();
      FResto.clear();
      return false;
    }
    Campo = Recortar(FResto.substr(0, Coma));
    FResto.erase(0, Coma + 1);
    return true;
  }

 private:
  std::string FResto;
};

// Strict parse through LeerEntero that refuses values outside int32_t; Valor is written only on
// success.
bool Entero32(const std::string& Texto, int32_t& Valor) {
  long long V = 0;
  if (!LeerEntero(Texto, V) || V < INT32_MIN || V > INT32_MAX) return false;
  Valor = static_cast<int32_t>(V);
  return true;
}

bool Entero16(const std::string& Texto, int16_t& Valor) {
  int32_t V = 0;
  if (!Entero32(Texto, V) || V < INT16_MIN || V > INT16_MAX) return false;
  Valor = static_cast<int16_t>(V);
  return true;
}

int32_t Tope249(int32_t V) { return std::min<int32_t>(V, 249); }

}  // namespace

bool LeerLineaEvento(const std::string& Linea, TEvento& E, std::string& Motivo) {
  static const char* Nombres[] = {"PosIniScroll", "TipoEvento", "XEnemigo", "YEnemigo",
                                  "TipoEnemigo", "VelocidadEnemigo", "ProbabilidadDisparo",
                                  "DaCapsula", "FinNivel", "IDEnemigo", "Grupo"};
  E = TEvento{};
  TCampos Campos(Linea);
  std::string C[11];
  // All eleven commas must be present before any field is parsed, so a short line reports its
  // first missing comma rather than a bad number.
  for (int i = 0; i < 11; ++i) {
    if (!Campos.Siguiente(C[i])) {
      Motivo = "missing comma after field " + std::to_string(i + 1) + " (" + Nombres[i] + ")";
      return false;
    }
  }
  int32_t Velocidad = 0, Disparo = 0;
  int Malo = -1;
  if (!Entero32(C[0], E.PosIniScroll)) Malo = 0;
  else if (!Entero16(C[1], E.TipoEvento)) Malo = 1;
  else if (!Entero32(C[2], E.XEnemigo)) Malo = 2;
  else if (!Entero32(C[3], E.YEnemigo)) Malo = 3;
  else if (!Entero16(C[4], E.TipoEnemigo)) Malo = 4;
  else if (!Entero32(C[5], Velocidad)) Malo = 5;
  else if (!Entero32(C[6], Disparo)) Malo = 6;
  else if (!Entero32(C[9], E.IDEnemigo)) Malo = 9;
  else if (!Entero32(C[10], E.Grupo)) Malo = 10;
  if (Malo >= 0) {
    Motivo = "field " + std::to_string(Malo + 1) + " (" + Nombres[Malo] + ") is not a number: \"" +
             C[Malo] + "\"";
    return false;
  }
  for (int i : {2, 3}) {
    const int32_t V = i == 2 ? E.XEnemigo : E.YEnemigo;
    if (V < -LimiteCoordenada || V > LimiteCoordenada) {
      Motivo = "field " + std::to_string(i + 1) + " (" + Nombres[i] + ") is far outside the playfield: " +
               std::to_string(V);
      return false;
    }
  }
  // Settings above 249 are capped; lower ones (even negative) are kept as written.
  E.VelocidadEnemigo = static_cast<int16_t>(std::max<int32_t>(Tope249(Velocidad), INT16_MIN));
  E.ProbabilidadDisparo = static_cast<int16_t>(std::max<int32_t>(Tope249(Disparo), INT16_MIN));
  // Only the exact text "1" is true; "2" or a non-number reads as false, since these two fields
  // are never parsed as numbers.
  E.DaCapsula = C[7] == "1";
  E.FinNivel = C[8] == "1";
  E.IDEnemigo = Tope249(E.IDEnemigo);
  E.Grupo = Tope249(E.Grupo);

  // Optional fields: a default only when nothing at all is left of the line.
  std::string T;
  // A leftover piece without its comma reads as empty, which Entero32 refuses, so the line fails
  // here.
  auto Opcional32 = [&](int Numero, const char* Nombre, int32_t& Campo, int32_t PorDefecto) {
    if (Campos.Agotado()) {
      Campo = PorDefecto;
      return true;
    }
    Campos.Siguiente(T);
    if (Entero32(T, Campo)) return true;
    Motivo = "field " + std::to_string(Numero) + " (" + Nombre + ") is not a number: \"" + T + "\"";
    return false;
  };
  // Text fields never fail: a leftover piece without its comma gives the empty text, which
  // EventoSoportado later refuses as a subtype or class.
  auto OpcionalTexto = [&](std::string& Campo, const std::string& PorDefecto) {
    if (Campos.Agotado()) {
      Campo = PorDefecto;
      return;
    }
    Campos.Siguiente(Campo);
  };
  // A missing end position defaults to the start position read in field 1.
  if (!Opcional32(12, "PosFinScroll", E.PosFinScroll, E.PosIniScroll)) return false;
  if (!Opcional32(13, "PosCadScroll", E.PosCadScroll, 0)) return false;
  if (!Opcional32(14, "XVEnemigo", E.XVEnemigo, 0)) return false;
  if (!Opcional32(15, "YVEnemigo", E.YVEnemigo, 0)) return false;
  OpcionalTexto(E.SubTipoEnemigo, "A");
  OpcionalTexto(E.ClaseEnemigo, "N");
  if (!Opcional32(18, "ZEnemigo", E.ZEnemigo, 7)) return false;
  if (!Opcional32(19, "Parametro1", E.Parametro1, 0)) return false;
  std::string Derecha;
  OpcionalTexto(Derecha, "1");
  // With the field missing the event faces right; an empty or "0" field faces left.
  E.MirandoADerechas = Derecha == "1";
  E.LAGCreacion = 0;
  return true;
}

bool EventoSoportado(const TEvento& E, std::string& Motivo) {
  // Only enemies and bosses take a slot of the enemy table; a gift's slot field is unused.
  const bool Regalo = !E.ClaseEnemigo.empty() && E.ClaseEnemigo[0] == 'B';
  if (!Regalo && (E.IDEnemigo < 1 || E.IDEnemigo > 8)) {
    Motivo = "IDEnemigo " + std::to_string(E.IDEnemigo) + " outside 1..8";
    return false;
  }
  if (E.ClaseEnemigo.empty()) {
    Motivo = "empty class";
    return false;
  }
  if (E.SubTipoEnemigo.empty()) {
    Motivo = "empty subtype";
    return false;
  }
  char S = E.SubTipoEnemigo[0];
  if (S < 'A' || S > 'D') {
    Motivo = "subtype \"" + E.SubTipoEnemigo + "\" outside A..D";
    return false;
  }
  char K = E.ClaseEnemigo[0];
  int T = E.TipoEnemigo;
  // N with kind 8 passes, M with kind 3 fails as an unknown kind, and X fails as an unknown class.
  bool Valido = (K == 'N' && T >= 1 && T <= 8) || (K == 'M' && T == 4) || (K == 'B' && (T == 1 || T == 2));
  if (!Valido) {
    if (K != 'N' && K != 'M' && K != 'B')
      Motivo = "unknown class \"" + E.ClaseEnemigo + "\" (N, M or B)";
    else
      Motivo = std::string("unknown kind ") + std::to_string(T) + " for class " + K;
    return false;
  }
  return true;
}

// Every field ends in a comma, as LeerLineaEvento expects, and booleans become 1 or 0;
// IndiceJugadorSigo, LAGCreacion and Parametro2 are not written.
std::string EscribirLineaEvento(const TEvento& E) {
  auto N = [](long long V) { return std::to_string(V) + ","; };
  return N(E.PosIniScroll) + N(E.TipoEvento) + N(E.XEnemigo) + N(E.YEnemigo) + N(E.TipoEnemigo) +
         N(E.VelocidadEnemigo) + N(E.ProbabilidadDisparo) + (E.DaCapsula ? "1," : "0,") +
         (E.FinNivel ? "1," : "0,") + N(E.IDEnemigo) + N(E.Grupo) + N(E.PosFinScroll) +
         N(E.PosCadScroll) + N(E.XVEnemigo) + N(E.YVEnemigo) + E.SubTipoEnemigo + "," +
         E.ClaseEnemigo + "," + N(E.ZEnemigo) + N(E.Parametro1) + (E.MirandoADerechas ? "1," : "0,");
}
