// The stage's text formats: event lines, map lines, the current grid, dates, INI values.
#include <gtest/gtest.h>

#include "stage/corrientes.h"
#include "stage/evento.h"
#include "stage/fecha.h"
#include "stage/lector_ini.h"
#include "stage/linea_mapa.h"

namespace {

// One row per event line. It says whether the line parses and, when it does, which fields are
// expected.
struct TCasoEvento {
  const char* Linea;
  bool Valida;
  int Velocidad, Id, Z;
  const char* SubTipo;
  const char* Clase;
  bool Derecha;
};

// Eleven fields are required, each followed by a comma. 300 in the speed or id field is capped to
// 249. Without the optional fields, Z is 7, the subtype is A, the class is N and the enemy faces
// right. A final field with no comma after it is dropped. A dropped facing field leaves it false,
// but a dropped Z rejects the line. Spaces around numbers are accepted.
TEST(LineaEvento, CamposOpcionalesTopesYComas) {
  const TCasoEvento Casos[] = {
      {"0,0,96,64,3,64,50,0,0,1,0,", true, 64, 1, 7, "A", "N", true},
      {"0,0,96,64,3,64,50,0,0,1,0", false, 0, 0, 0, "", "", false},  // no comma after field 11
      {"0,0,96,64,3,300,50,0,0,300,0,", true, 249, 249, 7, "A", "N", true},
      {"0,0,96,64,3,64,50,0,0,1,0,0,0,0,0,B,M,9,0,0,", true, 64, 1, 9, "B", "M", false},
      {"0,0,96,64,3,64,50,0,0,1,0,0,0,0,0,B,N,5,0,1", true, 64, 1, 5, "B", "N", false},  // final 1 lost
      {"0,0,96,64,3,64,50,0,0,1,0,0,0,0,0,A,N,9", false, 0, 0, 0, "", "", false},        // final Z lost
      {"0,0,96,x,3,64,50,0,0,1,0,", false, 0, 0, 0, "", "", false},
      {" 0 , 0 ,96,64,3,64,50,0,0,1,0,", true, 64, 1, 7, "A", "N", true},
  };
  for (const auto& C : Casos) {
    TEvento E;
    std::string Motivo;
    ASSERT_EQ(LeerLineaEvento(C.Linea, E, Motivo), C.Valida) << C.Linea << " " << Motivo;
    if (!C.Valida) {
      // Every rejected line must come with a reason.
      EXPECT_FALSE(Motivo.empty());
      continue;
    }
    EXPECT_EQ(E.VelocidadEnemigo, C.Velocidad) << C.Linea;
    EXPECT_EQ(E.IDEnemigo, C.Id) << C.Linea;
    EXPECT_EQ(E.ZEnemigo, C.Z) << C.Linea;
    EXPECT_EQ(E.SubTipoEnemigo, C.SubTipo) << C.Linea;
    EXPECT_EQ(E.ClaseEnemigo, C.Clase) << C.Linea;
    EXPECT_EQ(E.MirandoADerechas, C.Derecha) << C.Linea;
    // In every valid case the end scroll position equals the start.
    EXPECT_EQ(E.PosFinScroll, E.PosIniScroll) << C.Linea;
  }
}

// Writing, reading and writing again must give the same text. A negative X and non-default class,
// flags and facing are included.
TEST(LineaEvento, EscrituraYLecturaSonInversas) {
  TEvento E;
  E.XEnemigo = -12;
  E.YEnemigo = 470;
  E.TipoEnemigo = 4;
  E.ClaseEnemigo = "M";
  E.FinNivel = true;
  E.IDEnemigo = 3;
  E.MirandoADerechas = false;
  TEvento L;
  std::string Motivo;
  ASSERT_TRUE(LeerLineaEvento(EscribirLineaEvento(E), L, Motivo)) << Motivo;
  EXPECT_EQ(EscribirLineaEvento(L), EscribirLineaEvento(E));
}

// Class N takes types and slots 1 to 8; 0 and 9 are rejected. The subtype must not be E or empty.
// M accepts type 4 but not 3, and needs a nonzero slot. B accepts types 1 and 2 and ignores the
// slot. Empty and unknown classes are rejected.
TEST(LineaEvento, SoloLasClasesTiposYHuecosQueElJuegoConoce) {
  struct {
    const char* Clase;
    int Tipo;
    const char* SubTipo;
    int Id;
    bool Soportado;
  } Casos[] = {{"N", 1, "A", 1, true},  {"N", 8, "D", 8, true},  {"N", 9, "A", 1, false}, {"N", 0, "A", 1, false},
               {"N", 1, "A", 0, false}, {"N", 1, "A", 9, false}, {"N", 1, "E", 1, false}, {"N", 1, "", 1, false},
               {"", 1, "A", 1, false},  {"M", 4, "A", 1, true},  {"M", 3, "A", 1, false}, {"B", 1, "A", 1, true},
               {"B", 2, "A", 1, true},  {"B", 3, "A", 1, false}, {"X", 1, "A", 1, false},
               // a gift takes no enemy slot, so its slot field does not matter; a boss's does
               {"B", 1, "A", 0, true},  {"B", 2, "A", 249, true}, {"M", 4, "A", 0, false}};
  for (const auto& C : Casos) {
    TEvento E;
    E.ClaseEnemigo = C.Clase;
    E.TipoEnemigo = static_cast<int16_t>(C.Tipo);
    E.SubTipoEnemigo = C.SubTipo;
    E.IDEnemigo = C.Id;
    std::string Motivo;
    EXPECT_EQ(EventoSoportado(E, Motivo), C.Soportado) << C.Clase << C.Tipo << C.SubTipo << " id " << C.Id;
  }
}

// Seven fields with commas are required. AnimSpeed and Plano are optional and default to 10 and 0.
// An eighth field of 0 with no ninth still reads as 10. A field without a trailing comma, an empty
// file name, a non-number or a short line rejects the line. Negative positions and zero columns
// are accepted.
TEST(LineaMapa, CamposYComas) {
  struct {
    const char* Linea;
    bool Valida;
    int Columnas, AnimSpeed, Plano;
  } Casos[] = {{"0,0,3,2,1,Pared.bmp,0,", true, 3, 10, 0},
               {"0,0,3,2,1,Pared.bmp,0", false, 0, 0, 0},
               {"40,380,6,1,5,Bloque.bmp,0,0,", true, 6, 10, 0},
               {"40,380,6,1,5,Bloque.bmp,0,25,8,", true, 6, 25, 8},
               {"40,380,6,1,5,Bloque.bmp,0,25,8", false, 0, 0, 0},
               {"-16,-8,0,1,5,Bloque.bmp,2,", true, 0, 10, 0},
               {"40,abc,6,1,5,Bloque.bmp,0,", false, 0, 0, 0},
               {"40,380,6,1,5,,0,", false, 0, 0, 0},
               {"", false, 0, 0, 0},
               {"40,380,6,", false, 0, 0, 0}};
  for (const auto& C : Casos) {
    TLineaMapa L;
    std::string Motivo;
    ASSERT_EQ(LeerLineaMapa(C.Linea, L, Motivo), C.Valida) << C.Linea;
    if (!C.Valida) {
      continue;
    }
    EXPECT_EQ(L.Columnas, C.Columnas);
    EXPECT_EQ(L.AnimSpeed, C.AnimSpeed);
    EXPECT_EQ(L.Plano, C.Plano);
  }
}

// Only a dot is accepted as the decimal point, and surrounding spaces are fine. A comma, words,
// empty text and "inf" are rejected.
TEST(LineaMapa, VersionDeCabecera) {
  struct {
    const char* Texto;
    bool Valida;
    double Valor;
  } Casos[] = {{"1", true, 1}, {"0.9", true, 0.9}, {"1.5", true, 1.5}, {" 1 ", true, 1},
               {"1,5", false, 0}, {"uno", false, 0}, {"", false, 0}, {"inf", false, 0}};
  for (const auto& C : Casos) {
    double V = -1;
    ASSERT_EQ(LeerVersionMapa(C.Texto, V), C.Valida) << C.Texto;
    if (C.Valida) {
      EXPECT_DOUBLE_EQ(V, C.Valor);
    }
  }
}

// The grid is indexed as [column][row]. C[3][0] is the fourth character of the first line, and
// C[1][13] is on the fourteenth line. Cells past a line's end stay 0, as index 16 of a
// 16-character line shows.
TEST(Corrientes, RejillaDeCatorceLineas) {
  std::string Texto = ">>>>^^^^^^^^^^^^\n";
  for (int i = 1; i < 13; ++i) Texto += "^^^^^^^^^^^^^^^^\n";
  Texto += "<<\n";  // a short last line: the rest of its cells are 0
  TCorrientes C{};
  std::string Motivo;
  int Linea = 0;
  ASSERT_TRUE(InterpretarCorrientes(Texto, C, Motivo, Linea)) << Motivo;
  EXPECT_EQ(C[0][0], u'>');
  EXPECT_EQ(C[3][0], u'>');
  EXPECT_EQ(C[4][0], u'^');
  EXPECT_EQ(C[1][13], u'<');
  EXPECT_EQ(C[2][13], 0);
  EXPECT_EQ(C[16][0], 0);

  // A grid that ends too early fails, and Linea names the first missing line.
  EXPECT_FALSE(InterpretarCorrientes(">>>>\n", C, Motivo, Linea));
  EXPECT_EQ(Linea, 2);
  std::string ConHueco = Texto;
  ConHueco.replace(ConHueco.find('\n') + 1, 17, "\n");
  EXPECT_FALSE(InterpretarCorrientes(ConHueco, C, Motivo, Linea));
  EXPECT_EQ(Linea, 2);

  // In the default grid, columns 0 to 15 of row 13 hold a direction. Column 16 and row 14 are 0.
  TCorrientes D = CorrientesPorDefecto();
  EXPECT_EQ(D[15][13], u'^');
  EXPECT_EQ(D[16][0], 0);
  EXPECT_EQ(D[0][14], 0);
}

// Day, month and year are accepted with "/", "-" or "." between them, as well as year-first ISO
// order and two-digit years (99 reads as 1999). Mixed separators, 31 February and words give no
// date.
TEST(Fechas, FormasCortasHabituales) {
  const double Navidad = DiaDeFecha(2023, 12, 25);
  struct {
    const char* Texto;
    double Esperada;  // 0: not a date
  } Casos[] = {{"25/12/2023", Navidad}, {"25-12-2023", Navidad},      {"25.12.2023", Navidad},
               {"25/12/23", Navidad},   {"2023-12-25", Navidad},      {"2023/12/25", Navidad},
               {"5/1/2024", DiaDeFecha(2024, 1, 5)}, {"31/02/2023", 0}, {"25/12-2023", 0},
               {"hoy", 0},              {"", 0},                      {"1/1/99", DiaDeFecha(1999, 1, 1)}};
  for (const auto& C : Casos) {
    auto F = InterpretarFecha(C.Texto);
    if (C.Esperada == 0) {
      EXPECT_FALSE(F.has_value()) << C.Texto;
    } else {
      ASSERT_TRUE(F.has_value()) << C.Texto;
      EXPECT_DOUBLE_EQ(*F, C.Esperada) << C.Texto;
    }
  }
  // Day 0 is 30 December 1899, and days are counted from there.
  EXPECT_DOUBLE_EQ(DiaDeFecha(1899, 12, 30), 0);
  EXPECT_EQ(FechaATexto(Navidad), "25/12/2023");
}

TEST(LectorIni, ValoresPorDefectoYFicherosDanados) {
  TLectorIni Ini;
  ASSERT_EQ(Ini.CargarTexto("[Datos]\nN=12\nM=12abc\nB=1\nC=0\nD=si\nF=25/12/2023\nR=2.5\n"),
            TResultadoLectura::Correcto);
  EXPECT_EQ(Ini.LeerEntero("datos", "n", 7), 12);
  EXPECT_EQ(Ini.LeerEntero("Datos", "M", 7), 7);
  EXPECT_EQ(Ini.LeerEntero("Datos", "X", 7), 7);
  EXPECT_TRUE(Ini.LeerBool("Datos", "B", false));
  EXPECT_FALSE(Ini.LeerBool("Datos", "C", true));
  EXPECT_TRUE(Ini.LeerBool("Datos", "D", true));
  EXPECT_DOUBLE_EQ(Ini.LeerFecha("Datos", "F"), DiaDeFecha(2023, 12, 25));
  EXPECT_DOUBLE_EQ(Ini.LeerFecha("Datos", "N"), Hoy());
  EXPECT_DOUBLE_EQ(Ini.LeerReal("Datos", "R", 0), 2.5);
  EXPECT_EQ(Ini.LineaDe("Datos", "B"), 4);
  // The NUL and control bytes make the text Ilegible. That load also drops the earlier values, so
  // N falls back to its default 7.
  EXPECT_EQ(Ini.CargarTexto(std::string("[Datos]\nN=1\0\x01\x02", 14)), TResultadoLectura::Ilegible);
  EXPECT_EQ(Ini.LeerEntero("Datos", "N", 7), 7);
  // Text one byte over LimiteFicheroIni is reported as Enorme.
  EXPECT_EQ(Ini.CargarTexto(std::string(LimiteFicheroIni + 1, 'a')), TResultadoLectura::Enorme);
}

}  // namespace
