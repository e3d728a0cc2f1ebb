#include "engine/imagen_segura.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include "engine/grafico.h"
#include "tests/engine/graficos_util.h"

using namespace gfx_test;

namespace {

void LE(std::string& S, uint32_t V, int Bytes) {
  for (int i = 0; i < Bytes; ++i) S += static_cast<char>((V >> (8 * i)) & 0xFF);
}
void BE(std::string& S, uint32_t V) {
  for (int i = 3; i >= 0; --i) S += static_cast<char>((V >> (8 * i)) & 0xFF);
}

// An 8-bit BMP declaring Ancho x Alto; RLE8 data that ends at once when Rle.
std::string BMP(int32_t Ancho, int32_t Alto, bool Rle) {
  std::string Paleta(256 * 4, '\0');
  std::string Datos = Rle ? std::string("\x00\x01", 2) : std::string(64, '\x01');
  std::string S = "BM";
  LE(S, 14 + 40 + Paleta.size() + Datos.size(), 4);
  LE(S, 0, 4);
  LE(S, 14 + 40 + Paleta.size(), 4);
  LE(S, 40, 4);
  LE(S, static_cast<uint32_t>(Ancho), 4);
  LE(S, static_cast<uint32_t>(Alto), 4);
  LE(S, 1, 2);
  LE(S, 8, 2);
  LE(S, Rle ? 1 : 0, 4);
  LE(S, Datos.size(), 4);
  LE(S, 2835, 4);
  LE(S, 2835, 4);
  LE(S, 256, 4);
  LE(S, 0, 4);
  return S + Paleta + Datos;
}

std::string Trozo(const char* Tipo, const std::string& Datos) {
  std::string S;
  BE(S, static_cast<uint32_t>(Datos.size()));
  std::string T = std::string(Tipo) + Datos;
  S += T;
  BE(S, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(T.data()), T.size())));
  return S;
}

// A grey PNG declaring Lado x Lado whose data holds its first Filas rows. With one row, a
// decoder that trusts the header allocates the whole picture before it finds the data short.
std::string PNG(uint32_t Lado, uint32_t Filas = 1) {
  std::string Ihdr;
  BE(Ihdr, Lado);
  BE(Ihdr, Lado);
  Ihdr += std::string("\x08\x00\x00\x00\x00", 5);
  const std::string Fila(static_cast<size_t>(Lado + 1) * Filas, '\0');
  std::vector<Bytef> Comprimido(compressBound(static_cast<uLong>(Fila.size())));
  uLongf Largo = static_cast<uLongf>(Comprimido.size());
  compress2(Comprimido.data(), &Largo, reinterpret_cast<const Bytef*>(Fila.data()), static_cast<uLong>(Fila.size()), 9);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Trozo("IHDR", Ihdr) +
         Trozo("IDAT", std::string(reinterpret_cast<const char*>(Comprimido.data()), Largo)) + Trozo("IEND", "");
}

long PicoKB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Small files that declare huge pictures are refused from their header, with little memory.
TEST(ImagenSeguraTest, PictureBombsAreRefusedBeforeDecoding) {
  Carpeta dir;
  const struct {
    const char* Nombre;
    std::string Datos;
  } Bombas[] = {
      {"rle.bmp", BMP(20000, 20000, true)},
      {"ancha.bmp", BMP(100000000, 1, false)},
      {"negativa.bmp", BMP(-5, 10, false)},
      {"minima.bmp", BMP(INT32_MIN + 1, INT32_MIN + 1, false)},
      {"grande.png", PNG(16000)},
  };
  Pantalla pantalla;
  const long Antes = PicoKB();
  for (const auto& B : Bombas) {
    EXPECT_LT(B.Datos.size(), 300u * 1024) << B.Nombre;
    Escribir(dir / B.Nombre, B.Datos);
    std::string Motivo;
    SDL_Surface* S = CargarImagen(dir / B.Nombre, Motivo);
    EXPECT_EQ(S, nullptr) << B.Nombre;
    SDL_FreeSurface(S);
    EXPECT_NE(Motivo.find(B.Nombre), std::string::npos) << Motivo;
    TVLMGrafico G(pantalla.P());
    EXPECT_FALSE(G.CargarSurface(dir / B.Nombre, true)) << B.Nombre;
  }
  EXPECT_LT(PicoKB() - Antes, 64 * 1024) << "peak memory grew by " << (PicoKB() - Antes) << " KB";
}

TEST(ImagenSeguraTest, HeadersOfTheFormatsRead) {
  Carpeta dir;
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 20, 10, [](int, int) { return RGBA{1, 2, 3, 255}; }));
  ASSERT_TRUE(GuardarBMP(dir / "a.bmp", 7, 5, [](int, int) { return RGBA{1, 2, 3, 255}; }));
  const struct {
    const char* Nombre;
    const char* Tipo;
    uint64_t Ancho, Alto;
  } Casos[] = {{"a.png", "PNG", 20, 10}, {"a.bmp", "BMP", 7, 5}};
  for (const auto& C : Casos) {
    const TCabeceraImagen H = LeerCabeceraImagen(Leer(dir / C.Nombre));
    ASSERT_NE(H.Tipo, nullptr) << C.Nombre;
    EXPECT_STREQ(H.Tipo, C.Tipo);
    EXPECT_EQ(H.Ancho, C.Ancho);
    EXPECT_EQ(H.Alto, C.Alto);
    std::string Motivo;
    SDL_Surface* S = CargarImagen(dir / C.Nombre, Motivo);
    ASSERT_NE(S, nullptr) << Motivo;
    EXPECT_EQ(S->w, static_cast<int>(C.Ancho));
    SDL_FreeSurface(S);
  }
  // A GIF's size is the larger of its screen and its first image.
  std::string Gif = "GIF89a";
  LE(Gif, 10, 2);
  LE(Gif, 10, 2);
  Gif += std::string("\x00\x00\x00", 3);
  Gif += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);
  Gif += '\x2C';
  LE(Gif, 0, 4);
  LE(Gif, 60000, 2);
  LE(Gif, 60000, 2);
  Gif += '\0';
  const TCabeceraImagen H = LeerCabeceraImagen(Gif);
  ASSERT_NE(H.Tipo, nullptr);
  EXPECT_EQ(H.Ancho, 60000u);
  EXPECT_FALSE(ComprobarCabeceraImagen(H).empty());
  EXPECT_EQ(LeerCabeceraImagen("texto cualquiera").Tipo, nullptr);
}

// GIFs are decoded by giflib: palette and transparency come through, and damaged ones
// (this one, found by the fuzzer, made SDL_image free a pointer it never allocated) are
// refused with a reason.
TEST(ImagenSeguraTest, GifsKeepTheirColoursAndDamagedOnesAreRefused) {
  // 1 x 1, white and black, colour 0 transparent.
  const std::string Transparente(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x21\xf9\x04\x01\x00\x00\x00\x00"
      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 43);
  std::string Motivo;
  SDL_Surface* S = DecodificarImagen(Transparente, Motivo);
  ASSERT_NE(S, nullptr) << Motivo;
  EXPECT_EQ(S->w, 1);
  EXPECT_EQ(S->h, 1);
  ASSERT_NE(S->format->palette, nullptr);
  EXPECT_EQ(S->format->palette->colors[0].r, 255);
  EXPECT_EQ(S->format->palette->colors[1].r, 0);
  Uint32 Clave = 99;
  EXPECT_EQ(SDL_GetColorKey(S, &Clave), 0);
  EXPECT_EQ(Clave, 0u);
  EXPECT_EQ(static_cast<const uint8_t*>(S->pixels)[0], 0);
  SDL_FreeSurface(S);

  const std::string Danados[] = {
      std::string(
      "\x47\x49\x46\x38\x37\x61\x42\x00\x2c\x2e\x73\x76\x67\x2c\x2c\x21\x2c\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x2b\x01\x01\x01"
      "\x01\x01\x01\x01\x01\x01\x01\x23\x01\x01\x7c\x0c\x39\x00\x60\x60\x00\x00\x17\x17\x17\x17\x17\x17\x17\x17\xef\xbb\xbf\x7e\x65\x96"
      "\x58\x31\x27\x17\x17\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01"
      "\x01\x01\x01\x3b\x17\x17\x17\x17\x17\x17\x17\x0a\x5b\x47\x52\x17\x17\x0a\x5b\x47\x52\x41\x46\x49\x63\x4f\x53\x2e\x49\x4e\x49\x5d",
          128),
      Transparente.substr(0, 38),  // cut inside the picture
  };
  for (const std::string& D : Danados) {
    Motivo.clear();
    EXPECT_EQ(DecodificarImagen(D, Motivo), nullptr);
    EXPECT_FALSE(Motivo.empty());
  }
}

// SDL_image's PNG reader goes on after a short read with the bytes it already had: a chunk
// running past the end once made it checksum stale memory for half a minute.
TEST(ImagenSeguraTest, PngsWhoseChunksRunPastTheEndAreRefusedBeforeDecoding) {
  const std::string Entera = PNG(4, 4);
  std::string Motivo;
  SDL_Surface* S = DecodificarImagen(Entera, Motivo);
  ASSERT_NE(S, nullptr) << Motivo;
  EXPECT_EQ(S->w, 4);
  SDL_FreeSurface(S);

  std::string Larga = Entera;  // the IDAT chunk, after the 33 bytes of signature and IHDR
  Larga.replace(33, 4, "\x7f\xff\xff\xff");
  const struct {
    const char* Caso;
    std::string Datos;
    const char* Motivo;
  } Casos[] = {
      {"cut inside its data", Entera.substr(0, Entera.size() - 20), "is damaged: the chunk at byte 33 runs past"},
      {"a chunk longer than the file", Larga, "is damaged: the chunk at byte 33 runs past"},
      {"cut before IEND", Entera.substr(0, Entera.size() - 12), "is cut short"},
  };
  for (const auto& C : Casos) {
    Motivo.clear();
    EXPECT_EQ(DecodificarImagen(C.Datos, Motivo), nullptr) << C.Caso;
    EXPECT_NE(Motivo.find(C.Motivo), std::string::npos) << C.Caso << ": " << Motivo;
  }
}

TEST(ImagenSeguraTest, AFifoIsRefusedWithoutBlocking) {
  Carpeta dir;
  ASSERT_EQ(::mkfifo((dir / "Logo.bmp").c_str(), 0644), 0);
  std::string Motivo;
  EXPECT_EQ(CargarImagen(dir / "Logo.bmp", Motivo), nullptr);
  EXPECT_NE(Motivo.find("not a regular file"), std::string::npos) << Motivo;
}

TEST(ImagenSeguraTest, SavedPicturesReplaceTheOldFileWhole) {
  Carpeta dir;
  SDL_Surface* S = Imagen(8, 8, [](int, int) { return RGBA{9, 9, 9, 255}; });
  std::string Motivo;
  for (const char* n : {"a.png", "b.jpg"}) {
    Escribir(dir / n, "viejo");
    ASSERT_TRUE(GuardarImagen(S, dir / n, Motivo)) << Motivo;
    const TCabeceraImagen H = LeerCabeceraImagen(Leer(dir / n));
    ASSERT_NE(H.Tipo, nullptr) << n;
    EXPECT_EQ(H.Ancho, 8u);
  }
  SDL_FreeSurface(S);
}

}  // namespace
