#include "engine/rw_memoria.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Texto(const std::vector<uint8_t>& V) { return std::string(V.begin(), V.end()); }

// SDL's BMP writer writes on, seeks back to patch its header and seeks to the end again:
// the stream must leave the bytes as a file would.
TEST(RWMemoria, WritesSeeksBackPatchesAndReadsLikeAFile) {
  std::vector<uint8_t> Datos;
  SDL_RWops* Rw = AbrirRWMemoria(Datos);
  ASSERT_NE(Rw, nullptr);
  EXPECT_EQ(SDL_RWwrite(Rw, "abcdef", 1, 6), 6u);
  EXPECT_EQ(SDL_RWseek(Rw, 1, RW_SEEK_SET), 1);
  EXPECT_EQ(SDL_RWwrite(Rw, "XY", 1, 2), 2u);
  EXPECT_EQ(SDL_RWseek(Rw, 0, RW_SEEK_END), 6);
  EXPECT_EQ(SDL_RWsize(Rw), 6);
  char Buffer[8] = {};
  EXPECT_EQ(SDL_RWread(Rw, Buffer, 1, 8), 0u) << "nothing after the end";
  EXPECT_EQ(SDL_RWseek(Rw, -2, RW_SEEK_CUR), 4);
  EXPECT_EQ(SDL_RWread(Rw, Buffer, 2, 4), 1u) << "whole items only";
  EXPECT_EQ(std::string(Buffer, 2), "ef");
  EXPECT_LT(SDL_RWseek(Rw, -1, RW_SEEK_SET), 0) << "no seek before the start";
  EXPECT_EQ(SDL_RWclose(Rw), 0);
  EXPECT_EQ(Texto(Datos), "aXYdef") << "closing the stream keeps the bytes";
}

TEST(RWMemoria, WritingPastTheEndGrowsTheVector) {
  std::vector<uint8_t> Datos = {'a'};
  SDL_RWops* Rw = AbrirRWMemoria(Datos);
  ASSERT_NE(Rw, nullptr);
  EXPECT_EQ(SDL_RWseek(Rw, 3, RW_SEEK_SET), 3);
  EXPECT_EQ(SDL_RWwrite(Rw, "z", 1, 1), 1u);
  SDL_RWclose(Rw);
  EXPECT_EQ(Texto(Datos), std::string("a\0\0z", 4));
}

}  // namespace
