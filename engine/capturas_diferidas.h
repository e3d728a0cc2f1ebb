#pragma once
#include <cstdint>
#include <future>
#include <string>
#include <vector>

struct SDL_Surface;

// Encodes and writes pictures on threads of their own, so the game never waits for a
// screenshot. Each job is known by the tick it was ordered at; its result is collected at a
// tick the caller chooses (the same in a replay as in the recorded run), waiting for it only
// if it is still not written by then. Pending jobs finish before the object goes.
class TCapturasDiferidas {
 public:
  struct TResultado {
    std::string Fichero;
    bool Ok = false;
    std::string Motivo;  // why it failed
  };

  TCapturasDiferidas() = default;
  ~TCapturasDiferidas();
  TCapturasDiferidas(const TCapturasDiferidas&) = delete;
  TCapturasDiferidas& operator=(const TCapturasDiferidas&) = delete;

  // Takes the surface (freed once written); the picture is written whole (a temporary
  // file, then renamed), PNG or JPEG by the name's extension.
  void Encargar(SDL_Surface* Superficie, const std::string& Fichero, uint32_t Tick);
  // A file some pending job will write (a second press must not pick the same name).
  bool Pendiente(const std::string& Fichero) const;
  bool Vacio() const { return FTrabajos.empty(); }
  // The results of the jobs ordered at or before Tick, in order; those jobs are forgotten.
  std::vector<TResultado> Recoger(uint32_t Tick);

 private:
  struct TTrabajo {
    uint32_t Tick = 0;
    std::string Fichero;
    std::future<TResultado> Resultado;
  };
  std::vector<TTrabajo> FTrabajos;
};
