#pragma once
// The damaged-file table: one case for each row of the README's table of damaged files.
// A case either runs the real loader on a damaged file and returns what it said (log
// lines, messages, reports), or names the test of the loader's own that covers the row.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace danos {

namespace fs = std::filesystem;

// A fresh folder for one case, removed afterwards.
class TCarpeta {
 public:
  TCarpeta();
  ~TCarpeta();
  TCarpeta(const TCarpeta&) = delete;
  TCarpeta& operator=(const TCarpeta&) = delete;
  const fs::path& Ruta() const { return FRuta; }
  std::string operator/(const std::string& Nombre) const { return (FRuta / Nombre).string(); }
  // Writes the bytes as they are, making the folders on the way.
  void Escribir(const std::string& Nombre, const std::string& Datos) const;
  std::string Leer(const std::string& Nombre) const;

 private:
  fs::path FRuta;
};

// Lines logged while it lives (the buffer's new lines, and LOG_*.log files written into
// Carpeta when the code under test flushed the buffer there).
class TCapturaLog {
 public:
  explicit TCapturaLog(fs::path Carpeta = {});
  std::vector<std::string> Lineas() const;

 private:
  size_t FInicio;
  fs::path FCarpeta;
};

struct TCasoDano {
  const char* Clave;  // the README row's key
  // Damages a file, runs the loader, checks what must hold (nothing lost, defaults),
  // and returns what the program said. Empty for rows covered elsewhere only.
  std::function<std::vector<std::string>(TCarpeta&)> Probar;
  // "Suite.Name" of the loader's own test covering the row's behaviour, if any.
  const char* Prueba = nullptr;
};

// The cases, grouped as the table is.
std::vector<TCasoDano> CasosJuego();
std::vector<TCasoDano> CasosFase();
std::vector<TCasoDano> CasosRed();

// Helpers for the cases.
std::string Enorme(size_t Bytes);    // printable filler
std::string Binario();               // a few bytes of a picture with NULs
std::string CabeceraBMP(int32_t Ancho, int32_t Alto);  // a BMP header alone: a picture bomb
void Fifo(const std::string& Ruta);  // a FIFO in a file's place
// A few ticks of a headless game in C's folder (a splash picture, a profile and the
// given configuration besides whatever the case put there); the lines it logged.
std::vector<std::string> Partida(TCarpeta& C, const std::string& Configuracion);
void Anyadir(std::vector<std::string>& A, const std::vector<std::string>& B);

}  // namespace danos
