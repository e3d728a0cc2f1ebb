// Replays corpus files through a fuzz target without libFuzzer: every file named on the
// command line, and every file below every folder named there, goes once through
// LLVMFuzzerTestOneInput. The sanitizers turn any fault into a failed run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* Argc, char*** Argv);

int main(int Argc, char** Argv) {
  namespace fs = std::filesystem;
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&Argc, &Argv);
  std::vector<fs::path> Ficheros;
  for (int i = 1; i < Argc; ++i) {
    const fs::path Ruta = Argv[i];
    std::error_code E;
    if (fs::is_directory(Ruta, E)) {
      for (const auto& Entrada : fs::recursive_directory_iterator(Ruta, E))
        if (Entrada.is_regular_file()) Ficheros.push_back(Entrada.path());
    } else if (fs::is_regular_file(Ruta, E)) {
      Ficheros.push_back(Ruta);
    } else {
      std::fprintf(stderr, "%s: not a file or folder\n", Argv[i]);
      return 2;
    }
  }
  std::sort(Ficheros.begin(), Ficheros.end());
  for (const fs::path& Ruta : Ficheros) {
    std::ifstream F(Ruta, std::ios::binary);
    const std::vector<char> Bytes{std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>()};
    if (!F.good() && !F.eof()) {
      std::fprintf(stderr, "%s: cannot be read\n", Ruta.c_str());
      return 2;
    }
    // A copy of exactly the file's size, so that reading past the end is caught.
    std::vector<uint8_t> Copia(Bytes.begin(), Bytes.end());
    std::fprintf(stderr, "%s\n", Ruta.c_str());
    LLVMFuzzerTestOneInput(Copia.data(), Copia.size());
  }
  std::printf("%zu inputs replayed\n", Ficheros.size());
  return 0;
}
