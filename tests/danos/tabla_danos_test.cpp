// The README's table of damaged files, kept true: every row has a case and every case a
// row, and each case, run on a damaged file, says what its row states.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/danos/tabla_danos.h"

namespace danos {
namespace {

struct TFila {
  std::string Fichero, Dano, Hace, Dice;  // Dice: the words logged or shown, "" for none
};

std::string LeerTexto(const fs::path& Ruta) {
  std::ifstream f(Ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string Recortar(std::string T) {
  const auto Blanco = [](unsigned char c) { return c == ' ' || c == '\t'; };
  while (!T.empty() && Blanco(T.back())) T.pop_back();
  size_t i = 0;
  while (i < T.size() && Blanco(T[i])) ++i;
  return T.substr(i);
}

// The table under the heading "### Damaged files": | Key | File | Damage | What the game does | It says |
std::map<std::string, TFila> FilasReadme() {
  std::istringstream Texto(LeerTexto(fs::path(TARVELLA_SOURCE_DIR) / "README.md"));
  std::map<std::string, TFila> Filas;
  std::string Linea;
  bool Dentro = false;
  while (std::getline(Texto, Linea)) {
    if (Linea.rfind("### ", 0) == 0 || Linea.rfind("## ", 0) == 0) Dentro = Linea == "### Damaged files";
    if (!Dentro || Linea.rfind("| `", 0) != 0) continue;
    std::vector<std::string> Columnas;
    std::string Columna;
    bool Codigo = false;
    for (char c : Linea.substr(1)) {
      if (c == '`') Codigo = !Codigo;
      if (c == '|' && !Codigo) {
        Columnas.push_back(Recortar(Columna));
        Columna.clear();
      } else {
        Columna += c;
      }
    }
    EXPECT_EQ(Columnas.size(), 5u) << Linea;
    if (Columnas.size() != 5) continue;
    const std::string Clave = Columnas[0].substr(1, Columnas[0].size() - 2);
    std::string Dice = Columnas[4];
    if (Dice.size() >= 2 && Dice.front() == '`' && Dice.back() == '`') Dice = Dice.substr(1, Dice.size() - 2);
    else Dice.clear();
    EXPECT_TRUE(Filas.emplace(Clave, TFila{Columnas[1], Columnas[2], Columnas[3], Dice}).second)
        << "row " << Clave << " twice";
  }
  return Filas;
}

std::vector<TCasoDano> Casos() {
  std::vector<TCasoDano> T = CasosJuego();
  for (auto* Grupo : {&CasosFase, &CasosRed})
    for (auto& C : Grupo()) T.push_back(std::move(C));
  return T;
}

// True when one of the test sources defines the test "Suite.Name".
bool ExistePrueba(const std::string& Nombre) {
  const size_t Punto = Nombre.find('.');
  if (Punto == std::string::npos) return false;
  const std::string Buscado = "(" + Nombre.substr(0, Punto) + ", " + Nombre.substr(Punto + 1) + ")";
  for (const auto& E : fs::recursive_directory_iterator(fs::path(TARVELLA_SOURCE_DIR) / "tests")) {
    if (E.path().extension() != ".cpp") continue;
    const std::string Texto = LeerTexto(E.path());
    for (size_t Pos = Texto.find(Buscado); Pos != std::string::npos; Pos = Texto.find(Buscado, Pos + 1))
      for (const std::string Macro : {"TEST", "TEST_F", "TEST_P"})
        if (Pos >= Macro.size() && Texto.compare(Pos - Macro.size(), Macro.size(), Macro) == 0) return true;
  }
  return false;
}

TEST(TablaDanos, EveryRowHasACaseAndEveryCaseARow) {
  const auto Filas = FilasReadme();
  ASSERT_FALSE(Filas.empty()) << "no table under \"### Damaged files\" in the README";
  std::map<std::string, int> Vistos;
  for (const TCasoDano& C : Casos()) {
    EXPECT_EQ(++Vistos[C.Clave], 1) << "case " << C.Clave << " twice";
    EXPECT_TRUE(Filas.count(C.Clave)) << "case " << C.Clave << " has no row in the README";
    EXPECT_TRUE(C.Probar || C.Prueba) << C.Clave << " is checked nowhere";
    if (C.Prueba) {
      EXPECT_TRUE(ExistePrueba(C.Prueba)) << C.Clave << " points at " << C.Prueba << ", which is gone";
    }
    // What a row says it logs is shown by running the case, not by another test.
    if (Filas.count(C.Clave) && !Filas.at(C.Clave).Dice.empty()) {
      EXPECT_TRUE(C.Probar) << C.Clave << " states a message that no case produces";
    }
  }
  for (const auto& [Clave, Fila] : Filas) EXPECT_TRUE(Vistos.count(Clave)) << "row " << Clave << " has no case";
}

// True when Linea holds Texto, where each "…" of Texto stands for any run of characters
// (a temporary folder, a system's reason).
bool Dice(const std::string& Linea, const std::string& Texto) {
  static const std::string Elipsis = "\u2026";
  size_t Desde = 0, Pos = 0;
  while (true) {
    const size_t Fin = Texto.find(Elipsis, Desde);
    const std::string Trozo = Texto.substr(Desde, Fin == std::string::npos ? std::string::npos : Fin - Desde);
    Pos = Linea.find(Trozo, Pos);
    if (Pos == std::string::npos) return false;
    Pos += Trozo.size();
    if (Fin == std::string::npos) return true;
    Desde = Fin + Elipsis.size();
  }
}

}  // namespace

void PrintTo(const TCasoDano& C, std::ostream* Salida) { *Salida << C.Clave; }

namespace {

class TablaDanosCaso : public ::testing::TestWithParam<TCasoDano> {};

TEST_P(TablaDanosCaso, SaysWhatItsRowStates) {
  const TCasoDano& C = GetParam();
  const auto Filas = FilasReadme();
  ASSERT_TRUE(Filas.count(C.Clave));
  const TFila& F = Filas.at(C.Clave);
  SCOPED_TRACE(F.Fichero + ", " + F.Dano);
  TCarpeta Carpeta;
  const std::vector<std::string> Dicho = C.Probar(Carpeta);
  if (F.Dice.empty()) return;
  const bool Visto = std::any_of(Dicho.begin(), Dicho.end(), [&](const std::string& L) { return Dice(L, F.Dice); });
  std::string Todo;
  for (const std::string& L : Dicho) Todo += "\n  " + L;
  EXPECT_TRUE(Visto) << "expected \"" << F.Dice << "\" among:" << Todo;
}

std::string NombreCaso(const ::testing::TestParamInfo<TCasoDano>& I) {
  std::string N = I.param.Clave;
  std::replace(N.begin(), N.end(), '-', '_');
  return N;
}

// The rows that only point at a loader's own test have nothing to run here.
std::vector<TCasoDano> CasosQueCorren() {
  std::vector<TCasoDano> T;
  for (auto& C : Casos())
    if (C.Probar) T.push_back(std::move(C));
  return T;
}

INSTANTIATE_TEST_SUITE_P(Filas, TablaDanosCaso, ::testing::ValuesIn(CasosQueCorren()), NombreCaso);

}  // namespace
}  // namespace danos
