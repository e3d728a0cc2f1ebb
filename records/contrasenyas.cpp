/*
 * Hashes and checks password digests with argon2id from libsodium. Every argon2id run holds one
 * slot of FHuecos. Verificar compares a keyed hash of the stored hash and digest with the
 * account's unexpired memo under FMutex. On a miss it runs the full check outside the lock and
 * stores a fresh memo on success, and Olvidar drops an account's memo.
 */
#include "records/contrasenyas.h"

#include <sodium.h>

#include <algorithm>
#include <thread>

namespace {

// OWASP's minimum for argon2id: 19 MiB of memory and two passes.
constexpr unsigned long long Pasadas = 2;
constexpr size_t Memoria = 19u * 1024u * 1024u;
constexpr size_t MaximoRecuerdos = 100000;

class THueco {
 public:
  // Holds one semaphore slot for its scope, waiting while every slot is taken.
  explicit THueco(std::counting_semaphore<64>& S) : FS(S) { FS.acquire(); }
  ~THueco() { FS.release(); }

 private:
  std::counting_semaphore<64>& FS;
};

}  // namespace

TContrasenyas::TContrasenyas(std::chrono::seconds Memoria_)
    : FMemoria(Memoria_),
      FHuecos(static_cast<std::ptrdiff_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u))) {
  if (sodium_init() < 0) std::abort();
  randombytes_buf(FSecreto, sizeof FSecreto);
}

std::string TContrasenyas::Hash(const std::string& Digesto) {
  char Texto[crypto_pwhash_STRBYTES];
  THueco Hueco(FHuecos);
  if (crypto_pwhash_str_alg(Texto, Digesto.data(), Digesto.size(), Pasadas, Memoria, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  return Texto;
}

std::string TContrasenyas::Huella(const std::string& HashGuardado, const std::string& Digesto) const {
  unsigned char Salida[32];
  crypto_generichash_state Estado;
  crypto_generichash_init(&Estado, FSecreto, sizeof FSecreto, sizeof Salida);
  // The +1 takes in the string's terminating NUL as a separator, so bytes cannot shift between the
  // stored hash and the digest and still give the same input.
  crypto_generichash_update(&Estado, reinterpret_cast<const unsigned char*>(HashGuardado.data()), HashGuardado.size() + 1);
  crypto_generichash_update(&Estado, reinterpret_cast<const unsigned char*>(Digesto.data()), Digesto.size());
  crypto_generichash_final(&Estado, Salida, sizeof Salida);
  return std::string(reinterpret_cast<const char*>(Salida), sizeof Salida);
}

bool TContrasenyas::Verificar(long long Cuenta, const std::string& HashGuardado, const std::string& Digesto) {
  const std::string Buscada = Huella(HashGuardado, Digesto);
  const auto Ahora = std::chrono::steady_clock::now();
  {
    std::lock_guard Cerrojo(FMutex);
    auto It = FRecuerdos.find(Cuenta);
    if (It != FRecuerdos.end() && It->second.Caduca > Ahora &&
        sodium_memcmp(It->second.Huella.data(), Buscada.data(), Buscada.size()) == 0)
      return true;
  }
  bool Correcta;
  {
    THueco Hueco(FHuecos);
    Correcta = crypto_pwhash_str_verify(HashGuardado.c_str(), Digesto.data(), Digesto.size()) == 0;
  }
  if (!Correcta) return false;
  std::lock_guard Cerrojo(FMutex);
  // At 100000 memos the expired ones are dropped first. If all are still live the whole map is
  // cleared, which only costs those accounts one full check.
  if (FRecuerdos.size() >= MaximoRecuerdos) {
    std::erase_if(FRecuerdos, [&](const auto& Par) { return Par.second.Caduca <= Ahora; });
    if (FRecuerdos.size() >= MaximoRecuerdos) FRecuerdos.clear();
  }
  FRecuerdos[Cuenta] = {Buscada, Ahora + FMemoria};
  return true;
}

void TContrasenyas::Olvidar(long long Cuenta) {
  std::lock_guard Cerrojo(FMutex);
  FRecuerdos.erase(Cuenta);
}
