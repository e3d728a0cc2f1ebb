/*
 * Tests the language-file component. It covers the encoding between in-game text and .lng values,
 * where "|" is a line break and "@" closes the value, and the mapping of charset names. It also
 * covers how TLenguaje lists, loads, writes and falls back on its built-in texts. Each fixture
 * test works in its own temporary folder with a Lenguajes subfolder, which is removed afterwards.
 * Files are written and read in binary, so every byte reaches the reader as given. Written files
 * are checked whole or one section at a time.
 */
#include "interface/lenguaje.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LenguajeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep concurrent runs and separate tests out of each other's
    // folders. remove_all clears anything left by an earlier run that crashed.
    Carpeta = fs::temp_directory_path() / ("tarvella_lng_" + std::to_string(::getpid()) + "_" + Info->name());
    fs::remove_all(Carpeta);
    fs::create_directories(Carpeta / "Lenguajes");
  }
  void TearDown() override { fs::remove_all(Carpeta); }

  void Escribir(const std::string& Fichero, const std::string& Datos) {
    // Binary mode keeps the exact bytes, including NULs, non-UTF-8 bytes and "\n" line ends, on
    // every platform.
    std::ofstream F(Carpeta / "Lenguajes" / Fichero, std::ios::binary);
    F << Datos;
  }
  std::string Leer(const std::string& Fichero) {
    std::ifstream F(Carpeta / "Lenguajes" / Fichero, std::ios::binary);
    std::stringstream S;
    S << F.rdbuf();
    return S.str();
  }
  // Lines of one section of a written file, in their order.
  std::vector<std::string> LineasSeccion(const std::string& Datos, const std::string& Seccion) {
    std::vector<std::string> Lineas;
    std::istringstream S(Datos);
    bool Dentro = false;
    // A line that starts with "[" switches the current section: only an exact "[Seccion]" enters
    // it, and any other header leaves it. Header lines and blank lines are never collected.
    for (std::string Linea; std::getline(S, Linea);) {
      if (!Linea.empty() && Linea[0] == '[') {
        Dentro = Linea == "[" + Seccion + "]";
        continue;
      }
      if (Dentro && !Linea.empty()) Lineas.push_back(Linea);
    }
    return Lineas;
  }

  fs::path Carpeta;
};

TEST(LngATexto, DecodesLineBreaksAndDropsTheEndMarker) {
  struct TCaso {
    std::string Valor;
    std::string Texto;
  };
  // Decoding drops the last character whether or not it is "@", so "hola" loses its "a". Blanks
  // right after a "|" are trimmed, but a blank before the "@" stays. The final UTF-8 é is removed
  // as one whole character.
  const std::vector<TCaso> Casos = {
      {"aceptar@", "aceptar"},
      {"hola", "hol"},                     // no end marker: the last real character goes
      {"@", ""},
      {"", ""},
      {"uno|dos@", "uno\rdos"},
      {"uno||dos@", "uno\r\rdos"},         // an empty line between two lines
      {"uno|   dos @", "uno\rdos "},       // blanks after a break go, those before "@" stay
      {" y esta@", " y esta"},
      {"h\xC3\xA9", "h"},                  // the last character, not its last byte
  };
  for (const TCaso& C : Casos) EXPECT_EQ(TLenguaje::LngATexto(C.Valor), C.Texto) << C.Valor;

  const std::string Largo = "a|" + std::string(1500, 'x') + "@";
  // Long values are cut. After "a" and the break, only 999 of the 1500 x survive, and the end
  // marker goes with the cut.
  EXPECT_EQ(TLenguaje::LngATexto(Largo), "a\r" + std::string(999, 'x'));
}

// Encoding is not the exact inverse of decoding. "\r\n", "\r" and "\n" each become one "|", and a
// run of breaks collapses to one, so "uno\r\rdos" comes back as a single break. Decoding
// "uno||dos@", by contrast, gives two breaks.
TEST(TextoALng, EncodesLineBreaksAndAppendsTheEndMarker) {
  EXPECT_EQ(TLenguaje::TextoALng("aceptar"), "aceptar@");
  EXPECT_EQ(TLenguaje::TextoALng(""), "@");
  EXPECT_EQ(TLenguaje::TextoALng("uno\rdos"), "uno|dos@");
  EXPECT_EQ(TLenguaje::TextoALng("uno\r\rdos"), "uno|dos@");  // the second break is trimmed away
  EXPECT_EQ(TLenguaje::TextoALng("uno\r\ndos\ntres"), "uno|dos|tres@");
  EXPECT_EQ(TLenguaje::TextoALng(" y esta "), " y esta @");
  EXPECT_EQ(TLenguaje::TextoALng("uno\rtiene la version "), "uno|tiene la version @");
}

TEST(CharSet, ExactUpperCaseNamesOnly) {
  // Only exact upper-case names are recognised. Lower case and unknown names both give 1, which is
  // also the charset of the built-in texts.
  EXPECT_EQ(TLenguaje::CharSetDeNombre("RUSSIAN_CHARSET"), 204);
  EXPECT_EQ(TLenguaje::CharSetDeNombre("russian_charset"), 1);
  EXPECT_EQ(TLenguaje::CharSetDeNombre("ANSI_CHARSET"), 0);
  EXPECT_EQ(TLenguaje::CharSetDeNombre("OEM_CHARSET"), 255);
  EXPECT_EQ(TLenguaje::CharSetDeNombre("KLINGON"), 1);
}

TEST_F(LenguajeTest, BuiltInTextsStandInForAMissingFile) {
  TLenguaje L(Carpeta);
  // Before any load, every key reads as empty, not as its built-in text.
  EXPECT_EQ(L.Texto("m24"), "");  // nothing before the first load
  L.CargarLenguaje("noexiste");
  // A load from a missing file falls back to the built-in set. Lookups ignore case, so "M24" finds
  // m24.
  EXPECT_EQ(L.Texto("b1"), "aceptar");
  EXPECT_EQ(L.Texto("M24"), "¿ desea salir del juego ?");
  EXPECT_EQ(L.Texto("m26b"), " y esta version es la ");
  EXPECT_EQ(L.Texto("m42k"), "el equipo ");
  EXPECT_EQ(L.Texto("m38"),
            "el servidor de las partidas no responde. intentelo mas tarde.\r\rla partida se ha creado pero no "
            "esta visible en internet.\rindique su direccion IP a los jugadores.");
  // m26 and m102 are not among the built-in keys, so they stay empty even after the fallback.
  EXPECT_EQ(L.Texto("m26"), "");
  EXPECT_EQ(L.Texto("m102"), "");
  EXPECT_EQ(L.CharSetIdioma(), 1);
  // 148 built-in texts: 12 buttons followed by 136 messages, the same counts written to a new file
  // below.
  EXPECT_EQ(TLenguaje::TextosPorDefecto().size(), 148u);
}

// IdiomaDelSistema tries LC_ALL, then LC_MESSAGES, then LANG, and treats an empty value as unset.
// It takes the code before "_". That code is matched against each file's Codigo, or against the
// start of its name when Codigo is missing. When nothing matches, including "C", the configured
// name comes back exactly as it was passed.
TEST_F(LenguajeTest, AFirstStartTakesTheLanguageOfTheSystemsLocaleElseSpanish) {
  Escribir("English.lng", "[Idioma]\nCodigo=en\n");
  Escribir("Español.lng", "[Idioma]\nCodigo=es\n");
  Escribir("Deutsch.lng", "[Idioma]\n");  // no code: its name's first letters
  TLenguaje L(Carpeta);
  L.CargarListaIdiomas("Español");
  const struct {
    const char *LcAll, *LcMessages, *Lang, *Idioma;
  } Casos[] = {
      {nullptr, nullptr, "en_GB.UTF-8", "english"},
      {"es_ES.UTF-8", "en_US", "en_US", "español"},
      {nullptr, "en_US.UTF-8", "es_ES", "english"},
      {"", nullptr, "de_AT@euro", "deutsch"},
      {nullptr, nullptr, "fr_FR.UTF-8", "Español"},
      {nullptr, nullptr, "C.UTF-8", "Español"},
      {nullptr, nullptr, nullptr, "Español"},
  };
  for (const auto& C : Casos) {
    // The lookup answers only the three variable names and gives nullptr for any other, so the
    // real environment of the test process is never read.
    const std::string Visto = L.IdiomaDelSistema([&](const char* N) -> const char* {
      const std::string V = N;
      return V == "LC_ALL" ? C.LcAll : V == "LC_MESSAGES" ? C.LcMessages : V == "LANG" ? C.Lang : nullptr;
    });
    EXPECT_EQ(Visto, C.Idioma) << (C.Lang ? C.Lang : "-");
  }
}

// With no language file at all, the Spanish file is created from the built-in texts. It is listed
// in lower case at index 0.
TEST_F(LenguajeTest, FirstStartCreatesTheSpanishFile) {
  TLenguaje L(Carpeta);
  L.CargarListaIdiomas("Español");
  ASSERT_EQ(L.ListaIdiomas(), std::vector<std::string>{"español"});
  EXPECT_EQ(L.IndiceIdioma(), 0);
  ASSERT_TRUE(fs::exists(Carpeta / "Lenguajes" / "Español.lng"));

  const std::string Datos = Leer("Español.lng");
  const auto Mensajes = LineasSeccion(Datos, "Mensajes");
  EXPECT_EQ(Mensajes.size(), 136u);
  EXPECT_EQ(LineasSeccion(Datos, "Botones").size(), 12u);
  EXPECT_EQ(LineasSeccion(Datos, "Conectarse").size(), 7u);
  EXPECT_EQ(LineasSeccion(Datos, "PartidasOnline").size(), 9u);
  // No options provider is set here, so no [Opciones] section is written. The new file has no
  // [Idioma] section either.
  EXPECT_EQ(Datos.find("[Opciones]"), std::string::npos);
  EXPECT_EQ(Datos.find("[Idioma]"), std::string::npos);
  EXPECT_EQ(Mensajes.front(), "m1=no se encuentra el fichero @");
  EXPECT_NE(Datos.find("\nm26a=la version del juego no coincide.|el servidor tiene la version @\n"), std::string::npos);
  // Only the split keys m26a, m26b and m42k are written, never m26 or m42 themselves.
  EXPECT_EQ(Datos.find("\nm26="), std::string::npos);
  EXPECT_EQ(Datos.find("\nm42="), std::string::npos);
  EXPECT_NE(Datos.find("\nm42k=el equipo @\n"), std::string::npos);
  EXPECT_NE(Datos.find("mas tarde.|la partida"), std::string::npos);  // "||" comes back as one break
  EXPECT_NE(Datos.find("\nl4=sesión@\n"), std::string::npos);

  // Read back, the INI reader trims the leading blank of m26b.
  TLenguaje Otro(Carpeta);
  Otro.CargarLenguaje("español");
  // Reading back shows that a leading blank does not survive a round trip through the file, though
  // a trailing one does.
  EXPECT_EQ(Otro.Texto("m26b"), "y esta version es la ");
  EXPECT_EQ(Otro.Texto("m24"), "¿ desea salir del juego ?");
}

TEST_F(LenguajeTest, LoadsValuesCharSetAndFallsBackPerKey) {
  // Section and key names here differ in case from the built-ins, and "B1 = ok@" has blanks around
  // "=". Both still match. m2 has no "@", so the value loses its last real character.
  Escribir("Prueba.lng", "[Idioma]\nBandera=gb\nCharSet=RUSSIAN_CHARSET\n[Botones]\nB1 = ok@\n"
                         "[mensajes]\nm2=hola\nm24=quit?|really@\n");
  TLenguaje L(Carpeta);
  int Avisado = -1;
  L.EstablecerAlCambiarCharSet([&](uint8_t C) { Avisado = C; });
  L.CargarLenguaje("PRUEBA");
  EXPECT_EQ(L.Texto("b1"), "ok");
  // A key missing from the file falls back to its own built-in text, while the keys that are
  // present keep their file values.
  EXPECT_EQ(L.Texto("b2"), "cancelar");
  EXPECT_EQ(L.Texto("m2"), "hol");
  EXPECT_EQ(L.Texto("m24"), "quit?\rreally");
  EXPECT_EQ(L.CharSetIdioma(), 204);
  // The charset callback receives the newly loaded charset.
  EXPECT_EQ(Avisado, 204);
  EXPECT_EQ(L.LeerValor("prueba", "Idioma", "Bandera", "xx"), "gb");
  // LeerValor reads one raw entry from the named language file and returns the default when that
  // file does not exist.
  EXPECT_EQ(L.LeerValor("otra", "Idioma", "Bandera", "xx"), "xx");

  Escribir("Prueba.lng", "[Idioma]\nCharSet=russian_charset\n");
  L.CargarLenguaje("prueba");
  EXPECT_EQ(L.CharSetIdioma(), 1);
  // A second load replaces the whole set: b1 from the first file is gone, and the built-in text
  // comes back.
  EXPECT_EQ(L.Texto("b1"), "aceptar");  // the whole set is replaced
}

// Rewriting a file keeps the comment line, the [Idioma] entries, unknown sections such as [Extra]
// and the translations already in it. Keys the file lacks are added from the built-ins, which is
// why [Conectarse] now ends with b2.
TEST_F(LenguajeTest, WritingKeepsOtherEntriesAndTheOnlineSections) {
  Escribir("Inglés.lng", "; translated by hand\n[Idioma]\nBandera=gb\nCharSet=ANSI_CHARSET\n"
                         "[Conectarse]\nl1=online data@\n[Extra]\nclave=valor\n[Botones]\nb1=accept@\n");
  TLenguaje L(Carpeta);
  L.CargarListaIdiomas("inglés");
  ASSERT_EQ(L.IdiomaActual(), "inglés");
  L.CargarLenguaje(L.IdiomaActual());
  ASSERT_TRUE(L.EscribirLenguaje(L.IdiomaActual()));

  const std::string Datos = Leer("Inglés.lng");
  EXPECT_NE(Datos.find("Bandera=gb"), std::string::npos);
  EXPECT_NE(Datos.find("CharSet=ANSI_CHARSET"), std::string::npos);
  EXPECT_NE(Datos.find("clave=valor"), std::string::npos);
  EXPECT_NE(Datos.find("; translated by hand"), std::string::npos);
  EXPECT_EQ(LineasSeccion(Datos, "Botones").front(), "b1=accept@");
  EXPECT_EQ(LineasSeccion(Datos, "Conectarse").front(), "l1=online data@");
  EXPECT_EQ(LineasSeccion(Datos, "Conectarse").back(), "b2=cancelar@");
  EXPECT_EQ(Datos.find("[Opciones]"), std::string::npos);
  // No temporary ".tmp" file is left next to the language file once writing has finished.
  EXPECT_FALSE(fs::exists(Carpeta / "Lenguajes" / "Inglés.lng.tmp"));

  // While the options dialog exists, its captions are written too.
  L.EstablecerProveedorOpciones([] {
    TLenguaje::TValores Valores;
    for (const auto& C : TLenguaje::ClavesOpciones()) Valores.emplace_back(C.Clave, C.Titulo);
    Valores.front().second = "online\rinformation";
    return Valores;
  });
  ASSERT_TRUE(L.EscribirLenguaje("inglés"));
  const auto Opciones = LineasSeccion(Leer("Inglés.lng"), "Opciones");
  ASSERT_EQ(Opciones.size(), TLenguaje::ClavesOpciones().size());
  // The "\r" in the caption is encoded as "|" on writing.
  EXPECT_EQ(Opciones.front(), "l1=online|information@");
  // Keys in [Opciones] are not numbered in step with their position: the 25th entry is l27. The
  // double blank in the caption is written as it is.
  EXPECT_EQ(Opciones[24], "l27=objetos  transparentes@");
  EXPECT_EQ(Opciones.back(), "b5=nuevo@");
}

TEST_F(LenguajeTest, GarbageFilesNeverCrashAndKeepWhatTheyCan) {
  std::string Basura = "[Botones]\nb1=uno@\n";
  // The explicit length of 9 keeps the embedded NUL, which a plain C-string constructor would stop
  // at.
  Basura += std::string("\x00\x01\xFF\xFE[[[=\n", 9);
  // A value of 1 MiB, followed by a repeated [Botones] section, a header with no closing bracket
  // and lines made only of "=".
  Basura += "b2=" + std::string(1 << 20, 'z') + "@\n";
  Basura += "[Botones]\nb3=tres@\n[Mensajes\nm1=sin cerrar@\n=\n===\n";
  Escribir("basura.lng", Basura);
  TLenguaje L(Carpeta);
  L.CargarLenguaje("basura");
  // b3 comes from the second [Botones] section, and b4 falls back to its built-in text.
  EXPECT_EQ(L.Texto("b3"), "tres");
  EXPECT_EQ(L.Texto("b4"), "no");
  // The huge b2 value is cut to exactly 4096 bytes, and the file can still be written back
  // afterwards.
  EXPECT_EQ(L.Texto("b2").size(), 4096u);  // cut: every text is drawn on screen
  EXPECT_TRUE(L.EscribirLenguaje("basura"));

  // A file in the Western Windows code page still reads as the right characters.
  Escribir("viejo.lng", "[Botones]\nb1=se\xF1or \x80@\n");
  L.CargarLenguaje("viejo");
  EXPECT_EQ(L.Texto("b1"), "señor €");
}

TEST_F(LenguajeTest, AFileThatCannotBeWrittenLeavesTheTextsAsTheyAre) {
  // A plain file takes the Lenguajes path, so the folder can neither be created nor written to.
  fs::remove_all(Carpeta / "Lenguajes");
  { std::ofstream Bloqueo(Carpeta / "Lenguajes"); }  // a file where the folder should be
  TLenguaje L(Carpeta);
  L.CargarListaIdiomas("Español");
  EXPECT_EQ(L.ListaIdiomas(), std::vector<std::string>{"español"});
  EXPECT_EQ(L.Texto("b1"), "aceptar");
  // Writing reports failure and leaves the loaded texts untouched.
  EXPECT_FALSE(L.EscribirLenguaje("Español"));
  EXPECT_EQ(L.Texto("b1"), "aceptar");
}

TEST_F(LenguajeTest, LanguageListIsSortedLowerCaseAndSelectsTheConfiguredOne) {
  Escribir("English.lng", "");
  Escribir("Español.lng", "");
  // Only files ending in .lng count, in any case. leeme.txt and the nameless ".lng" are left out.
  // Names are lower-cased and sorted.
  Escribir("X.LNG", "");
  Escribir("leeme.txt", "");
  Escribir(".lng", "");
  TLenguaje L(Carpeta);
  L.CargarListaIdiomas("ESPAÑOL");
  EXPECT_EQ(L.ListaIdiomas(), (std::vector<std::string>{"english", "español", "x"}));
  // The configured name is matched without regard to case. An unknown name selects index 0.
  EXPECT_EQ(L.IndiceIdioma(), 1);
  L.CargarListaIdiomas("klingon");
  EXPECT_EQ(L.IndiceIdioma(), 0);
  // A listed name maps back to its real file name, and an unlisted one to a new "<name>.lng".
  // Paths with ".." and empty names give an empty path.
  EXPECT_EQ(L.RutaFichero("ESPAÑOL").filename(), "Español.lng");
  EXPECT_EQ(L.RutaFichero("nuevo").filename(), "nuevo.lng");
  EXPECT_TRUE(L.RutaFichero("../fuera").empty());
  EXPECT_TRUE(L.RutaFichero("").empty());
}

// Every shipped language names its flag and holds every key of every section.
TEST_F(LenguajeTest, ShippedLanguagesAreComplete) {
  for (const char* Nombre : {"Español", "English"}) {
    // The shipped files are copied from the source tree into the test folder, so the checks read
    // them without touching the originals.
    fs::copy_file(fs::path(TARVELLA_SOURCE_DIR) / "data" / "lenguajes" / (std::string(Nombre) + ".lng"),
                  Carpeta / "Lenguajes" / (std::string(Nombre) + ".lng"));
    TLenguaje L(Carpeta);
    const std::string Falta = "\x01";
    // LeerValor returns Falta only when the entry is missing, so any other value proves the entry
    // is present.
    EXPECT_NE(L.LeerValor(Nombre, "Idioma", "Bandera", Falta), Falta) << Nombre;
    auto Comprobar = [&](const char* Seccion, const char* Clave) {
      const std::string Valor = L.LeerValor(Nombre, Seccion, Clave, Falta);
      // Every value must be non-empty and end in "@", or decoding would cut off its last real
      // character.
      EXPECT_TRUE(Valor != Falta && !Valor.empty() && Valor.back() == '@') << Nombre << " " << Seccion << " " << Clave;
    };
    for (size_t i = 0; i < TLenguaje::TextosPorDefecto().size(); ++i)
      Comprobar(i < 12 ? "Botones" : "Mensajes", TLenguaje::TextosPorDefecto()[i].Clave);
    for (const auto& C : TLenguaje::ClavesOpciones()) Comprobar("Opciones", C.Clave);
    for (const auto& C : TLenguaje::ClavesConectarse()) Comprobar("Conectarse", C.Clave);
    for (const auto& C : TLenguaje::ClavesPartidasOnline()) Comprobar("PartidasOnline", C.Clave);
  }
  // A fresh TLenguaje over both files lists them in lower case and loads each one's own m24.
  TLenguaje L(Carpeta);
  L.CargarListaIdiomas("english");
  EXPECT_EQ(L.ListaIdiomas(), (std::vector<std::string>{"english", "español"}));
  L.CargarLenguaje(L.IdiomaActual());
  EXPECT_EQ(L.Texto("m24"), "Do you really want to quit?");
  L.CargarLenguaje("español");
  EXPECT_EQ(L.Texto("m24"), "¿ desea salir del juego ?");
}

// An installed copy: the shipped languages are read-only, the player's folder holds what
// the game writes and wins on equal names.
TEST_F(LenguajeTest, InstalledCopyReadsBothFoldersAndWritesOnlyThePlayers) {
  // Two folders: the shipped one under Carpeta and the player's own. An equal name, even in a
  // different case, is taken from the player's folder. Files found only there, such as Klingon,
  // are listed too.
  const fs::path Usuario = Carpeta / "usuario" / "Lenguajes";
  Escribir("English.lng", "[Mensajes]\nm24=quit ?@\n");
  Escribir("Español.lng", "[Mensajes]\nm24=¿ salir ?@\n");
  const std::string Enviado = Leer("English.lng");
  fs::create_directories(Usuario);
  std::ofstream(Usuario / "english.lng") << "[Mensajes]\nm24=leave now ?@\n";
  std::ofstream(Usuario / "Klingon.lng") << "[Mensajes]\nm24=qit ?@\n";

  TLenguaje L(Carpeta, Usuario);
  L.CargarListaIdiomas("english");
  EXPECT_EQ(L.ListaIdiomas(), (std::vector<std::string>{"english", "español", "klingon"}));
  EXPECT_EQ(L.RutaFichero("English"), Usuario / "english.lng");
  EXPECT_EQ(L.RutaFichero("español"), Carpeta / "Lenguajes" / "Español.lng");
  // A name found in neither folder resolves into the player's folder.
  EXPECT_EQ(L.RutaFichero("nuevo"), Usuario / "nuevo.lng");
  L.CargarLenguaje("english");
  EXPECT_EQ(L.Texto("m24"), "leave now ?");

  // The shipped file is not the player's to rewrite; the player's own is written.
  EXPECT_TRUE(L.EscribirLenguaje("español"));
  EXPECT_EQ(Leer("Español.lng"), "[Mensajes]\nm24=¿ salir ?@\n");
  EXPECT_TRUE(L.EscribirLenguaje("english"));
  // Writing english goes to the player's file. The shipped English.lng stays byte for byte as
  // first written.
  EXPECT_EQ(Leer("English.lng"), Enviado);
  std::ifstream F(Usuario / "english.lng");
  std::stringstream S;
  S << F.rdbuf();
  // The player's file gained the built-in keys it lacked, m1 among them.
  EXPECT_NE(S.str().find("\nm1="), std::string::npos);

  // No language anywhere: the Spanish file is made in the player's folder.
  fs::remove_all(Carpeta / "Lenguajes");
  fs::remove_all(Usuario);
  TLenguaje Nuevo(Carpeta, Usuario);
  Nuevo.CargarListaIdiomas("Español");
  EXPECT_EQ(Nuevo.ListaIdiomas(), std::vector<std::string>{"español"});
  EXPECT_TRUE(fs::exists(Usuario / "Español.lng"));
  // The shipped folder is not recreated.
  EXPECT_FALSE(fs::exists(Carpeta / "Lenguajes"));
}

}  // namespace
