#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// Requests per client address: a bucket of Rafaga tokens refilled at PorSegundo a
// second. An address that runs dry is answered with an error word until it refills.
class TLimitePeticiones {
 public:
  // PorSegundo 0 turns the limit off.
  TLimitePeticiones(double PorSegundo, double Rafaga) : FPorSegundo(PorSegundo), FRafaga(Rafaga) {}
  bool Admitir(const std::string& Direccion);

 private:
  struct TCubo {
    double Fichas;
    std::chrono::steady_clock::time_point Ultima;
  };
  double FPorSegundo, FRafaga;
  std::mutex FMutex;
  std::unordered_map<std::string, TCubo> FCubos;
};
