#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// Scratch space of one fuzzing process: a private folder in memory (/dev/shm when the
// machine has it), removed when the process ends. Loaders that read paths get their
// bytes written here, so millions of runs never touch the disk.
namespace fuzz {

class TCarpeta {
 public:
  TCarpeta() {
    std::error_code E;
    const std::filesystem::path Base =
        std::filesystem::is_directory("/dev/shm", E) ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path();
    std::string Plantilla = (Base / "tarvella-fuzz-XXXXXX").string();
    if (mkdtemp(Plantilla.data())) FRuta = Plantilla;
    FDueno = getpid();
  }
  ~TCarpeta() {
    // A forked child must not remove its parent's folder.
    if (FRuta.empty() || getpid() != FDueno) return;
    std::error_code E;
    std::filesystem::remove_all(FRuta, E);
  }
  const std::string& Ruta() const { return FRuta; }
  std::string operator/(const std::string& Nombre) const { return FRuta + "/" + Nombre; }

 private:
  std::string FRuta;
  pid_t FDueno = 0;
};

inline TCarpeta& Carpeta() {
  static TCarpeta C;
  return C;
}

inline std::string_view Bytes(const uint8_t* Datos, size_t Largo) {
  return {reinterpret_cast<const char*>(Datos), Largo};
}

// Writes the bytes whole, replacing the file (and creating its folder).
inline bool Escribir(const std::string& Ruta, std::string_view Datos) {
  std::error_code E;
  std::filesystem::create_directories(std::filesystem::path(Ruta).parent_path(), E);
  std::ofstream F(Ruta, std::ios::binary | std::ios::trunc);
  F.write(Datos.data(), static_cast<std::streamsize>(Datos.size()));
  return static_cast<bool>(F);
}

}  // namespace fuzz
