/*
 * Helpers for the damage cases. TCarpeta makes a private folder under the system temp directory,
 * writes and reads files in it, and removes it with everything inside when it is destroyed.
 * TCapturaLog notes how long the in-memory log buffer is when it is built, and later returns only
 * the lines added since then, plus the lines of any LOG_ file in its folder. The remaining
 * functions build damaged inputs: huge text, a short binary blob, a BMP header of a chosen size
 * and a named pipe. Partida prepares a splash picture, a profile and a given configuration, runs a
 * three-tick headless game with seed 7, and returns what was logged.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/log.h"
#include "shell/principal.h"
#include "tests/danos/tabla_danos.h"

namespace danos {

TCarpeta::TCarpeta() {
  std::string Plantilla = (fs::temp_directory_path() / "tarvella-danos-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why the template is a mutable std::string and
  // its data() is passed.
  FRuta = ::mkdtemp(Plantilla.data());
}

TCarpeta::~TCarpeta() {
  std::error_code E;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(FRuta, E);
}

void TCarpeta::Escribir(const std::string& Nombre, const std::string& Datos) const {
  fs::create_directories((FRuta / Nombre).parent_path());
  std::ofstream(FRuta / Nombre, std::ios::binary) << Datos;
}

std::string TCarpeta::Leer(const std::string& Nombre) const {
  std::ifstream f(FRuta / Nombre, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TCapturaLog::TCapturaLog(fs::path Carpeta) : FInicio(VLMLog().Buffer().size()), FCarpeta(std::move(Carpeta)) {}

std::vector<std::string> TCapturaLog::Lineas() const {
  const std::vector<std::string> B = VLMLog().Buffer();
  // min covers a buffer that has shrunk below its starting length since construction; in that case
  // every line now in the buffer is returned.
  std::vector<std::string> R(B.begin() + static_cast<std::ptrdiff_t>(std::min(FInicio, B.size())), B.end());
  std::error_code E;
  if (!FCarpeta.empty())
    for (const auto& F : fs::directory_iterator(FCarpeta, E))
      if (F.path().filename().string().rfind("LOG_", 0) == 0) {
        std::ifstream f(F.path());
        for (std::string L; std::getline(f, L);) R.push_back(L);
      }
  return R;
}

std::string Enorme(size_t Bytes) {
  std::string S(Bytes, 'x');
  // A newline goes at every 64th byte (indexes 63, 127, ...), so a 5 MiB string is many lines of
  // 63 x's rather than a single line.
  for (size_t i = 63; i < Bytes; i += 64) S[i] = '\n';
  return S;
}

std::string Binario() { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\0\x01", 20); }

std::string CabeceraBMP(int32_t Ancho, int32_t Alto) {
  std::string B = "BM" + std::string(12, '\0');
  const int32_t Info[] = {40, Ancho, Alto, 0x00200001, 0, 0, 0, 0, 0, 0};
  B.append(reinterpret_cast<const char*>(Info), sizeof Info);
  return B;
}

void Fifo(const std::string& Ruta) {
  fs::create_directories(fs::path(Ruta).parent_path());
  ::mkfifo(Ruta.c_str(), 0644);
}

void Anyadir(std::vector<std::string>& A, const std::vector<std::string>& B) { A.insert(A.end(), B.begin(), B.end()); }

std::vector<std::string> Partida(TCarpeta& C, const std::string& Configuracion) {
  fs::create_directories(C.Ruta() / "Graficos");
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(S, nullptr, 0xFF2060A0);
  SDL_SaveBMP(S, (C / "Graficos/Logo.bmp").c_str());
  SDL_FreeSurface(S);
  C.Escribir("Jugadores/PRUEBA.ini", "[Perfil]\nNombre=prueba\n");
  C.Escribir("TarvellaOnline.ini", Configuracion);
  TCapturaLog Log(C.Ruta());
  TOpcionesJuego O;
  O.Plataforma.Headless = true;
  O.Plataforma.Ticks = 3;
  O.Semilla = 7;
  O.CarpetaPrograma = C.Ruta().string() + "/";
  // The run must end with exit code 0 whatever damage the case planted, and the lines are
  // collected only after it returns.
  EXPECT_EQ(TF_Principal(O).Ejecutar(), 0);
  return Log.Lineas();
}

}  // namespace danos
