// Rows of the program's own files: configuration, languages, lists, pictures, fonts,
// profiles, input scripts and pad mappings.
#include <SDL.h>
#include <SimpleIni.h>
#include <gtest/gtest.h>

#include "interface/banderas.h"
#include "shell/configuracion.h"
#include "engine/fichero_seguro.h"
#include "engine/font_engine.h"
#include "tests/engine/graficos_util.h"
#include "engine/guion.h"
#include "engine/imagen_segura.h"
#include "interface/lenguaje.h"
#include "engine/lista_graficos.h"
#include "input/mandos.h"
#include "interface/perfil.h"
#include "tests/danos/tabla_danos.h"

namespace danos {
namespace {

using TLineas = std::vector<std::string>;

// Opens the configuration as the game does at start and saves it back.
TLineas Configuracion(TCarpeta& C, const std::string& Datos, TConfiguracion* Config = nullptr) {
  // The file is written first, then opened, read and saved again as at start. Logging starts after
  // the write, so only lines from the configuration code are returned. A non-null Config lets the
  // caller inspect the values read.
  C.Escribir("TarvellaOnline.ini", Datos);
  TCapturaLog Log;
  TConfiguracion Propia;
  TConfiguracion& Cfg = Config ? *Config : Propia;
  Cfg.Abrir(C / "TarvellaOnline.ini");
  Cfg.LeerConfiguracion();
  Cfg.GrabarConfiguracion();
  return Log.Lineas();
}

std::string Valor(TCarpeta& C, const std::string& Fichero, const char* Seccion, const char* Clave) {
  CSimpleIniA Ini(true);
  Ini.LoadData(C.Leer(Fichero));
  const char* V = Ini.GetValue(Seccion, Clave, nullptr);
  return V ? V : "<none>";
}

// Loads the language "prueba" from Lenguajes/prueba.lng written with Datos.
TLineas Lenguaje(TCarpeta& C, const std::string& Datos, TLenguaje* Cargado = nullptr) {
  C.Escribir("Lenguajes/prueba.lng", Datos);
  TCapturaLog Log;
  TLenguaje Propio(C.Ruta());
  (Cargado ? *Cargado : Propio).CargarLenguaje("prueba");
  return Log.Lineas();
}

// A graphics list in Graficos/ with one good picture beside the damaged entry.
TLineas Lista(TCarpeta& C, const std::string& Ini) {
  fs::create_directories(C.Ruta() / "Graficos");
  // A good 16x16 red bola.png is written beside the damaged entry so the test can check that the
  // rest of the list still loads as "Bola".
  gfx_test::GuardarPNG(C / "Graficos/bola.png", 16, 16, [](int, int) { return gfx_test::RGBA{255, 0, 0, 255}; });
  C.Escribir("Graficos/Graficos.ini", Ini);
  gfx_test::Pantalla Pant;
  TLineas Informes;
  // Recoger captures nothing, so it converts to a plain function pointer. D is the &Informes
  // passed below, each report's text is appended to it, and the int16_t is ignored.
  auto Recoger = [](void* D, int16_t, const std::string& T) { static_cast<TLineas*>(D)->push_back(T); };
  TCapturaLog Log;
  TVLMListaGraficos L(Pant.P(), Recoger, &Informes);
  L.CargarGraficosFicheroIni(C / "Graficos/Graficos.ini", C / "Graficos");
  EXPECT_NE(L.Get("Bola"), nullptr) << "the rest of the list loads";
  // The list's own reports come first, then the log lines.
  Anyadir(Informes, Log.Lineas());
  return Informes;
}

// Loads the picture C/Nombre, which must be refused; the reason given.
TLineas Imagen(TCarpeta& C, const std::string& Nombre) {
  std::string Motivo;
  SDL_Surface* S = CargarImagen(C / Nombre, Motivo);
  EXPECT_EQ(S, nullptr);
  // SDL_FreeSurface does nothing on null, so this line is harmless when the picture is refused as
  // expected and frees it otherwise.
  SDL_FreeSurface(S);
  return {Motivo};
}

// Reads the profile Jugadores/PRUEBA.ini as a player joining a game does.
TLineas Perfil(TCarpeta& C, TPerfil& P) {
  TCapturaLog Log;
  LeerPerfil(RutaPerfil(C.Ruta().string() + "/", "prueba"), P);
  return Log.Lineas();
}

// This ini sets Sonido=40 and a key in the section [Mio], which the game does not read, so the
// cases can tell whether such keys survive a save.
const std::string kIniBueno = "[Volumen]\nSonido=40\n[Mio]\nNota=hola\n";

}  // namespace

std::vector<TCasoDano> CasosJuego() {
  return {
      // TarvellaOnline.ini
      {"config-nul", nullptr, "ArranqueTest.DamagedConfigurationKeepsEveryReadableKey"},
      {"config-cabecera",
       [](TCarpeta& C) {
         // "[Pantalla" is a broken header. After saving, Mio/Nota must still read "hola" and the
         // broken line must be gone from the saved file.
         auto L = Configuracion(C, "[Volumen]\nSonido=40\n[Pantalla\nVerFrames=0\n[Mio]\nNota=hola\n");
         EXPECT_EQ(Valor(C, "TarvellaOnline.ini", "Mio", "Nota"), "hola");
         EXPECT_EQ(C.Leer("TarvellaOnline.ini").find("[Pantalla\n"), std::string::npos);
         return L;
       },
       "ArranqueTest.DamagedConfigurationKeepsEveryReadableKey"},
      {"config-codificacion", nullptr, "ArranqueTest.LanguageNamedInUtf8SurvivesAStrayWindowsByte"},
      {"config-binario", nullptr, "ArranqueTest.GarbageConfigurationGivesDefaults"},
      {"config-tipos", nullptr, "ArranqueTest.ClampsOnReadAndKeepsKeysItNeverWrites"},
      {"config-duplicada",
       [](TCarpeta& C) {
         TConfiguracion Cfg;
         // [Volumen] appears twice, with Sonido=40 and then Sonido=20 plus Musica=30. The later
         // Sonido wins with 20, Musica gives 30, and [Mio] between the two survives the save.
         auto L = Configuracion(C, "[Volumen]\nSonido=40\n[Mio]\nNota=hola\n[Volumen]\nMusica=30\nSonido=20\n", &Cfg);
         EXPECT_EQ(Cfg.VolumenSonidos, 20);
         EXPECT_EQ(Cfg.VolumenMusica, 30);
         EXPECT_EQ(Valor(C, "TarvellaOnline.ini", "Mio", "Nota"), "hola");
         return L;
       }},
      {"config-enorme",
       [](TCarpeta& C) {
         // 17 MiB is appended after the good keys, and the file is not used at all. VolumenSonidos
         // ends at 90, not the 40 at the top, and the save leaves the file at its original size.
         const std::string Grande = kIniBueno + Enorme(17u << 20);
         TConfiguracion Cfg;
         auto L = Configuracion(C, Grande, &Cfg);
         EXPECT_EQ(Cfg.VolumenSonidos, 90);
         EXPECT_EQ(C.Leer("TarvellaOnline.ini").size(), Grande.size()) << "left as it is";
         return L;
       }},
      {"config-fifo",
       [](TCarpeta& C) {
         // The configuration is opened and read but not saved, and the path must still be a pipe
         // afterwards.
         Fifo(C / "TarvellaOnline.ini");
         TCapturaLog Log;
         TConfiguracion Cfg;
         Cfg.Abrir(C / "TarvellaOnline.ini");
         Cfg.LeerConfiguracion();
         EXPECT_EQ(fs::status(C / "TarvellaOnline.ini").type(), fs::file_type::fifo);
         return Log.Lineas();
       },
       "ArranqueTest.FifosAreRefusedWithoutBlocking"},
      {"config-disco-lleno",
       [](TCarpeta& C) {
         std::string Viejo = kIniBueno;
         // The old file is grown past 20000 bytes, well above the 4096 given to DiscoLleno. After
         // the failed save it must be byte for byte what it was.
         for (int i = 0; Viejo.size() < 20000; ++i) Viejo += "Clave" + std::to_string(i) + "=valor\n";
         C.Escribir("TarvellaOnline.ini", Viejo);
         TConfiguracion Cfg;
         Cfg.Abrir(C / "TarvellaOnline.ini");
         Cfg.LeerConfiguracion();
         // Logging starts after the read, so only the save's lines are returned.
         TCapturaLog Log;
         {
           gfx_test::DiscoLleno Lleno(4096);
           // The inner scope destroys Lleno before the file is read back.
           Cfg.GrabarConfiguracion();
         }
         EXPECT_EQ(C.Leer("TarvellaOnline.ini"), Viejo);
         return Log.Lineas();
       },
       "ArranqueTest.ConfigurationThatCannotBeWrittenDoesNotStopTheGame"},
      {"config-enlace", nullptr, "ArranqueTest.PlantedLinksAreNotFollowed"},
      {"config-inyeccion", nullptr, "TextoIniTest.SavedFilesHoldNoInjectedLines"},
      {"carga-escape", nullptr, "ArranqueTest.EscapeAndReturnDuringLoadingEndTheProgram"},

      // Lenguajes/<name>.lng
      {"lng-cabecera",
       [](TCarpeta& C) {
         TLenguaje L(C.Ruta());
         // "[Mensajes" is a broken header, so b2 stays in [Botones]. The trailing @ is not part of
         // the text: "vale@" reads as "vale".
         auto R = Lenguaje(C, "[Botones]\nb1=vale@\n[Mensajes\nm1=uno@\nb2=otro@\n", &L);
         EXPECT_EQ(L.Texto("b1"), "vale");
         EXPECT_EQ(L.Texto("b2"), "otro") << "keys after the broken header stay in the section before";
         return R;
       }},
      {"lng-enorme",
       [](TCarpeta& C) {
         TLenguaje L(C.Ruta());
         // After 17 MiB of text the file is not used, so b1 must equal the built-in text. That
         // text comes from loading "ninguno", which has no file in the folder.
         auto R = Lenguaje(C, "[Botones]\nb1=vale@\n" + Enorme(17u << 20), &L);
         TLenguaje PorDefecto(C.Ruta());
         PorDefecto.CargarLenguaje("ninguno");
         EXPECT_EQ(L.Texto("b1"), PorDefecto.Texto("b1")) << "the built-in text";
         return R;
       }},
      {"lng-fifo",
       [](TCarpeta& C) {
         // A pipe is named as the language file, and loading must return without waiting for a
         // writer.
         Fifo(C / "Lenguajes/prueba.lng");
         TCapturaLog Log;
         TLenguaje L(C.Ruta());
         L.CargarLenguaje("prueba");
         return Log.Lineas();
       }},
      {"lng-basura", nullptr, "LenguajeTest.GarbageFilesNeverCrashAndKeepWhatTheyCan"},
      {"lng-texto-largo", nullptr, "LenguajeTest.GarbageFilesNeverCrashAndKeepWhatTheyCan"},
      {"lng-nombre", nullptr, "ArranqueTest.LanguageFileNamesWithLineBreaksAreNotListed"},
      {"lng-guardar", nullptr, "LenguajeTest.AFileThatCannotBeWrittenLeavesTheTextsAsTheyAre"},

      // Graficos.ini, Sonidos.ini, Musicas.ini
      {"lista-ruta",
       [](TCarpeta& C) { return Lista(C, "[Fuera]\nFichero=../../secreto.png\n[Bola]\nFichero=bola.png\n"); },
       "ListaGraficosTest.OnlyPlainFileNamesOfTheListsFolder"},
      {"lista-falta",
       [](TCarpeta& C) { return Lista(C, "[Falta]\nFichero=falta.png\n[Bola]\nFichero=bola.png\n"); },
       "ListaGraficosTest.FicheroQueNoExisteSeInformaYElRestoCarga"},
      {"lista-cabecera",
       [](TCarpeta& C) { return Lista(C, "[Bola]\nFichero=bola.png\n[Roto\nFramesH=2\n"); }},
      {"lista-basura", nullptr, "ListaGraficosTest.BasuraEnElIniNoRompeNada"},
      {"lista-sonidos", nullptr, "SonidoEngineTest.DamagedListsAndFilesAreReportedAndTheRestLoads"},

      // Pictures
      {"imagen-bomba",
       [](TCarpeta& C) {
         // The file holds only a header claiming 20000x20000 with no pixel data, and it must be
         // refused.
         C.Escribir("bomba.bmp", CabeceraBMP(20000, 20000));
         return Imagen(C, "bomba.bmp");
       },
       "ImagenSeguraTest.PictureBombsAreRefusedBeforeDecoding"},
      {"imagen-truncada",
       [](TCarpeta& C) {
         C.Escribir("corta.png", Binario());
         return Imagen(C, "corta.png");
       },
       "GraficoTest.ImagenesDanadasNoCarganYNadaFalla"},
      {"imagen-gif-danada",
       [](TCarpeta& C) {
         // A GIF without a colour table: SDL_image's own reader once freed a wild pointer on it.
         C.Escribir("rota.gif", std::string("GIF87a\x01\x00\x01\x00\x00\x00\x00"
                                            "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                                            30));
         return Imagen(C, "rota.gif");
       },
       "ImagenSeguraTest.GifsKeepTheirColoursAndDamagedOnesAreRefused"},
      {"imagen-png-cortada",
       [](TCarpeta& C) {
         // SDL_image's reader once spent half a minute on a PNG cut inside its data.
         gfx_test::GuardarPNG(C / "cortada.png", 16, 16,
                              [](int X, int) { return gfx_test::RGBA{static_cast<uint8_t>(X * 16), 0, 0, 255}; });
         std::string Datos;
         // The valid PNG is read back with a 1 MiB cap and rewritten without its last 20 bytes.
         EXPECT_EQ(LeerFicheroRegular(C / "cortada.png", 1 << 20, Datos), TResultadoFichero::Correcto);
         C.Escribir("cortada.png", Datos.substr(0, Datos.size() - 20));
         return Imagen(C, "cortada.png");
       },
       "ImagenSeguraTest.PngsWhoseChunksRunPastTheEndAreRefusedBeforeDecoding"},
      {"imagen-fifo",
       [](TCarpeta& C) {
         Fifo(C / "tubo.png");
         return Imagen(C, "tubo.png");
       },
       "ImagenSeguraTest.AFifoIsRefusedWithoutBlocking"},
      {"imagen-logo", nullptr, "ArranqueTest.MissingSplashEndsTheProgram"},
      {"imagen-guardar", nullptr, "FicheroSeguroTest.AFailedWriteLeavesTheOldFileByteForByte"},

      // Paises/<code>.gif
      {"bandera-danada",
       [](TCarpeta& C) {
         // The file is a GIF signature followed by junk bytes, and Textura must give null for
         // "zz".
         C.Escribir("Paises/zz.gif", "GIF89a" + std::string("\xff\xff\xff\xff", 4) + Binario());
         gfx_test::Pantalla Pant;
         TCapturaLog Log;
         // Banderas reads flags from the Paises folder, passed with a trailing slash, and looks
         // them up by country code.
         TBanderas Banderas(Pant.R(), C / "Paises/");
         EXPECT_EQ(Banderas.Textura("zz"), nullptr);
         return Log.Lineas();
       }},
      {"bandera-gif-danada",
       [](TCarpeta& C) {
         // The GIF that made SDL_image's reader free a wild pointer.
         C.Escribir("Paises/yy.gif", std::string("GIF87a\x01\x00\x01\x00\x00\x00\x00"
                                                 "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                                                 30));
         gfx_test::Pantalla Pant;
         TCapturaLog Log;
         TBanderas Banderas(Pant.R(), C / "Paises/");
         EXPECT_EQ(Banderas.Textura("yy"), nullptr);
         return Log.Lineas();
       }},

      // Fonts/verdana.ttf
      {"fuente-basura",
       [](TCarpeta& C) {
         // The font file is the binary blob followed by 4000 bytes of text, and CrearFontTexto at
         // size 12 must return null.
         C.Escribir("Fonts/verdana.ttf", Binario() + Enorme(4000));
         gfx_test::Pantalla Pant;
         TCapturaLog Log;
         TVLMFontEngine Motor(Pant.P());
         EXPECT_EQ(Motor.CrearFontTexto(C / "Fonts/verdana.ttf", 12), nullptr);
         return Log.Lineas();
       },
       "FontEngineTest.MissingFontFileIsReportedAndNothingIsDrawn"},

      {"fuente-dialogos",
       [](TCarpeta& C) {
         C.Escribir("Fonts/verdana.ttf", Binario() + Enorme(4000));
         // The same broken font goes through a whole headless run with an empty configuration,
         // where Partida expects exit code 0.
         return Partida(C, "");
       }},

      // Jugadores/<NAME>.ini
      {"perfil-ilegible",
       [](TCarpeta& C) {
         // The header part "[Perfil]\nPais=fr\n" is 17 bytes, so the file is 100017 bytes. It is
         // not read: Pais keeps the default "es" and the file keeps that size.
         C.Escribir("Jugadores/PRUEBA.ini", "[Perfil]\nPais=fr\n" + Enorme(100000));
         TPerfil P;
         auto L = Perfil(C, P);
         EXPECT_EQ(P.Pais, "es") << "the defaults";
         EXPECT_EQ(C.Leer("Jugadores/PRUEBA.ini").size(), 100000u + 17) << "left as it is";
         return L;
       }},
      {"perfil-cabecera",
       [](TCarpeta& C) {
         // "[Teclas" is a broken header, and Pais=fr before it is still read.
         C.Escribir("Jugadores/PRUEBA.ini", "[Perfil]\nPais=fr\n[Teclas\nTeclaSalto=40\n");
         TPerfil P;
         auto L = Perfil(C, P);
         EXPECT_EQ(P.Pais, "fr");
         return L;
       }},
      {"perfil-tipos",
       [](TCarpeta& C) {
         // Expected results: IDJoystick 99 becomes 0, Teclado "si" is true, TeclaSalto -3 becomes
         // 38, and TeclaDisparo "abc" becomes 32.
         C.Escribir("Jugadores/PRUEBA.ini",
                    "[Perfil]\nPais=fr\nIDJoystick=99\nTeclado=si\n[Teclas]\nTeclaSalto=-3\nTeclaDisparo=abc\n");
         TPerfil P;
         auto L = Perfil(C, P);
         EXPECT_EQ(P.Pais, "fr");
         EXPECT_EQ(P.IDJoystick, 0);
         EXPECT_TRUE(P.Teclado);
         EXPECT_EQ(P.TeclaSalto, 38);
         EXPECT_EQ(P.TeclaDisparo, 32);
         return L;
       }},
      {"perfil-guardar", nullptr, "PerfilTest.AProfileThatCannotBeWrittenLeavesWhatWasThere"},

      // --script FILE
      {"guion-linea",
       [](TCarpeta&) {
         TGuion G;
         std::string Error;
         // The second line has an unknown word where the key action goes, so loading fails and
         // Error describes it.
         EXPECT_FALSE(G.CargarTexto("10 key down Escape\n20 key sideways A\n", Error));
         return TLineas{Error};
       },
       "Guion.MalformedLinesAreNamed"},
      {"guion-fifo",
       [](TCarpeta& C) {
         Fifo(C / "guion.txt");
         TGuion G;
         std::string Error;
         // Loading from a pipe must fail and return instead of waiting for a writer.
         EXPECT_FALSE(G.Cargar(C / "guion.txt", Error));
         return TLineas{Error};
       },
       "Guion.OnlyRegularFilesAreRead"},

      // gamecontrollerdb.txt
      {"mandos-enorme",
       [](TCarpeta& C) {
         // The file is 3 MiB of x lines. TMandos reads the folder's gamecontrollerdb.txt when it
         // is constructed, and only the log lines are returned.
         C.Escribir("gamecontrollerdb.txt", Enorme(3u << 20));
         TCapturaLog Log;
         TMandos M(C.Ruta());
         return Log.Lineas();
       },
       "Mandos.HugeMappingsFilesAddOnlyThisPlatformsFirstMappings"},
      {"mandos-basura",
       [](TCarpeta& C) {
         // The file mixes the binary blob, lines naming platform:Linux with empty or comma-only
         // fields, and one line of 5000 commas.
         C.Escribir("gamecontrollerdb.txt", Binario() + "\nplatform:Linux,\n,,,,platform:Linux\n" + std::string(5000, ',') +
                                                "platform:Linux\n");
         TCapturaLog Log;
         TMandos M(C.Ruta());
         return Log.Lineas();
       }},
  };
}

}  // namespace danos
