#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

// A fixed set of database connections shared by the request threads: a thread takes
// one, waiting while all are in use, and gives it back when its statement is done.
template <typename TConexion>
class TReservaConexiones {
 public:
  void Anyadir(TConexion* Conexion) {
    std::lock_guard Cerrojo(FMutex);
    FTodas.push_back(Conexion);
    FLibres.push_back(Conexion);
  }
  TConexion* Tomar() {
    std::unique_lock Cerrojo(FMutex);
    FLibre.wait(Cerrojo, [this] { return !FLibres.empty(); });
    TConexion* Conexion = FLibres.back();
    FLibres.pop_back();
    return Conexion;
  }
  void Devolver(TConexion* Conexion) {
    {
      std::lock_guard Cerrojo(FMutex);
      FLibres.push_back(Conexion);
    }
    FLibre.notify_one();
  }
  // Every connection, for set-up and closing (no thread may hold one then).
  const std::vector<TConexion*>& Todas() const { return FTodas; }

 private:
  std::mutex FMutex;
  std::condition_variable FLibre;
  std::vector<TConexion*> FTodas, FLibres;
};
