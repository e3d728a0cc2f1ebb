/*
 * Tests that MD5Texto and MD5Fichero answer lowercase hex MD5 digests. Text cases run as a
 * parameterised suite of text and digest pairs, and a separate test shows that bytes outside ASCII
 * collapse to one '?' per character before hashing. The file test writes one temporary file inside
 * a per-process folder and rewrites it between checks. It expects an empty answer for a missing
 * path, a directory and a FIFO.
 */
#include "engine/md5.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// One parameter of MD5TextoTest: the input text and its expected 32-character lowercase hex
// digest.
struct TCasoMD5 {
  std::string Texto;
  std::string Digesto;
};

class MD5TextoTest : public ::testing::TestWithParam<TCasoMD5> {};

TEST_P(MD5TextoTest, GivesLowerCaseHexDigest) {
  EXPECT_EQ(MD5Texto(GetParam().Texto), GetParam().Digesto);
}

// RFC 1321 test suite, plus characters outside ASCII, which hash as '?' one per character.
INSTANTIATE_TEST_SUITE_P(
    Casos, MD5TextoTest,
    ::testing::Values(TCasoMD5{"", "d41d8cd98f00b204e9800998ecf8427e"},
                      TCasoMD5{"a", "0cc175b9c0f1b6a831c399e269772661"},
                      TCasoMD5{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      TCasoMD5{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      TCasoMD5{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                               "57edf4a22be3c955ac49da2e2107b67a"},
                      TCasoMD5{"a?c", "ff837799da536ae8d7da6e1dca1115e8"}));

TEST(MD5Texto, CharactersOutsideAsciiBecomeOneQuestionMarkEach) {
  // Two-, three- and four-byte sequences each count as one character, so every line here hashes
  // like the single '?' in "a?c".
  EXPECT_EQ(MD5Texto("a\xC3\xB1" "c"), MD5Texto("a?c"));           // n with tilde
  EXPECT_EQ(MD5Texto("a\xE2\x82\xAC" "c"), MD5Texto("a?c"));       // euro sign
  EXPECT_EQ(MD5Texto("a\xF0\x9F\x98\x80" "c"), MD5Texto("a?c"));   // emoji
  EXPECT_EQ(MD5Texto("a\xFF" "c"), MD5Texto("a?c"));               // stray byte
  // A lead byte with no continuation bytes after it still becomes one '?'.
  EXPECT_EQ(MD5Texto("a\xC3"), MD5Texto("a?"));                    // cut sequence
}

TEST(MD5Fichero, HashesTheBytesOrAnswersEmptyWhenUnreadable) {
  // Naming the folder after the process id keeps test runs in separate processes from sharing a
  // file.
  const auto Carpeta = std::filesystem::temp_directory_path() / ("tarvella_md5_" + std::to_string(::getpid()));
  std::filesystem::create_directories(Carpeta);
  const auto Ruta = (Carpeta / "datos.bin").string();
  {
    std::ofstream F(Ruta, std::ios::binary);
    F << "message digest";
  }
  EXPECT_EQ(MD5Fichero(Ruta), "f96b697d7cb7938d525a2f31aaf161d0");
  {
    // Truncating to zero bytes must give the digest of empty input, the same as MD5Texto("").
    std::ofstream F(Ruta, std::ios::binary | std::ios::trunc);
  }
  EXPECT_EQ(MD5Fichero(Ruta), "d41d8cd98f00b204e9800998ecf8427e");
  // Bytes beyond one read block, NUL bytes included.
  {
    std::ofstream F(Ruta, std::ios::binary | std::ios::trunc);
    F << std::string(200000, '\0');
  }
  EXPECT_EQ(MD5Fichero(Ruta), "4a1e4325031b13f933ac4f1db9ecb63f");
  EXPECT_EQ(MD5Fichero((Carpeta / "no_existe.bin").string()), "");
  EXPECT_EQ(MD5Fichero(Carpeta.string()), "");
  // A FIFO opened for reading blocks until a writer appears, so this test returning at all, with
  // an empty answer, shows the pipe is turned away without being waited on.
  ASSERT_EQ(::mkfifo((Carpeta / "tubo").c_str(), 0644), 0);
  EXPECT_EQ(MD5Fichero((Carpeta / "tubo").string()), "");  // refused, never waited for
  std::filesystem::remove_all(Carpeta);
}

}  // namespace
