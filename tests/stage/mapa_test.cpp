// Loading a stage folder: settings, digest, scenery, events, damaged stages.
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

#include "tools/stage/entorno_fase.h"
#include "tests/stage/fase_prueba.h"
#include "stage/fecha.h"
#include "stage/mapa.h"
#include "stage/objeto_mapa_animado.h"
#include "stage/objeto_mapa_fijo.h"

namespace {

// Each test gets its own TFasePrueba program folder and an environment over it. SetUp stops the
// test when that environment is not Correcto.
class MapaTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Entorno.Correcto()); }

  std::unique_ptr<TMapa> Cargar(const std::string& Nombre) { return Entorno.Cargar(P.Fase(Nombre)); }

  // Map objects alive on the playfield once the engine has dropped the dead ones.
  int ObjetosVivos() {
    // Dead() runs first so sprites the engine has already dropped are not counted. Only
    // TObjetoMapa sprites count, not other actors.
    Entorno.Motor().Dead();
    int N = 0;
    for (const auto& S : Entorno.Motor().ListaSprites())
      if (dynamic_cast<TObjetoMapa*>(S.get())) ++N;
    return N;
  }
  // Returns the first three characters of the first message, the code such as "m15", or "" when
  // there is no message.
  std::string PrimerMensaje() const { return Entorno.Mensajes.empty() ? "" : Entorno.Mensajes[0].substr(0, 3); }

  TFasePrueba P;
  // Declared after P: members are initialized in declaration order, so P.Programa() already exists
  // when Entorno is built.
  TEntornoFase Entorno{P.Programa()};
};

TEST_F(MapaTest, FaseMinimaConTodosLosValoresPorDefecto) {
  P.Crear("MINIMA");
  auto M = Cargar("MINIMA");
  ASSERT_TRUE(M->MapaCorrecto) << PrimerMensaje();
  EXPECT_EQ(M->Identificador, "MINIMA");
  EXPECT_EQ(M->TiemHurryUp, 30000);
  EXPECT_EQ(M->TiemBallena, 45000);
  EXPECT_EQ(M->FrutasAlAcabar, -1);
  EXPECT_EQ(M->VidaBurbujas, 20);
  EXPECT_EQ(M->Burbujas_X1, 214);
  EXPECT_EQ(M->Burbujas_Y2, 480);
  EXPECT_EQ(M->BurbujasNormal, 0);
  EXPECT_EQ(M->Version, "1");
  EXPECT_EQ(M->Autor, "Desconocido");
  EXPECT_EQ(M->MaxAncho, 999999);
  // The first current cell defaults to '^', while Corrientes[16][0] stays 0.
  EXPECT_EQ(M->Corrientes[0][0], u'^');
  EXPECT_EQ(M->Corrientes[16][0], 0);
  EXPECT_EQ(M->CRC.size(), 32u);
  EXPECT_TRUE(M->Avisos().empty());
}

TEST_F(MapaTest, AjustesDeConfigEInfo) {
  P.Crear("AJUSTES");
  P.Escribir("AJUSTES", "Config.ini",
             "[Datos]\nTiempoHurryUp=20\nTiempoBallena=31\nFrutasAlAcabar=2\nBurbujaNormal=800\nVersion=3b\n");
  P.Escribir("AJUSTES", "Info.ini",
             "[Datos]\nNombre=Ajustes\nFechaCreacion=5/1/2024\nFechaActualizacion=ayer\n[Autor]\nNombre=Ana\n");
  // Config.ini is covered by the digest, so the stage is signed again after editing it.
  P.Firmar("AJUSTES");
  auto M = Cargar("AJUSTES");
  ASSERT_TRUE(M->MapaCorrecto) << PrimerMensaje();
  EXPECT_EQ(M->TiemHurryUp, 20000);
  EXPECT_EQ(M->TiemBallena, 31000);
  EXPECT_EQ(M->FrutasAlAcabar, 2);
  EXPECT_EQ(M->BurbujasNormal, 800);
  EXPECT_EQ(M->Version, "3b");
  EXPECT_EQ(M->Nombre, "Ajustes");
  EXPECT_EQ(M->Autor, "Ana");
  EXPECT_DOUBLE_EQ(M->FechaCreacion, DiaDeFecha(2024, 1, 5));
  // "5/1/2024" is read day first, giving 5 January. The unreadable "ayer" falls back to today's
  // date.
  EXPECT_DOUBLE_EQ(M->FechaActualizacion, Hoy());
}

TEST_F(MapaTest, ElDigestoCubreCincoFicherosYNoInfo) {
  struct {
    const char* Fichero;
    const char* Contenido;
    const char* Mensaje;  // "" loads
  } Casos[] = {{"mapa.pmg", "1\nprueba\n\n", "m15"},      {"eventos.pme", "\n", "m15"},
               {"Config.ini", "[Datos]\n", "m15"},        {"Enemigos.ini", "[Enemy01A]\n", "m15"},
               {"Graficos.ini", "[Bloque.bmp]\nTransparent=1\n", "m15"},
               {"corrientes.cbo", "", "m22"}};  // not covered: it fails on its own format
  // Each case rebuilds the stage and then changes one file without signing. The five covered files
  // fail on the digest (m15), while an empty corrientes.cbo fails on its own format (m22).
  for (const auto& C : Casos) {
    P.Crear("DIGESTO");
    P.Escribir("DIGESTO", C.Fichero, C.Contenido);
    Entorno.Mensajes.clear();
    auto M = Cargar("DIGESTO");
    EXPECT_FALSE(M->MapaCorrecto) << C.Fichero;
    EXPECT_EQ(PrimerMensaje(), C.Mensaje) << C.Fichero;
  }
  P.Crear("DIGESTO");
  // Info.ini gets a new name plus the digest taken from the loaded stage, and the stage still
  // loads.
  P.Escribir("DIGESTO", "Info.ini", "[Datos]\nNombre=Otro nombre\n[Configuracion]\nCRC=" + Cargar("DIGESTO")->CRC + "\n");
  EXPECT_TRUE(Cargar("DIGESTO")->MapaCorrecto) << "editing Info.ini alone keeps the stage";

  // An uppercased copy of the digest is refused, so the comparison does not ignore case.
  std::string Mayusculas = Cargar("DIGESTO")->CRC;
  for (char& Ch : Mayusculas) Ch = static_cast<char>(std::toupper(static_cast<unsigned char>(Ch)));
  P.Escribir("DIGESTO", "Info.ini", "[Configuracion]\nCRC=" + Mayusculas + "\n");
  EXPECT_FALSE(Cargar("DIGESTO")->MapaCorrecto);
  EXPECT_EQ(PrimerMensaje(), "m15");
}

TEST_F(MapaTest, VersionDelEditor) {
  // Editor version 2 is refused with m14 and version 0 with m13.
  for (auto [Valor, Mensaje] : {std::pair{"2", "m14"}, {"0", "m13"}}) {
    P.Crear("VERSION");
    P.Escribir("VERSION", "Config.ini", std::string("[Configuracion]\nVersionEditor=") + Valor + "\n");
    // Not signed: the version check comes before the digest.
    auto M = Cargar("VERSION");
    EXPECT_FALSE(M->MapaCorrecto);
    EXPECT_EQ(PrimerMensaje(), Mensaje);
  }
}

TEST_F(MapaTest, FasesDanadasNoDejanNadaAMedias) {
  const std::string Enorme(5 * 1024 * 1024, 'x');
  // The length is given explicitly so the embedded NUL bytes stay in the string.
  const std::string Binario("\x89PNG\0\0\x01\xff\xfe,,\n\0\x02", 15);
  struct {
    const char* Nombre;
    const char* Fichero;
    std::string Contenido;
    bool Firmar;
    const char* Mensaje;  // "" loads
  } Casos[] = {
      {"mapa vacio", "mapa.pmg", "", true, "m21"},
      {"mapa binario", "mapa.pmg", Binario, true, "m21"},
      {"mapa enorme", "mapa.pmg", Enorme, true, "m21"},
      {"mapa truncado", "mapa.pmg", "1\nx\n0,448,40,2,5,Bloque.bmp,0,\n0,0,4,30,5,Blo", true, "m22"},
      {"mapa con grafico ajeno", "mapa.pmg", "1\nx\n0,448,40,2,5,Bloque.bmp,0,\n0,0,1,1,5,Nada.bmp,0,\n", true, "m22"},
      {"mapa de version nueva", "mapa.pmg", "1.5\nx\n", true, "m13"},
      {"mapa con linea vacia", "mapa.pmg", "1\nx\n0,448,40,2,5,Bloque.bmp,0,\n\n", true, "m22"},
      {"config binario", "Config.ini", Binario, true, "m16"},
      {"config enorme", "Config.ini", Enorme, true, "m16"},
      {"config vacio", "Config.ini", "", true, ""},
      {"info binario", "Info.ini", Binario, false, "m16"},
      {"info vacio", "Info.ini", "", false, "m15"},
      {"info enorme", "Info.ini", Enorme, false, "m16"},
      {"corrientes vacias", "corrientes.cbo", "", true, "m22"},
      {"corrientes truncadas", "corrientes.cbo", "^^^^\n^^^^\n", true, "m22"},
      {"corrientes binarias", "corrientes.cbo", Binario, true, "m22"},
      {"corrientes enormes", "corrientes.cbo", Enorme, true, "m22"},
      {"graficos.ini binario", "Graficos.ini", Binario, true, "m19"},
      {"enemigos.ini binario", "Enemigos.ini", Binario, true, "m17"},
      {"grafico que no carga", "Graficos/Roto.png", "no es una imagen", true, ""},
      {"mapa que usa el grafico roto", "mapa.pmg", "1\nx\n0,448,40,2,5,Bloque.bmp,0,\n0,0,1,1,5,Roto.png,0,\n", true,
       "m22"},
      {"eventos binarios", "eventos.pme", Binario, true, ""},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.Nombre);
    // Each case starts from a stage with one floor line, then damages one file.
    P.Crear("DANADA", "0,448,40,2,5,Bloque.bmp,0,\n");
    if (std::string(C.Nombre) == "mapa que usa el grafico roto") P.Escribir("DANADA", "Graficos/Roto.png", "roto");
    P.Escribir("DANADA", C.Fichero, C.Contenido);
    // Cases that damage Info.ini are not signed; an empty Info.ini then fails on the digest (m15).
    if (C.Firmar) P.Firmar("DANADA");
    Entorno.Mensajes.clear();
    auto M = Cargar("DANADA");
    // A case loads exactly when its expected code is "".
    EXPECT_EQ(M->MapaCorrecto, std::string(C.Mensaje).empty());
    EXPECT_EQ(PrimerMensaje(), C.Mensaje);
    // A failed load must leave no map objects on the playfield and an empty collision list.
    if (!M->MapaCorrecto) {
      EXPECT_EQ(ObjetosVivos(), 0);
      EXPECT_EQ(M->ListaColision.Count(), 0u);
    }
    M.reset();
    EXPECT_EQ(ObjetosVivos(), 0) << "freeing the stage clears the playfield";
  }
}

// Sizes and positions from outside: refused at load with their line, quickly.
TEST_F(MapaTest, GeometriaFueraDeMedidaSeRechazaConSuLinea) {
  std::string Inundacion = "0,448,40,2,5,Bloque.bmp,0,\n";
  for (int i = 0; i < 100; ++i) Inundacion += "0,0,2048,2048,5,Bloque.bmp,1,\n";
  const struct {
    const char* Nombre;
    std::string Mapa;
    std::string Eventos;
    int Linea;
    const char* Texto;
  } Casos[] = {
      {"tile flood", Inundacion, "", 4, "tiles"},
      {"X at the int limit", "0,448,40,2,5,Bloque.bmp,0,\n2147483647,0,3,1,5,Bloque.bmp,0,\n", "", 4, "far outside"},
      {"Y far below", "0,448,40,2,5,Bloque.bmp,0,\n0,-2000000,1,1,5,Bloque.bmp,2,\n", "", 4, "far outside"},
      {"graphic 40000 pixels wide", "0,448,40,2,5,Bloque.bmp,0,\n0,0,1,1,5,Ancha.bmp,0,\n", "", 4, "far larger"},
      {"enemy at the int limit", "0,448,40,2,5,Bloque.bmp,0,\n",
       "0,1,2147483647,100,1,30,0,0,0,1,0,\n", 1, "far outside"},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.Nombre);
    P.Crear("MEDIDAS", C.Mapa, C.Eventos);
    // Ancha.bmp is 40000 pixels wide and is written for every case, though only the "graphic 40000
    // pixels wide" case places it.
    P.Imagen(P.Fase("MEDIDAS") + "/Graficos/Ancha.bmp", 40000, 2);
    P.Firmar("MEDIDAS");
    auto M = Cargar("MEDIDAS");
    bool Hallado = false;
    for (const TAvisoFase& A : M->Avisos())
      Hallado |= A.Linea == C.Linea && A.Texto.find(C.Texto) != std::string::npos;
    EXPECT_TRUE(Hallado) << (M->Avisos().empty() ? "" : M->Avisos()[0].Texto);
    M.reset();
    EXPECT_EQ(ObjetosVivos(), 0);
  }
}

// Pictures that are no regular files, or declare more pixels than the budget, are refused by name.
TEST_F(MapaTest, ImagenesDeFaseEspecialesOEnormesSeRechazan) {
  P.Crear("IMAGENES", "0,448,40,2,5,Bloque.bmp,0,\n");
  const std::string Graficos = P.Fase("IMAGENES") + "/Graficos/";
  ASSERT_EQ(::mkfifo((Graficos + "Tubo.png").c_str(), 0644), 0);
  // A BMP header claiming 20000 x 20000 pixels, 400,000,000 in all, with no pixel data after it.
  std::string Bomba = "BM" + std::string(12, '\0');
  const uint32_t Cabecera[] = {40, 20000, 20000, 0x00080001, 1, 2, 0, 0, 256, 0};
  Bomba.append(reinterpret_cast<const char*>(Cabecera), sizeof Cabecera);
  P.Escribir("IMAGENES", "Graficos/Bomba.bmp", Bomba);
  auto M = Cargar("IMAGENES");
  // The stage still loads; the two pictures are simply absent from the list, each with a warning
  // naming its file.
  EXPECT_TRUE(M->MapaCorrecto);
  EXPECT_EQ(Entorno.GraficosFase().Get("Tubo.png"), nullptr);
  EXPECT_EQ(Entorno.GraficosFase().Get("Bomba.bmp"), nullptr);
  auto Aviso = [&](const std::string& Fichero, const std::string& Trozo) {
    for (const TAvisoFase& A : M->Avisos())
      if (A.Fichero == Fichero && A.Texto.find(Trozo) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(Aviso("Graficos/Tubo.png", "is not a regular file"));
  EXPECT_TRUE(Aviso("Graficos/Bomba.bmp", "declares 20000 x 20000 pixels"));
}

TEST_F(MapaTest, EventosEnormesOIlegiblesSeAvisan) {
  P.Crear("EVENTOS");
  P.Escribir("EVENTOS", "eventos.pme", std::string(5 * 1024 * 1024, '1'));
  P.Firmar("EVENTOS");
  auto M = Cargar("EVENTOS");
  ASSERT_TRUE(M->MapaCorrecto);
  // The oversized events file yields no enemies and message m10, but the stage itself still loads.
  EXPECT_TRUE(M->ListaEventosEnemigos.empty());
  EXPECT_EQ(PrimerMensaje(), "m10");
}

TEST_F(MapaTest, ObjetosFijosAnimadosYDecorados) {
  P.Crear("OBJETOS");
  P.Imagen(P.Fase("OBJETOS") + "/Graficos/Anim.bmp", 64, 16);
  P.Escribir("OBJETOS", "Graficos.ini", "[Bloque.bmp]\nTransparent=0\n[Anim.bmp]\nFramesH=4\nTransparent=0\n");
  P.Escribir("OBJETOS", "mapa.pmg",
             "1\nx\n100,0,3,2,1,Bloque.bmp,0,\n"   // one tiled solid object
             "0,100,3,2,1,Anim.bmp,0,\n"            // six animated solid tiles
             "300,300,2,1,1,Bloque.bmp,2,\n"        // decoration: animated tiles in no list
             "400,10,1,1,1,Bloque.bmp,1,\n");       // background
  P.Firmar("OBJETOS");
  auto M = Cargar("OBJETOS");
  ASSERT_TRUE(M->MapaCorrecto) << PrimerMensaje();
  // Seven colliders: the one tiled Bloque object plus 3 x 2 = 6 animated Anim tiles.
  ASSERT_EQ(M->ListaColision.Count(), 7u);
  EXPECT_EQ(M->ListaFondo.Count(), 1u);
  // Ten live objects: the 7 colliders, 2 decoration tiles and 1 background object.
  EXPECT_EQ(ObjetosVivos(), 10);
  int Fijos = 0;
  for (TObjetoMapa* O : M->ListaColision) Fijos += dynamic_cast<TObjetoMapaFijo*>(O) != nullptr;
  EXPECT_EQ(Fijos, 1);
  // The collision list is kept in nondecreasing X order.
  for (size_t i = 1; i < M->ListaColision.Count(); ++i) EXPECT_LE(M->ListaColision[i - 1]->X, M->ListaColision[i]->X);

  // Bloque tiles are 16 pixels, so the 3 x 2 object at (100, 0) covers X 100..147 and Y 0..31.
  // Anim frames are 64/4 = 16 wide, so its tiles at (0, 100) cover X 0..47 and Y 100..131.
  EXPECT_TRUE(M->Solido(100, 0));
  EXPECT_TRUE(M->Solido(147, 31));
  EXPECT_FALSE(M->Solido(148, 10));
  EXPECT_FALSE(M->Solido(99, 10));
  EXPECT_TRUE(M->Solido(47, 131));
  EXPECT_FALSE(M->Solido(310, 305)) << "decorations never stop anything";
  EXPECT_FALSE(M->Solido(405, 15)) << "nor does the background";

  // Reading the map again leaves exactly one copy of everything.
  ASSERT_TRUE(M->LeerObjetosMapa());
  EXPECT_EQ(M->ListaColision.Count(), 7u);
  EXPECT_EQ(ObjetosVivos(), 10);
}

TEST_F(MapaTest, LaPruebaDePuntoCoincideConLaDelMotor) {
  P.Crear("PIXELES");
  P.Imagen(P.Fase("PIXELES") + "/Graficos/Medio.bmp", 16, 16, true);  // left half transparent
  P.Escribir("PIXELES", "mapa.pmg", "1\nx\n32,40,5,3,1,Medio.bmp,0,\n90,40,2,2,1,Bloque.bmp,0,\n20,70,9,1,1,Bloque.bmp,0,\n");
  P.Firmar("PIXELES");
  auto M = Cargar("PIXELES");
  ASSERT_TRUE(M->MapaCorrecto) << PrimerMensaje();
  // Every pixel of the region must agree between Solido and the objects' own Collision. The
  // half-transparent Medio.bmp makes the check depend on pixels, not just rectangles.
  for (int y = 30; y < 100; ++y)
    for (int x = 10; x < 200; ++x) {
      bool Motor = false;
      for (TObjetoMapa* O : M->ListaColision) Motor = Motor || O->Collision(x, y);
      ASSERT_EQ(M->Solido(x, y), Motor) << x << "," << y;
    }
}

TEST_F(MapaTest, PlanosSeMuevenContraLaCamara) {
  P.Crear("PLANOS", "0,100,1,1,1,Bloque.bmp,1,10,8,\n0,100,1,1,1,Bloque.bmp,1,10,0,\n");
  auto M = Cargar("PLANOS");
  ASSERT_TRUE(M->MapaCorrecto);
  // After the camera moves to -480, the plane with 8 as its last field sits at 580 (100 + 480),
  // while the one with 0 stays at 100.
  Entorno.Motor().SetY(-480);
  Entorno.Motor().Move(1);
  EXPECT_DOUBLE_EQ(M->ListaFondo[0]->Y, 580);
  EXPECT_DOUBLE_EQ(M->ListaFondo[1]->Y, 100);
  Entorno.Motor().SetY(0);
}

TEST_F(MapaTest, AparienciaDeEnemigosYGraficosDeRespaldo) {
  P.Crear("ENEMIGOS", "", "0,0,96,64,5,64,50,0,0,1,0,0,0,0,0,C,N,\n0,0,96,64,3,64,50,0,0,2,0,0,0,0,0,B,N,\n");
  P.Escribir("ENEMIGOS", "Enemigos.ini", "[Enemy05C]\nNHits=3\n[Enemy03B]\nGrafico=falta.png\n");
  P.Firmar("ENEMIGOS");
  auto M = Cargar("ENEMIGOS");
  ASSERT_TRUE(M->MapaCorrecto) << PrimerMensaje();
  TTablaInfoEnemigos& T = *Entorno.Contexto().InfoEnemigos;
  // Every subtype of kind 5 shares the program-wide values; the stage's [Enemy05C] changes NHits
  // for subtype C only.
  EXPECT_EQ(T.Get(5, 'A')->NHits, 2) << "program-wide default for every subtype";
  EXPECT_EQ(T.Get(5, 'A')->FramesH, 4);
  EXPECT_FLOAT_EQ(T.Get(5, 'B')->AnimSpeed, 0.005f);
  EXPECT_EQ(T.Get(5, 'C')->NHits, 3) << "the stage overrides only its subtype";
  EXPECT_EQ(T.Get(1, 'A')->NHits, 1);
  // A missing graphic name is still recorded, and subtype B gets a copy of subtype A's graphic
  // that shares its pixels.
  EXPECT_EQ(T.Get(3, 'B')->Grafico, "falta.png");
  ASSERT_EQ(M->ListaEventosEnemigos.size(), 2u);
  // Usado is set only for the kind and subtype that an event actually uses.
  EXPECT_TRUE(T.Get(3, 'B')->Usado);
  EXPECT_FALSE(T.Get(3, 'C')->Usado);
  TVLMGrafico* Copia = Entorno.GraficosEnemigos().Get("Enemy03B");
  TVLMGrafico* Original = Entorno.GraficosEnemigos().Get("Enemy03A");
  ASSERT_NE(Copia, nullptr);
  ASSERT_NE(Original, nullptr);
  ASSERT_NE(Copia->Surface(), nullptr);
  EXPECT_EQ(Copia->Surface()->pixels, Original->Surface()->pixels) << "the copy shares the subtype A pixels";
  EXPECT_NE(Entorno.GraficosEnemigos().Get("Enemy05C"), nullptr);
}

// Every stage reloads the enemy graphics list, so every stage must prepare its
// bosses' graphics again, and a stage graphic that cannot be loaded must not take
// the program's own graphic of the same name with it.
TEST_F(MapaTest, CadaFasePreparaDeNuevoSusGraficosDeEnemigos) {
  const std::string Eventos =
      "0,0,96,64,3,64,50,0,0,1,0,\n"
      "0,0,96,64,3,64,50,0,0,2,0,0,0,0,0,B,N,\n"
      "0,0,200,64,4,64,50,0,1,3,0,0,0,0,0,B,M,\n"
      "0,0,300,64,5,64,50,0,0,4,0,0,0,0,0,B,N,\n";
  // The stage is loaded twice: the second load must prepare the same enemy and boss graphics
  // again.
  for (int Vez = 1; Vez <= 2; ++Vez) {
    SCOPED_TRACE("stage load " + std::to_string(Vez));
    P.Crear("REPETIDA", "", Eventos);
    // Enemy03A points at a file that is not an image, yet the program's own Enemy03A graphic must
    // survive. Enemy05B points at the stage's own picture.
    P.Escribir("REPETIDA", "Enemigos.ini", "[Enemy03A]\nGrafico=roto.bmp\n[Enemy05B]\nGrafico=propio.bmp\nFramesV=2\n");
    P.Escribir("REPETIDA", "Enemigos/roto.bmp", "no es una imagen");
    P.Imagen(P.Fase("REPETIDA") + "/Enemigos/propio.bmp", 160, 84);
    P.Firmar("REPETIDA");
    auto M = Cargar("REPETIDA");
    ASSERT_TRUE(M->MapaCorrecto) << PrimerMensaje();
    ASSERT_EQ(M->ListaEventosEnemigos.size(), 4u);
    for (const char* Id : {"Enemy03A", "Enemy03B", "Boss_04B", "Enemy05B"}) {
      TVLMGrafico* G = Entorno.GraficosEnemigos().Get(Id);
      ASSERT_NE(G, nullptr) << Id;
      EXPECT_NE(G->Surface(), nullptr) << Id;
    }
    // The stage's own graphic, cut by the program-wide FramesH=4 and its own FramesV=2.
    TVLMGrafico* Propio = Entorno.GraficosEnemigos().Get("Enemy05B");
    ASSERT_NE(Propio->Surface(), nullptr);
    EXPECT_EQ(Propio->Surface()->w, 160);
    // 160 wide / FramesH 4 = 40, and 84 high / FramesV 2 = 42.
    EXPECT_EQ(Propio->PatternWidth(), 40u);
    EXPECT_EQ(Propio->PatternHeight(), 42u);
  }
}

TEST_F(MapaTest, EventosRechazadosSeAnotanConSuLinea) {
  P.Crear("RECHAZOS", "",
          "0,0,96,64,3,64,50,0,0,1,0,\n"
          "\n"
          "0,0,96,64,9,64,50,0,0,2,0,\n"              // no such kind
          "0,0,96,64,3,64,50,0,0,12,0,\n"             // no such slot
          "0,0,96,64,3,64,50,0,0,1,0\n"               // missing comma
          "0,1,96,64,3,64,50,0,0,1,0,\n"              // another event type: dropped silently
          "0,0,200,64,4,64,50,0,1,3,0,0,0,0,0,A,M,\n"  // the boss
          "0,0,300,64,1,0,0,0,0,1,0,0,0,0,0,A,B,\n");  // a gift
  auto M = Cargar("RECHAZOS");
  ASSERT_TRUE(M->MapaCorrecto);
  ASSERT_EQ(M->ListaEventosEnemigos.size(), 3u);
  EXPECT_EQ(M->LineasEventos(), (std::vector<int>{1, 7, 8}));
  std::vector<int> Lineas;
  for (const TAvisoFase& A : M->Avisos()) Lineas.push_back(A.Linea);
  EXPECT_EQ(Lineas, (std::vector<int>{3, 4, 5}));
  EXPECT_NE(Entorno.GraficosEnemigos().Get("Boss_04A"), nullptr);
}

TEST_F(MapaTest, LiberarLaFaseLimpiaElCampoYSusGraficos) {
  P.Crear("LIBERAR", "0,448,40,2,5,Bloque.bmp,0,\n10,10,2,1,5,Bloque.bmp,2,\n");
  std::string NombreFase = "LIBERAR";
  // Starts at 12 so the test can see that loading writes -1, the default FrutasAlAcabar.
  int16_t TipoFrutaFinal = 12;
  bool Limpiados = false;
  Entorno.Contexto().NombreFase = &NombreFase;
  Entorno.Contexto().TipoFrutaFinal = &TipoFrutaFinal;
  Entorno.Contexto().LimpiarActores = [&] { Limpiados = true; };
  auto M = Cargar("LIBERAR");
  ASSERT_TRUE(M->MapaCorrecto);
  EXPECT_EQ(TipoFrutaFinal, -1);
  // Three objects: the floor line, 40 x 2 tiles as one object, plus the two decoration tiles.
  EXPECT_EQ(ObjetosVivos(), 3);
  M.reset();
  EXPECT_EQ(ObjetosVivos(), 0);
  // Freeing the map clears the stage name, calls LimpiarActores and drops the stage graphics.
  EXPECT_TRUE(NombreFase.empty());
  EXPECT_TRUE(Limpiados);
  EXPECT_EQ(Entorno.Contexto().GraficosFase->Get("Bloque.bmp"), nullptr);
  // The context pointers are cleared before the locals they point at go out of scope.
  Entorno.Contexto().NombreFase = nullptr;
  Entorno.Contexto().TipoFrutaFinal = nullptr;
  Entorno.Contexto().LimpiarActores = nullptr;
}

TEST_F(MapaTest, NombresQueNoSonCarpetasDeFase) {
  // Neither an empty name, a parent folder, a path climbing out of the stage folder, nor a nested
  // path may load as a stage.
  for (const char* Nombre : {"", "..", "../Enemigos", "a/b"}) {
    TMapa M(Entorno.Contexto(), Nombre);
    EXPECT_FALSE(M.MapaCorrecto) << Nombre;
  }
}

}  // namespace
