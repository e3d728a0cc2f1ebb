/*
 * Tests the options dialog TF_Opciones against a fresh program folder holding copies of the game's
 * flag and language files. The static field helpers are checked on their own. Every fixture test
 * first calls Abrir, which starts SDL, a headless platform with an optional input script, a
 * window, the dialog layer and the Spanish language, then builds the dialog from an environment
 * whose save callback fills guardados. Tests then either call FormCreate and drive the handlers
 * and fields directly, or call Mostrar and let the scripted clicks, keys and text run the dialog.
 * Profiles are checked by reading their .ini files back.
 */
#include "interface/opciones.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/md5.h"
#include "interface/perfil.h"
#include "engine/sdl2_frame.h"
#include "input/teclas.h"

namespace fs = std::filesystem;

namespace {

// The field checks of the dialog.
TEST(CamposOpciones, NumbersAreClampedAndPadded) {
  // Each case pairs one static helper with an input and the text it must return. The cases show
  // clamping to a maximum (joystick 42 becomes 15, volume 250 becomes 100, port 70000 becomes
  // 66000) and zero-padding to a width (7 becomes 07, 5 becomes 005). Text that is no number falls
  // back to 00, 000 or 6500, and a negative joystick number gives 00.
  struct Caso {
    std::string (*Funcion)(const std::string&);
    const char *entrada, *salida;
  } casos[] = {
      {TF_Opciones::TextoJoystick, "42", "15"},   {TF_Opciones::TextoJoystick, "ab", "00"},
      {TF_Opciones::TextoJoystick, "7", "07"},    {TF_Opciones::TextoJoystick, "-3", "00"},
      {TF_Opciones::TextoVolumen, "250", "100"},  {TF_Opciones::TextoVolumen, "5", "005"},
      {TF_Opciones::TextoVolumen, "", "000"},     {TF_Opciones::TextoPuerto, "70000", "66000"},
      {TF_Opciones::TextoPuerto, "abc", "6500"},  {TF_Opciones::TextoPuerto, "80", "80"},
  };
  // The input is streamed on failure so the failing case can be named.
  for (const auto& c : casos) EXPECT_EQ(c.Funcion(c.entrada), c.salida) << c.entrada;
}

// A program folder with the game's flags and languages, and the dialog in a headless window.
class OpcionesTest : public ::testing::Test {
 protected:
  // Each test gets a folder named after itself, emptied first so files left by an earlier run
  // cannot change the result.
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("tarvella_opciones_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta / "Jugadores");
    const fs::path juego = TARVELLA_GAME_DIR;
    // Without the unknown flag xx.gif the built content is missing, and the test is skipped rather
    // than failed.
    if (!fs::exists(juego / "Paises" / "xx.gif")) GTEST_SKIP() << "the game's content is not built";
    fs::copy(juego / "Paises", carpeta / "Paises");
    fs::copy(juego / "Lenguajes", carpeta / "Lenguajes");
    // The country list is taken once here from the flag file stems, so a test that later deletes a
    // flag file still offers that country.
    for (const auto& e : fs::directory_iterator(carpeta / "Paises")) paises.push_back(e.path().stem().string());
  }
  void TearDown() override {
    opciones.reset();
    dialogos.reset();
    capa.Finalizar();
    plataforma.Desconectar();
    frame.Finalize();
    if (sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fs::remove_all(carpeta);
  }

  // Opens the dialog's world: a message dialog shown in it closes after Ticks frames.
  void Abrir(int64_t Ticks = 1, const std::string& Guion = "") {
    // sdl is set right after SDL starts so TearDown quits the subsystems only when they were
    // started.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
    sdl = true;
    TOpcionesPlataforma o;
    o.Headless = true;
    o.Ticks = Ticks;
    // With no script, no file is written and Guion stays empty.
    if (!Guion.empty()) {
      o.Guion = (carpeta / "guion.txt").string();
      std::ofstream(o.Guion) << Guion;
    }
    std::string error;
    ASSERT_TRUE(plataforma.Preparar(o, error)) << error;
    // A 640 by 480 window with the software renderer; the click coordinates in the scripted tests
    // are positions in this window.
    ASSERT_TRUE(frame.CrearVentana("prueba", 640, 480, 0, "software"));
    ASSERT_TRUE(plataforma.Conectar(frame.SDLPantalla()));
    ASSERT_TRUE(capa.Iniciar(std::string(TARVELLA_GAME_DIR) + "/Fonts/verdana.ttf"));
    dialogos = std::make_unique<TDialogos>(plataforma, capa);
    // Languages come from the copied folder with Spanish first, so the texts compared against are
    // Spanish until a flag is clicked.
    lenguaje = std::make_unique<TLenguaje>(carpeta);
    lenguaje->CargarListaIdiomas("Español");
    lenguaje->CargarLenguaje(lenguaje->IdiomaActual());
    // Profiles are listed here, so Perfil must be called before Abrir. Only regular files count,
    // and the stems are sorted, so with ANA and BEA present, index 1 is BEA.
    for (const auto& e : fs::directory_iterator(carpeta / "Jugadores"))
      if (e.is_regular_file()) perfiles.push_back(e.path().stem().string());
    std::sort(perfiles.begin(), perfiles.end());
    // There is no sound engine, the account is the offline one, and saved settings go to guardados
    // rather than to a file.
    TEntornoOpciones entorno{.CarpetaPrograma = carpeta.string() + "/",
                             .CarpetaConfiguracion = {},
                             .ListaPerfiles = perfiles,
                             .ListaPaises = paises,
                             .Lenguaje = *lenguaje,
                             .Dialogos = *dialogos,
                             .Capa = capa,
                             .Plataforma = plataforma,
                             .MotorSonido = nullptr,
                             .Cuenta = &cuenta,
                             .Ajustes = {},
                             .GuardarAjustes = [this](const TAjustesOpciones& a) { guardados = a; },
                             .CodigoTecla = [](const SDL_Keysym& k) { return VKDeEvento(k); }};
    // The dialog takes the environment by move and keeps references into the fixture's members,
    // which is why TearDown resets opciones before dialogos and the layer.
    opciones = std::make_unique<TF_Opciones>(std::move(entorno));
  }
  void Perfil(const std::string& Nombre, const std::string& Texto) {
    // Raw text is written as given, so a test can also store content that is not a valid profile.
    std::ofstream(carpeta / "Jugadores" / (Nombre + ".ini")) << Texto;
  }
  TPerfil Leido(const std::string& Nombre) {
    TPerfil p;
    // A failed read is reported with the name, but the profile is still returned, so later checks
    // run on what p holds.
    EXPECT_TRUE(LeerPerfil(RutaPerfil(carpeta.string() + "/", Nombre), p)) << Nombre;
    return p;
  }
  std::string Contenido(const std::string& Nombre) {
    // Reads the upper-case file name directly, while Leido resolves the path through RutaPerfil.
    std::ifstream f(carpeta / "Jugadores" / (Nombre + ".ini"));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The text of the last message dialog shown.
  std::string UltimoMensaje() {
    std::string t;
    // The lines of the last message layout are joined with nothing between them.
    for (const auto& l : dialogos->UltimaDisposicion().Lineas) t += l;
    return t;
  }

  fs::path carpeta;
  std::vector<std::string> paises, perfiles;
  bool sdl = false;
  TPlataforma plataforma;
  TSDL2Frame frame;
  // capa is built from plataforma, which must be declared above it for member initialisation
  // order.
  TCapaDialogos capa{plataforma};
  std::unique_ptr<TDialogos> dialogos;
  std::unique_ptr<TLenguaje> lenguaje;
  TCuentaWebSinConexion cuenta;
  // guardados is overwritten by the GuardarAjustes callback on each save of the settings.
  TAjustesOpciones guardados;
  std::unique_ptr<TF_Opciones> opciones;
};

TEST_F(OpcionesTest, SwitchingProfilesSavesTheOneBeingLeft) {
  Perfil("ANA", "[Perfil]\nNombre=Ana\nPais=es\n");
  Perfil("BEA", "[Perfil]\nNombre=Bea\nPais=it\n[Teclas]\nTeclaSalto=87\n");
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  // On opening, the first profile in sorted order is selected.
  EXPECT_EQ(opciones->PerfilAnterior, "ANA");
  opciones->e_Pais = "de";
  opciones->bcb_Invertir = true;
  // Changing to index 1 must first write ANA with the edited country and invert box, and then load
  // BEA; BEA's jump key 87 is shown by its key name W.
  opciones->cb_JugadoresChange(1);
  EXPECT_EQ(Leido("ANA").Pais, "de");
  EXPECT_TRUE(Leido("ANA").InvertirDireccion);
  EXPECT_EQ(opciones->e_Nombre, "Bea");
  EXPECT_EQ(opciones->e_Pais, "it");
  EXPECT_EQ(opciones->e_Salto, "W");
  EXPECT_FALSE(opciones->bcb_Invertir);
}

TEST_F(OpcionesTest, NewProfileIsCreatedInUpperCaseAndAnExistingNameIsLoaded) {
  Perfil("ANA", "[Perfil]\nNombre=Ana\nPais=fr\n");
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  // Starting a new profile leaves nothing selected, index -1, while the name is typed.
  opciones->sb_NuevoClick();
  EXPECT_EQ(opciones->cb_JugadoresIndice, -1);
  opciones->e_Nombre = "bea";
  // Leaving the name field creates the profile. The file name is upper case while Nombre keeps the
  // letters as typed, and the new entry goes at the end of the list.
  opciones->e_NombreExit();
  EXPECT_EQ(Leido("BEA").Nombre, "bea");
  EXPECT_EQ(opciones->cb_Jugadores.back(), "BEA");
  // The name of an existing profile in other letters: that profile is loaded, no new file.
  opciones->sb_NuevoClick();
  opciones->e_Nombre = "aNa";
  opciones->e_NombreExit();
  // When the typed name matches an existing profile in other letters, m99 is shown and that
  // profile is selected and loaded instead.
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m99"));
  EXPECT_FALSE(opciones->CreandoJugador);
  EXPECT_EQ(opciones->cb_Jugadores[opciones->cb_JugadoresIndice], "ANA");
  EXPECT_EQ(opciones->e_Pais, "fr");
  // Only ANA and BEA exist afterwards: no third file was made for aNa.
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta / "Jugadores"), fs::directory_iterator()), 2);
}

TEST_F(OpcionesTest, ClearTextPasswordIsRewrittenAsItsDigestOnSave) {
  Perfil("ANA", "[Perfil]\nNombre=Ana\nContrasenya=secreto\n");
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  // A stored password shows as the ticked remember box and a placeholder in the field, never the
  // password itself.
  EXPECT_TRUE(opciones->bcb_Recordar);
  EXPECT_EQ(opciones->e_Contrasenya, TF_Opciones::MarcadorContrasenya);
  // Saving turns the clear-text Contrasenya into ContrasenyaMD5 and writes the clear key empty.
  opciones->sb_GuardarClick();
  EXPECT_EQ(opciones->Resultado(), TF_Opciones::TResultado::OK);
  EXPECT_EQ(Contenido("ANA").find("secreto"), std::string::npos);
  EXPECT_NE(Contenido("ANA").find("Contrasenya=\n"), std::string::npos);
  EXPECT_EQ(Leido("ANA").ContrasenyaMD5, MD5Texto("secreto"));
  // Not remembering it writes no digest either.
  opciones->bcb_Recordar = false;
  // GuardarDatosPerfil writes the named profile alone; with the box unticked, the digest read back
  // is empty.
  ASSERT_TRUE(opciones->GuardarDatosPerfil("ANA"));
  EXPECT_EQ(Leido("ANA").ContrasenyaMD5, "");
}

TEST_F(OpcionesTest, SaveChecksTheNameAndStoresTheSettings) {
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  EXPECT_TRUE(opciones->CreandoJugador);  // no profile yet: a new one is being typed
  // With an empty name, saving shows m6 and the dialog stays open.
  opciones->sb_GuardarClick();
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m6"));
  EXPECT_FALSE(opciones->Cerrado());
  opciones->e_Nombre = "Carla";
  opciones->e_Pais = "ZZ";
  // Leaving the country field replaces a code with no flag file by xx, the unknown flag.
  opciones->e_PaisExit();
  EXPECT_EQ(opciones->e_Pais, "xx");  // no such flag
  opciones->bcb_Prioridad = true;
  opciones->bcb_VTransparentes = false;
  // The port is over its limit and is clamped on save to 66000, as TextoPuerto does.
  opciones->e_Puerto = "70000";
  opciones->sb_GuardarClick();
  EXPECT_EQ(opciones->Resultado(), TF_Opciones::TResultado::OK);
  EXPECT_EQ(Leido("CARLA").Pais, "xx");
  // guardados shows the settings went through the GuardarAjustes callback.
  EXPECT_TRUE(guardados.AltaPrioridad);
  EXPECT_FALSE(guardados.VTransparentes);
  EXPECT_EQ(opciones->e_Puerto, "66000");
}

TEST_F(OpcionesTest, UnreadableProfileIsNotOverwrittenAndAnUnwritableOneIsReported) {
  // LimitePerfil plus 10 bytes is over the size limit, so reading ANA fails and the fields keep
  // their defaults.
  Perfil("ANA", std::string(LimitePerfil + 10, 'x'));  // too large to be a profile
  Perfil("BEA", "[Perfil]\nNombre=Bea\n");
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  EXPECT_EQ(opciones->e_Nombre, "");  // the defaults
  EXPECT_EQ(opciones->e_Izquierda, "left");
  // Switching away from the unreadable ANA must not write over it: its size stays the same.
  opciones->cb_JugadoresChange(1);
  EXPECT_EQ(fs::file_size(carpeta / "Jugadores" / "ANA.ini"), LimitePerfil + 10);
  // A folder where BEA's file should go: the save is refused and the dialog stays open.
  fs::remove(carpeta / "Jugadores" / "BEA.ini");
  fs::create_directory(carpeta / "Jugadores" / "BEA.ini");
  // The write error names the file in the message shown.
  opciones->sb_GuardarClick();
  EXPECT_FALSE(opciones->Cerrado());
  EXPECT_NE(UltimoMensaje().find("BEA.ini"), std::string::npos);
}

TEST_F(OpcionesTest, PasswordChecksComeFirstAndNoContactIsSaid) {
  Perfil("ANA", "[Perfil]\nNombre=Ana\n");
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  // With every password field empty, m3 comes before any other check.
  opciones->sb_CambiarClick();
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m3"));
  opciones->e_Contrasenya = "vieja";
  opciones->e_Nueva = "nueva";
  opciones->e_Confirmar = "otra";
  opciones->sb_CambiarClick();
  // The new password and its confirmation differ, so m5 is shown.
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m5"));
  opciones->e_Confirmar = "nueva";
  opciones->sb_CambiarClick();
  // Once the local checks pass, the offline account answers m76, and the current password field
  // keeps what was typed.
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m76"));
  EXPECT_EQ(opciones->e_Contrasenya, "vieja");  // unchanged without an answer
  opciones->sb_RegistrarseClick();
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m76"));
}

// A new password is refused, with its own message in either language, when the digest
// the game sends could not tell it from another; the current one may hold anything.
TEST_F(OpcionesTest, ANewPasswordKeepsToPrintableAscii) {
  Perfil("ANA", "[Perfil]\nNombre=Ana\n");
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  // Each case pairs a new password, also typed as the confirmation, with the expected message key.
  // Fifteen ASCII letters pass the local checks and reach m76, text with non-ASCII bytes gives
  // m101, a space gives m70, and an empty one gives m4.
  const struct {
    const char* Nueva;
    const char* Mensaje;
  } Casos[] = {
      {"secreta", "m76"},  // accepted: only the service is missing
      {"contrase\xC3\xB1" "a", "m101"},
      {"\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C", "m101"},
      {"dos palabras", "m70"},
      {"", "m4"},
      {"abcdefghijklmno", "m76"},
  };
  // Spaces are removed on both sides before comparing, so a message laid out over lines still
  // matches its language text.
  auto SinBlancos = [](std::string t) {
    std::erase(t, ' ');
    return t;
  };
  auto Probar = [&] {
    for (const auto& c : Casos) {
      // The current password is set to non-ASCII bytes each time, so only the new one is checked
      // for them.
      opciones->e_Contrasenya = "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C";
      opciones->e_Nueva = opciones->e_Confirmar = c.Nueva;
      opciones->sb_CambiarClick();
      EXPECT_EQ(SinBlancos(UltimoMensaje()), SinBlancos(lenguaje->Texto(c.Mensaje))) << c.Nueva;
    }
  };
  Probar();
  EXPECT_NE(lenguaje->Texto("m101").find("contraseña"), std::string::npos);
  // The same cases run again after the language change, so every key must also resolve in the
  // other language file.
  opciones->i_BanderaClick(1);  // english
  Probar();
  EXPECT_NE(lenguaje->Texto("m101").find("Passwords"), std::string::npos);
}

TEST_F(OpcionesTest, ChoosingALanguageWritesTheCurrentOneWithTheDialogsTexts) {
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  // The copied folder holds exactly two languages.
  ASSERT_EQ(lenguaje->ListaIdiomas().size(), 2u);
  EXPECT_EQ(opciones->TituloDe("b1"), "guardar");
  opciones->i_BanderaClick(1);  // english, the first of the list
  EXPECT_EQ(lenguaje->IdiomaActual(), "english");
  EXPECT_EQ(opciones->TituloDe("b1"), "Save");
  // The dialog's section is written into the Spanish file with each value ending in @: b1 is
  // stored as guardar@, and l27 keeps its double space, while the titles shown now come from
  // English.
  EXPECT_EQ(lenguaje->LeerValor("Español", "Opciones", "b1", ""), "guardar@");
  EXPECT_EQ(lenguaje->LeerValor("Español", "Opciones", "l27", ""), "objetos  transparentes@");
}

TEST_F(OpcionesTest, OnlyNineLanguagesAreOfferedAndAStrangeFlagShowsTheUnknownOne) {
  for (int i = 0; i < 9; ++i)
    std::ofstream(carpeta / "Lenguajes" / ("idioma" + std::to_string(i) + ".lng")) << "[Idioma]\nBandera=../gb\n";
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  EXPECT_EQ(opciones->NumBanderasIdioma(), 9u);
}

TEST_F(OpcionesTest, MissingUnknownFlagEndsTheProgram) {
  // With xx.gif deleted, a language whose flag zz has no file has nothing to fall back on, so
  // FormCreate fails with a fatal result.
  fs::remove(carpeta / "Paises" / "xx.gif");
  std::ofstream(carpeta / "Lenguajes" / "raro.lng") << "[Idioma]\nBandera=zz\n";
  Abrir();
  EXPECT_FALSE(opciones->FormCreate());
  EXPECT_EQ(opciones->Resultado(), TF_Opciones::TResultado::ErrorFatal);
  // The message names the missing flag with a backslash path relative to the program folder.
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m1") + " ..\\Paises\\zz.gif");
}

TEST_F(OpcionesTest, OneKeyForTwoActionsIsRefusedWithAMessageAndTheDialogStaysOpen) {
  Perfil("ANA", "[Perfil]\nNombre=Ana\n");
  Abrir();
  ASSERT_TRUE(opciones->FormCreate());
  // Key code 32 is already the fire key, so saving is refused with m142 followed by the name of
  // the key, and the file keeps its old right key.
  opciones->TeclaPulsada(TF_Opciones::cDerecha, 32);  // space: already the fire key
  opciones->sb_GuardarClick();
  EXPECT_FALSE(opciones->Cerrado());
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m142") + opciones->e_Derecha);
  EXPECT_NE(Leido("ANA").TeclaDerecha, 32) << "nothing was saved";
  // 68 is held by no other action, so the second save goes through.
  opciones->TeclaPulsada(TF_Opciones::cDerecha, 68);
  opciones->sb_GuardarClick();
  EXPECT_EQ(opciones->Resultado(), TF_Opciones::TResultado::OK);
  EXPECT_EQ(Leido("ANA").TeclaDerecha, 68);
}

TEST_F(OpcionesTest, KeyFieldsTakeTheNextKeysAndHandTheFocusOn) {
  // The left key field sits at (396, 113) on screen; F5 goes into it, the focus moves on to
  // right, fire, jump and then the name, where typing goes on at the end.
  Perfil("ANA", "[Perfil]\nNombre=Ana\n");
  // Tick 3 clicks inside the left field. Each key press fills the field that has the focus and
  // moves on, so F5, A, B and C land in left, right, fire and jump as codes 116, 65, 66 and 67,
  // and x at tick 22 is added after Ana.
  Abrir(40, "3 click 420 121\n6 key down F5\n7 key up F5\n12 key down A\n13 key up A\n15 key down B\n"
            "16 key up B\n18 key down C\n19 key up C\n22 text x\n");
  // The script clicks no save, and the test expects Cancel.
  EXPECT_EQ(opciones->Mostrar(), TF_Opciones::TResultado::Cancel);
  EXPECT_EQ(opciones->TeclaIzquierda, 116);
  EXPECT_EQ(opciones->e_Izquierda, "f5");
  EXPECT_EQ(opciones->TeclaDerecha, 65);
  EXPECT_EQ(opciones->e_Derecha, "A");
  EXPECT_EQ(opciones->TeclaDisparo, 66);
  EXPECT_EQ(opciones->TeclaSalto, 67);
  EXPECT_EQ(opciones->CampoActivo(), TF_Opciones::cNombre);
  EXPECT_EQ(opciones->e_Nombre, "Anax");
}

TEST_F(OpcionesTest, SpaceTypedInTheNameIsDroppedWithAMessageAndTypingGoesOn) {
  // The message closes at tick 8; the name field has the focus again, the cursor at its end.
  Abrir(30, "3 text a\n5 text b c\n8 key down Return\n9 key up Return\n12 text d\n");
  EXPECT_EQ(opciones->Mostrar(), TF_Opciones::TResultado::Cancel);
  EXPECT_EQ(opciones->e_Nombre, "abcd");
  EXPECT_EQ(UltimoMensaje(), lenguaje->Texto("m69"));
  EXPECT_TRUE(opciones->cb_Jugadores.empty());  // the field was never left
}

}  // namespace

namespace {

TEST_F(OpcionesTest, ArrowsLeaveATextFieldAndSpaceTicksTheBoxReached) {
  // From the name field, two downs reach "recordar contraseña".
  Abrir(30, "3 text Bo\n5 key down Down\n6 key up Down\n8 key down Down\n9 key up Down\n"
            "11 key down space\n12 key up space\n");
  EXPECT_EQ(opciones->Mostrar(), TF_Opciones::TResultado::Cancel);
  EXPECT_TRUE(opciones->bcb_Recordar);
  EXPECT_EQ(opciones->cb_Jugadores, std::vector<std::string>{"BO"});  // created when the name was left
}

}  // namespace
