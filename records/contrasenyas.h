#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>

// Password digests (MD5Texto of the password, which is all the game ever sends) are
// stored only as salted argon2id hashes. Checking one costs tens of milliseconds and
// 19 MiB on purpose, so a digest that checked out is remembered for a short while: as a
// keyed hash under a secret that lives only in this process, tied to the stored hash it
// matched, so a password change or reset invalidates it at once.
class TContrasenyas {
 public:
  explicit TContrasenyas(std::chrono::seconds Memoria = std::chrono::seconds(300));

  // The argon2id string of a digest; empty on failure (out of memory).
  std::string Hash(const std::string& Digesto);
  // True when Digesto checked out against this very stored hash a short while ago: no new
  // check is needed, and none is counted.
  bool Recordada(long long Cuenta, const std::string& HashGuardado, const std::string& Digesto);
  // The full check; a digest that matches is remembered.
  bool Verificar(long long Cuenta, const std::string& HashGuardado, const std::string& Digesto);
  // The same check against a hash no password matches, for a name that has no account:
  // the answer then takes as long as for a wrong password.
  void VerificarFicticia(const std::string& Digesto);
  void Olvidar(long long Cuenta);

 private:
  struct TRecuerdo {
    std::string Huella;
    std::chrono::steady_clock::time_point Caduca;
  };
  std::string Huella(const std::string& HashGuardado, const std::string& Digesto) const;

  std::chrono::seconds FMemoria;
  unsigned char FSecreto[32];
  std::mutex FMutex;
  std::map<long long, TRecuerdo> FRecuerdos;
  std::once_flag FFicticiaHecha;
  std::string FFicticia;
  // Hashing runs at most this many at a time, so a crowd of logins cannot exhaust memory.
  std::counting_semaphore<64> FHuecos;
};
