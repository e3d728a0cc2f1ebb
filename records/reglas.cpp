#include "records/reglas.h"

#include <charconv>
#include <climits>

#include "records/consulta.h"
#include "engine/texto_utf8.h"

namespace {

bool Hay(std::string_view Texto, std::string_view Prohibidos) {
  return Texto.find_first_of(Prohibidos) != std::string_view::npos;
}

}  // namespace

bool NombreCuentaValido(std::string_view Nombre) {
  if (Nombre.empty() || !TextoLimpio(Nombre)) return false;
  if (LargoCaracteres(std::string(Nombre)) > 15) return false;
  if (Nombre == "." || Nombre == "..") return false;
  // Blanks of every kind, the query's own characters, and what a file name cannot hold.
  if (Hay(Nombre, " &#=%+?*/\\:\"<>|")) return false;
  return Nombre.find("\xC2\xA0") == std::string_view::npos && Nombre.find("\xE3\x80\x80") == std::string_view::npos;
}

bool EsDigesto(std::string_view Texto) {
  if (Texto.size() != 32) return false;
  for (char C : Texto)
    if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'))) return false;
  return true;
}

bool LeerEntero32(std::string_view Texto, long long& Valor) {
  if (Texto.empty() || Texto.size() > 11) return false;
  long long V = 0;
  const auto [Fin, Error] = std::from_chars(Texto.data(), Texto.data() + Texto.size(), V);
  if (Error != std::errc() || Fin != Texto.data() + Texto.size()) return false;
  if (V < INT_MIN || V > INT_MAX) return false;
  Valor = V;
  return true;
}

bool LeerSiNo(std::string_view Texto, bool& Valor) {
  if (Texto != "S" && Texto != "N") return false;
  Valor = Texto == "S";
  return true;
}

bool EsCodigoPais(std::string_view Texto) {
  return Texto.size() == 2 && Texto[0] >= 'a' && Texto[0] <= 'z' && Texto[1] >= 'a' && Texto[1] <= 'z';
}

bool TextoCorto(std::string_view Texto, size_t Maximo) {
  return Texto.size() <= Maximo && TextoLimpio(Texto);
}

bool EsIdentificadorFase(std::string_view Texto) {
  if (Texto.empty() || Texto.size() > 64 || Texto == "." || Texto == ".." || !TextoLimpio(Texto)) return false;
  if (Hay(Texto, "/\\")) return false;
  return Mayusculas(std::string(Texto)) == Texto;
}
