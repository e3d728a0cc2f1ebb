/*
 * Tests TVLMSpriteEngine and TVLMSprite against an offscreen 640 × 480 screen from graficos_util.
 * Set-up writes a 16 × 4 PNG of four 4 × 4 frames, each with a magenta key corner, loads it into
 * grafico with a pattern width of 4 and clears the screen to grey. Tests then run ticks of Move,
 * Dead and Draw and read pixels back. TSonda logs its moves, draws and destruction in diario,
 * which shows the order of each pass, when sprites created or killed inside a pass take effect,
 * and when TVLMSpriteRef handles lose their sprite.
 */
#include "engine/sprite_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/graficos_util.h"

using namespace gfx_test;

namespace {

// Test colours; kGris matches the background that Limpiar paints.
const RGBA kRojo{255, 0, 0, 255}, kVerde{0, 255, 0, 255}, kAzul{0, 0, 255, 255};
const RGBA kMagenta{255, 0, 255, 255}, kGris{100, 100, 100, 255};

struct Informe {
  int16_t Codigo;
  std::string Texto;
};

// Error sink for the engine: appends the code and text to the vector passed as data.
void Recoger(void* Datos, int16_t CodError, const std::string& Texto) {
  static_cast<std::vector<Informe>*>(Datos)->push_back({CodError, Texto});
}

// A sprite that records what happens to it.
class TSonda : public TVLMSprite {
 public:
  TSonda(TVLMSpriteEngine* E, TVLMGrafico* G, std::vector<std::string>* Diario, std::string Nombre,
         int* Destruidos = nullptr)
      : TVLMSprite(E, G), FDiario(Diario), FNombre(std::move(Nombre)), FDestruidos(Destruidos) {}
  // Counts and logs its own destruction, then runs AlMorir so that tests can act from inside a
  // destructor.
  ~TSonda() override {
    if (FDestruidos) ++*FDestruidos;
    if (FDiario) FDiario->push_back("free " + FNombre);
    if (AlMorir) AlMorir();
  }
  void AlMover(int32_t LagCount) override {
    if (FDiario) FDiario->push_back("move " + FNombre);
    // Logs first, then defers to the base class so that movement and animation still happen.
    TVLMSprite::AlMover(LagCount);
  }
  void AlDibujar() override {
    if (FDiario) FDiario->push_back("draw " + FNombre);
    TVLMSprite::AlDibujar();
  }
  std::function<void()> AlMorir;

 private:
  std::vector<std::string>* FDiario;
  std::string FNombre;
  int* FDestruidos;
};

class SpriteEngineTest : public ::testing::Test {
 protected:
  SpriteEngineTest() : pantalla(640, 480) {}
  void SetUp() override {
    // Four 4 x 4 frames in a row: red, green, blue, white; each with a magenta corner
    // at its bottom-left (the key).
    ASSERT_TRUE(GuardarPNG(dir / "anim.png", 16, 4, [](int x, int y) -> RGBA {
      // x % 4 == 0 with y == 3 is the bottom-left pixel of each frame; loaded with the key on, it
      // draws as background, as the grey checks show.
      if (x % 4 == 0 && y == 3) return kMagenta;
      switch (x / 4) {
        case 0: return kRojo;
        case 1: return kVerde;
        case 2: return kAzul;
        default: return {255, 255, 255, 255};
      }
    }));
    ASSERT_TRUE(grafico.CargarSurface(dir / "anim.png", true));
    grafico.SetPatternWidth(4);
    pantalla.Limpiar(100, 100, 100);
  }
  // Creates a logging TSonda owned by the engine that writes into the fixture's diario and
  // destruidos.
  TSonda* Sonda(const std::string& Nombre, TVLMGrafico* G = nullptr) {
    return engine.Crear<TSonda>(G, &diario, Nombre, &destruidos);
  }
  // One tick in the order the tests use: move, free the dead, then draw.
  void Tick(int32_t Lag = 10) {
    engine.Move(Lag);
    engine.Dead();
    engine.Draw();
  }

  gfx_test::Carpeta dir;
  Pantalla pantalla;
  TVLMGrafico grafico{pantalla.P()};
  std::vector<Informe> informes;
  std::vector<std::string> diario;
  int destruidos = 0;
  // The engine draws on the same screen, sets a logical size of 640 × 480 and reports errors into
  // informes.
  TVLMSpriteEngine engine{pantalla.P(), 640, 480, Recoger, &informes};
};

TEST_F(SpriteEngineTest, ValoresIniciales) {
  EXPECT_EQ(engine.Width(), 640);
  EXPECT_EQ(engine.Height(), 480);
  EXPECT_EQ(engine.Coseno(), 1);
  EXPECT_EQ(engine.Seno(), 0);
  EXPECT_EQ(engine.AlturaHorizonte3D, 165);
  EXPECT_FALSE(engine.ReordenarZ);
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(pantalla.R(), &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  TVLMSprite* s = engine.Crear<TVLMSprite>(&grafico);
  // Creating a sprite asks for a Z re-sort; a new sprite gets Z 10 and takes its 4 frames and its
  // 4 × 4 size from the image.
  EXPECT_TRUE(engine.ReordenarZ);
  EXPECT_EQ(s->SpriteEngine, &engine);
  EXPECT_EQ(s->Z(), 10);
  EXPECT_EQ(s->AnimCount, 4);
  EXPECT_EQ(s->Width(), 4);
  EXPECT_EQ(s->Height(), 4);
  EXPECT_TRUE(s->Visible);
  EXPECT_TRUE(s->RodarConEngine);
  EXPECT_FALSE(s->Es3D());
  EXPECT_EQ(engine.Count(), 1);
}

TEST_F(SpriteEngineTest, ElSpriteTomaLosValoresDelGrafico) {
  grafico.SetAlpha(77);
  grafico.SetBlendMode(VLMbmAdd);
  grafico.SetColorMod(TSDL_Color{1, 2, 3, 4});
  TVLMSprite* s = engine.Crear<TVLMSprite>(nullptr);
  s->AnimPos = 3;
  s->AnimSpeed = 1;
  // Setting an image resets the animation position and speed and copies the image's alpha, blend
  // mode and colour mod; with no image, AnimCount falls back to 1.
  s->SetImage(&grafico);
  EXPECT_EQ(s->AnimPos, 0);
  EXPECT_EQ(s->AnimSpeed, 0);
  EXPECT_EQ(s->Alpha(), 77);
  EXPECT_EQ(s->BlendMode(), VLMbmAdd);
  EXPECT_EQ(s->ColorMod().g, 2);
  s->SetImage(nullptr);
  EXPECT_EQ(s->AnimCount, 1);
}

TEST_F(SpriteEngineTest, CamaraDesplazadaDibujaEnSuSitio) {
  TVLMSprite* s = engine.Crear<TVLMSprite>(&grafico);
  s->X = 100;
  s->Y = 50;
  // A camera X of -3 shifts drawing left: a sprite at 100 shows at 97, so pixel 98 is red and 101,
  // past its 4 pixels, is background.
  engine.SetX(-3);
  Tick();
  EXPECT_EQ(s->XVisible(), 97);
  EXPECT_EQ(s->YVisible(), 50);
  EXPECT_EQ(s->WorldX(), 97);
  EXPECT_TRUE(Cerca(pantalla.Pixel(98, 51), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(101, 51), kGris));
}

TEST_F(SpriteEngineTest, SpriteCreadoDuranteMoveEntraEnElSiguientePase) {
  TVLMSprite* padre = Sonda("padre", &grafico);
  TSonda* hijo = nullptr;
  padre->SetOnMove([&](int32_t) {
    if (!hijo) {
      hijo = Sonda("hijo", &grafico);
      hijo->X = 20;
    }
  });
  Tick();
  // Not moved in its first tick; its image is not drawn but its hook runs.
  EXPECT_EQ(diario, (std::vector<std::string>{"move padre", "draw padre", "draw hijo"}));
  EXPECT_TRUE(Cerca(pantalla.Pixel(21, 1), kGris));
  diario.clear();
  Tick();
  EXPECT_EQ(diario, (std::vector<std::string>{"move padre", "move hijo", "draw padre", "draw hijo"}));
  // On the next tick the child is moved and drawn at X 20.
  EXPECT_TRUE(Cerca(pantalla.Pixel(21, 1), kRojo));
}

TEST_F(SpriteEngineTest, OrdenPorZ) {
  TSonda* a = Sonda("a");
  TSonda* b = Sonda("b");
  TSonda* c = Sonda("c");
  a->SetZ(30);
  b->SetZ(5);
  c->SetZ(10);
  engine.Draw();
  // Draw sorts by ascending Z, so lower Z draws first, and then clears ReordenarZ.
  EXPECT_EQ(diario, (std::vector<std::string>{"draw b", "draw c", "draw a"}));
  EXPECT_FALSE(engine.ReordenarZ);
  c->SetZ(10);  // same value: no re-sort asked
  EXPECT_FALSE(engine.ReordenarZ);
  c->SetZ(40);
  EXPECT_TRUE(engine.ReordenarZ);
  diario.clear();
  engine.Draw();
  EXPECT_EQ(diario, (std::vector<std::string>{"draw b", "draw a", "draw c"}));
  // After the re-sort, index 2 holds c, the highest Z.
  EXPECT_EQ(engine.Sprite(2), c);
}

TEST_F(SpriteEngineTest, LosDeZMayorTapanALosDeZMenor) {
  TVLMSprite* delante = engine.Crear<TVLMSprite>(&grafico);
  TVLMSprite* detras = engine.Crear<TVLMSprite>(&grafico);
  delante->SetZ(20);
  detras->AnimStart = 1;  // green
  delante->X = detras->X = 10;
  Tick();
  // Z 20 draws after Z 10, so red covers green.
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 1), kRojo));
}

TEST_F(SpriteEngineTest, Animacion) {
  TVLMSprite* uno = engine.Crear<TVLMSprite>(&grafico);
  TVLMSprite* bucle = engine.Crear<TVLMSprite>(&grafico);
  for (TVLMSprite* s : {uno, bucle}) {
    s->AnimCount = 4;
    // 0.01 frames per ms at 10 ms per Move gives a tenth of a frame per tick.
    s->AnimSpeed = 0.01;
  }
  bucle->AnimLooped = true;
  bucle->X = 10;
  std::vector<int> frames;
  for (int t = 0; t < 40; ++t) {
    engine.Move(10);
    // Adding 1e-9 keeps float drift from truncating a value just under 1.0 down to 0.
    frames.push_back(static_cast<int>(uno->AnimStart + uno->AnimPos + 1e-9));
  }
  // A tenth of a frame per tick: ten ticks per frame, then back to 0 and stopped.
  EXPECT_EQ(frames[0], 0);
  EXPECT_EQ(frames[8], 0);
  EXPECT_EQ(frames[10], 1);
  EXPECT_EQ(frames[25], 2);
  EXPECT_EQ(frames[35], 3);
  // Without looping, the sprite returns to frame 0 after the last frame and stops with speed 0.
  EXPECT_EQ(frames[39], 0);
  EXPECT_EQ(uno->AnimSpeed, 0);
  EXPECT_EQ(uno->AnimPos, 0);
  // With looping, 40 ticks make 4 whole frames, so the position wraps back to 0 and the speed is
  // kept.
  EXPECT_NEAR(bucle->AnimPos, 0, 1e-9);
  EXPECT_EQ(bucle->AnimSpeed, 0.01);
  engine.Move(250);
  // 250 ms × 0.01 = 2.5 frames, so Draw shows frame 2, which is blue.
  EXPECT_NEAR(bucle->AnimPos, 2.5, 1e-9);
  engine.Draw();
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 1), kAzul));
}

TEST_F(SpriteEngineTest, ColumnasLineasYTamano) {
  TVLMSprite* s = engine.Crear<TVLMSprite>(&grafico);
  // Column and line counts below 1 become 1.
  s->SetColumnas(0);
  EXPECT_EQ(s->Columnas(), 1);
  s->SetColumnas(3);
  s->SetWidth(100);
  // Width 100 over 3 columns gives tiles of 33 by integer division, so the width becomes 99;
  // height 9 over 2 lines gives tiles of 4 and a height of 8.
  EXPECT_EQ(s->TileWidth(), 33);
  EXPECT_EQ(s->Width(), 99);
  s->SetLineas(-4);
  EXPECT_EQ(s->Lineas(), 1);
  s->SetLineas(2);
  s->SetHeight(9);
  EXPECT_EQ(s->TileHeight(), 4);
  EXPECT_EQ(s->Height(), 8);
  // The centre is half of the rounded size: 99 / 2 = 49.5 and 8 / 2 = 4.
  EXPECT_DOUBLE_EQ(s->XCentro(), 49.5);
  EXPECT_DOUBLE_EQ(s->YCentro(), 4);
  engine.Move(10);
  // The visible sizes are filled in by Move.
  EXPECT_EQ(s->WidthVisible(), 99);
  EXPECT_EQ(s->HeightVisible(), 8);
}

TEST_F(SpriteEngineTest, SpriteEnMosaicoDibujaYColisionaCadaTile) {
  TVLMSprite* s = engine.Crear<TVLMSprite>(&grafico);
  s->X = 10;
  s->Y = 20;
  s->SetColumnas(3);
  s->SetLineas(2);
  Tick();
  for (int c = 0; c < 3; ++c)
    for (int l = 0; l < 2; ++l) {
      EXPECT_TRUE(Cerca(pantalla.Pixel(11 + 4 * c, 21 + 4 * l), kRojo)) << c << "," << l;
      EXPECT_TRUE(Cerca(pantalla.Pixel(10 + 4 * c, 23 + 4 * l), kGris)) << c << "," << l;
      // Collision checks every tile's own pixels: opaque frame pixels hit, even at a fractional x
      // such as 11.2, and each transparent corner misses.
      EXPECT_TRUE(s->Collision(11.2 + 4 * c, 21 + 4 * l));
      EXPECT_FALSE(s->Collision(10 + 4 * c, 23 + 4 * l));
    }
  // The third column ends at x 21, so x 23 lies outside the mosaic.
  EXPECT_TRUE(Cerca(pantalla.Pixel(23, 21), kGris));
  EXPECT_FALSE(s->Collision(9, 21));
  EXPECT_FALSE(s->Collision(11, 19));
  // The point is in the sprite's own coordinates, not shifted by the camera.
  engine.SetX(100);
  EXPECT_TRUE(s->Collision(11, 21));
  TVLMSprite* sin = engine.Crear<TVLMSprite>(nullptr);
  // A sprite with no image has nothing to hit.
  EXPECT_FALSE(sin->Collision(0, 0));
}

// Huge mosaics draw only the tiles on screen; far-off positions never overflow.
TEST_F(SpriteEngineTest, MosaicoEnormeSoloDibujaLoVisible) {
  TVLMSprite* enorme = engine.Crear<TVLMSprite>(&grafico);
  enorme->X = -60000;
  enorme->Y = -60000;
  // 30000 tiles of 4 pixels span 120000 pixels, so starting from -60000 the mosaic covers the
  // whole screen.
  enorme->SetColumnas(30000);  // 900 million tiles, about 20,000 of them on screen
  enorme->SetLineas(30000);
  enorme->SetZ(0);
  TVLMSprite* lejos = engine.Crear<TVLMSprite>(&grafico);
  // A sprite near the int32 maximum lies far off screen; drawing it must leave the pixels the
  // mosaic drew.
  lejos->X = 2147483647.0;
  lejos->Y = 2147483647.0;
  lejos->SetColumnas(3);
  lejos->SetLineas(3);
  lejos->SetZ(1);
  Tick();
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 1), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(637, 477), kRojo));
  // -60000 is a multiple of 4, so the tiles line up on x and y 4, 8, ... and (4, 7) is the
  // bottom-left key corner of one tile.
  EXPECT_TRUE(Cerca(pantalla.Pixel(4, 7), kGris));  // a tile's own transparent corner
}

TEST_F(SpriteEngineTest, SpriteGiradoSeDibujaGirado) {
  // A 4 x 4 frame turned 90 degrees: its key corner (0, 3) goes to (0, 0).
  TVLMSprite* s = engine.Crear<TVLMSprite>(&grafico);
  s->X = 40;
  s->Y = 40;
  s->SetAngle(90);
  Tick();
  // The key corner moves to the top-left, so (40, 40) shows background while the other corners are
  // red.
  EXPECT_TRUE(Cerca(pantalla.Pixel(40, 40), kGris));
  EXPECT_TRUE(Cerca(pantalla.Pixel(40, 43), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(43, 40), kRojo));
  s->SetAngle(-270);
  // Angles are normalised into [0, 360): -270 becomes 90 and 725 becomes 5.
  EXPECT_DOUBLE_EQ(s->Angle(), 90);
  s->SetAngle(725);
  EXPECT_DOUBLE_EQ(s->Angle(), 5);
  // For a 4 × 4 sprite at (40, 40) turned 5 degrees, the expected point is the centre (42, 42)
  // plus an offset of 2 turned by 5 degrees.
  EXPECT_NEAR(s->XAngulo(4, 2), 42 + 2 * std::cos(5 * M_PI / 180), 1e-9);
  EXPECT_NEAR(s->YAngulo(4, 2), 42 + 2 * std::sin(5 * M_PI / 180), 1e-9);
}

TEST_F(SpriteEngineTest, CamaraGiradaNoventaGrados) {
  engine.SetAngle(90);
  // A camera angle of 90 gives a sine of 1 and a cosine of 0.
  EXPECT_NEAR(engine.Seno(), 1, 1e-12);
  EXPECT_NEAR(engine.Coseno(), 0, 1e-12);
  TVLMSprite* s = engine.Crear<TVLMSprite>(&grafico);
  s->SetWidth(40);
  s->SetHeight(20);
  s->X = 300;
  s->Y = 230;  // centred at (320, 240)
  s->SetAngle(10);
  engine.Move(10);
  engine.Draw();
  // The visible position stays unrotated; the camera turn is applied through XVisibleGrafico and
  // YVisibleGrafico.
  EXPECT_EQ(s->XVisible(), 300);
  EXPECT_EQ(s->YVisible(), 230);
  // The sprite turns with the camera: 10 + 90 degrees.
  EXPECT_NEAR(engine.XVisibleGrafico(s->XCentro(), s->YCentro()), 320, 1e-9);
  EXPECT_NEAR(engine.YVisibleGrafico(s->XCentro(), s->YCentro()), 240, 1e-9);
  engine.SetAngle(-90);
  // Camera angles are normalised like sprite angles: -90 becomes 270 and 720 becomes 0.
  EXPECT_DOUBLE_EQ(engine.Angle(), 270);
  engine.SetAngle(720);
  EXPECT_DOUBLE_EQ(engine.Angle(), 0);
}

TEST_F(SpriteEngineTest, SinMoverNoSeDibujaPeroElGanchoSi) {
  TSonda* s = Sonda("s", &grafico);
  s->X = 10;
  Tick();
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 1), kRojo));
  pantalla.Limpiar(100, 100, 100);
  diario.clear();
  engine.Draw();  // no move since the last draw
  // With no Move since the last Draw the image is skipped but the draw hook still runs; NoMove
  // then lets Draw show the image.
  EXPECT_EQ(diario, (std::vector<std::string>{"draw s"}));
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 1), kGris));
  engine.NoMove();
  engine.Draw();
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 1), kRojo));
  // Invisible: nothing at all, not even the hook.
  s->Visible = false;
  diario.clear();
  Tick();
  // An invisible sprite still moves but gets no draw hook and reports itself as not visible.
  EXPECT_EQ(diario, (std::vector<std::string>{"move s"}));
  EXPECT_FALSE(s->EstoyVisible());
}

// A stage loaded while nothing moves (the extra-life sequence): its sprites show where they
// stand, not piled up at the corner.
TEST_F(SpriteEngineTest, SinMoverColocaLoCreadoDondeEsta) {
  Tick();
  TSonda* s = Sonda("s", &grafico);
  s->X = 40;
  s->Y = 20;
  // NoMove places a sprite created since the last Move, so it draws at (40, 20) rather than at the
  // corner.
  engine.NoMove();
  engine.Draw();
  EXPECT_TRUE(Cerca(pantalla.Pixel(41, 21), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 1), kGris));
}

TEST_F(SpriteEngineTest, SpriteSinGraficoSeMueveYLlamaSusGanchos) {
  int movido = 0, dibujado = 0;
  TVLMSprite* s = engine.Crear<TVLMSprite>(nullptr);
  s->SetOnMove([&](int32_t lag) { movido += lag; });
  s->SetOnDraw([&] { ++dibujado; });
  // Without an image, Move and Draw still call the hooks: 15 + 15 ms of lag and two draws.
  Tick(15);
  Tick(15);
  EXPECT_EQ(movido, 30);
  EXPECT_EQ(dibujado, 2);
}

TEST_F(SpriteEngineTest, DeadDosVecesLiberaUnaVez) {
  TSonda* s = Sonda("s");
  Sonda("t");
  s->Dead();
  s->Dead();
  EXPECT_TRUE(s->Deaded());
  engine.Dead();
  engine.Dead();
  // A second Dead on the sprite or on the engine frees nothing more.
  EXPECT_EQ(destruidos, 1);
  EXPECT_EQ(engine.Count(), 1);
}

TEST_F(SpriteEngineTest, MarcadoEnSuMoveNoSeDibujaNunca) {
  TSonda* s = Sonda("s", &grafico);
  s->SetOnMove([&](int32_t) { s->Dead(); });
  Tick();
  // Marked dead during its own Move, the sprite is freed by the Dead pass before Draw, so "draw s"
  // never appears.
  EXPECT_EQ(diario, (std::vector<std::string>{"move s", "free s"}));
  EXPECT_EQ(engine.Count(), 0);
}

TEST_F(SpriteEngineTest, ElAsaNoAlcanzaUnSpriteLiberado) {
  TSonda* s = Sonda("s");
  TVLMSpriteRef<TSonda> asa(s);
  TVLMSpriteRef<> base = asa;
  TVLMSpriteRef<> otra = s->Ref();
  EXPECT_EQ(asa.Get(), s);
  EXPECT_TRUE(asa.Vivo());
  EXPECT_TRUE(base == otra);
  s->Dead();
  // Vivo turns false as soon as the sprite is marked, while Get answers the sprite until
  // engine.Dead frees it.
  EXPECT_EQ(asa.Get(), s);  // still there until the Dead pass
  EXPECT_FALSE(asa.Vivo());
  engine.Dead();
  EXPECT_EQ(asa.Get(), nullptr);
  // Every handle reads null afterwards, including the converted one and the copy made by Ref().
  EXPECT_EQ(base.Get(), nullptr);
  EXPECT_FALSE(asa);
  EXPECT_FALSE(otra.Vivo());
  TVLMSpriteRef<> vacia;
  EXPECT_EQ(vacia.Get(), nullptr);
  EXPECT_FALSE(vacia.Vivo());
}

TEST_F(SpriteEngineTest, ElAsaDejaDeVerAlSpriteAntesDeSuDestructor) {
  TSonda* s = Sonda("s");
  TVLMSpriteRef<> asa(s);
  bool visto = true;
  // Handles are cleared before the destructor runs, so AlMorir already sees null.
  s->AlMorir = [&] { visto = asa.Get() != nullptr; };
  s->Dead();
  engine.Dead();
  EXPECT_FALSE(visto);
}

TEST_F(SpriteEngineTest, ElAsaSobreviveAlEngine) {
  TVLMSpriteRef<> asa;
  {
    TVLMSpriteEngine otro(pantalla.P(), 640, 480);
    asa = otro.Crear<TVLMSprite>(&grafico)->Ref();
    EXPECT_NE(asa.Get(), nullptr);
  }
  // Destroying the engine frees its sprites and clears the handles that outlive it.
  EXPECT_EQ(asa.Get(), nullptr);
}

TEST_F(SpriteEngineTest, DeadDuranteUnPaseSeHaceAlTerminarlo) {
  TSonda* a = Sonda("a");
  TSonda* b = Sonda("b");
  Sonda("c");
  a->SetOnMove([&](int32_t) {
    b->Dead();
    // b is marked during Move but is still moved, and the count stays 3 inside the hook.
    engine.Dead();  // from a hook: postponed until Move ends
    EXPECT_EQ(engine.Count(), 3);
  });
  engine.Move(10);
  EXPECT_EQ(engine.Count(), 2);
  EXPECT_EQ(diario, (std::vector<std::string>{"move a", "move b", "move c", "free b"}));
}

TEST_F(SpriteEngineTest, QuitarSpriteDevuelveLaPropiedad) {
  TSonda* a = Sonda("a");
  Sonda("b");
  // QuitarSprite removes the sprite and hands ownership back; a second call, or a call with
  // nullptr, answers null.
  std::unique_ptr<TVLMSprite> fuera = engine.QuitarSprite(a);
  EXPECT_EQ(fuera.get(), a);
  EXPECT_EQ(engine.Count(), 1);
  EXPECT_EQ(engine.QuitarSprite(a), nullptr);
  EXPECT_EQ(engine.QuitarSprite(nullptr), nullptr);
  // AnyadirSprite takes ownership back; a null sprite is refused and answers null.
  engine.AnyadirSprite(std::move(fuera));
  EXPECT_EQ(engine.Count(), 2);
  EXPECT_EQ(engine.AnyadirSprite(nullptr), nullptr);
}

TEST_F(SpriteEngineTest, QuitarDuranteUnPaseDejaUnHuecoQueSeInforma) {
  TSonda* a = Sonda("a");
  TSonda* b = Sonda("b");
  Sonda("c");
  std::unique_ptr<TVLMSprite> fuera;
  a->SetOnMove([&](int32_t) {
    if (!fuera) fuera = engine.QuitarSprite(b);
  });
  engine.Move(10);
  ASSERT_EQ(informes.size(), 1u);
  // Removing a sprite mid-pass leaves a gap at index 1, which the pass skips with a code-9 report
  // and closes at its end.
  EXPECT_EQ(informes[0].Codigo, 9);
  EXPECT_EQ(informes[0].Texto, "Can not move sprite index 1");
  EXPECT_EQ(diario, (std::vector<std::string>{"move a", "move c"}));
  EXPECT_EQ(engine.Count(), 2);  // the gap is closed when the pass ends
  fuera.reset();
  // The removed sprite belongs to fuera and is freed only when fuera resets.
  EXPECT_EQ(destruidos, 1);
}

TEST_F(SpriteEngineTest, LiberarSpritesDuranteUnPaseSoloLosMarca) {
  TSonda* a = Sonda("a");
  Sonda("b");
  a->SetOnDraw([&] { engine.LiberarSprites(); });
  engine.Move(10);
  engine.Draw();
  // Freeing everything during Draw only marks the sprites: a is drawn, b is not, and both are
  // freed when the pass ends.
  EXPECT_EQ(diario, (std::vector<std::string>{"move a", "move b", "draw a", "free a", "free b"}));
  EXPECT_EQ(engine.Count(), 0);
}

TEST_F(SpriteEngineTest, DestructoresQueCreanYMatan) {
  TSonda* a = Sonda("a");
  TSonda* b = Sonda("b");
  TSonda* c = Sonda("c");
  // a drops a fruit when freed and takes c with it.
  a->AlMorir = [&] {
    // The sprite created and the kill ordered inside a destructor take effect in the same Dead
    // pass: c is freed, the fruit stays, and the count is 2.
    Sonda("fruta");
    c->Dead();
  };
  (void)b;
  a->Dead();
  engine.Dead();
  EXPECT_EQ(destruidos, 2);
  EXPECT_EQ(engine.Count(), 2);
  EXPECT_EQ(diario, (std::vector<std::string>{"free a", "free c"}));
  diario.clear();
  engine.Move(10);
  // The fruit joins the end of the list.
  EXPECT_EQ(diario, (std::vector<std::string>{"move b", "move fruta"}));
}

TEST_F(SpriteEngineTest, ElEngineLiberaTodoAlIrse) {
  int n = 0;
  {
    TVLMSpriteEngine otro(pantalla.P(), 640, 480);
    for (int i = 0; i < 50; ++i) otro.Crear<TSonda>(&grafico, nullptr, "x", &n);
    // One sprite is freed early; the engine's destruction frees the other 49, bringing n to 50.
    otro.Sprite(3)->Dead();
    otro.Dead();
    EXPECT_EQ(n, 1);
  }
  EXPECT_EQ(n, 50);
}

TEST_F(SpriteEngineTest, SinRendererNoSeFijaTamanoNiSeDibuja) {
  // On a screen with no renderer, images load without textures and collision still uses the
  // surface.
  TSDLPantalla sin{};
  TVLMGrafico g(&sin);
  ASSERT_TRUE(g.CargarSurface(dir / "anim.png", true));
  EXPECT_EQ(g.Textura(0, 0), nullptr);
  EXPECT_TRUE(g.Collision(1, 1, 0, 0));
  TVLMSpriteEngine e(&sin, 640, 480);
  e.SetWidth(320);
  TVLMSprite* s = e.Crear<TVLMSprite>(&g);
  e.Move(10);
  e.Dead();
  e.Draw();
  // Without a renderer no logical size is set and nothing is drawn; XVisible stays 0.
  EXPECT_EQ(s->XVisible(), 0);
  // A null screen must still let Move and Draw run.
  TVLMSpriteEngine nulo(nullptr, 640, 480);
  nulo.Crear<TVLMSprite>(&g);
  nulo.Move(1);
  nulo.Draw();
}

}  // namespace
