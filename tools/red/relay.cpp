// tarvella-relay: a UDP relay that delays, jitters and drops datagrams, for testing network
// sessions where the kernel has no netem. Every computer of the session is reached through
// a port of the relay that stands for it: a datagram arriving at computer X's port from
// computer Y's real address goes on to X's real address from Y's port, after a delay (and
// maybe not at all). So each computer sees every other at its relay port, and the session's
// own address exchange works through it unchanged. Loopback only.
//
//   tarvella-relay --listen PORT --server 127.0.0.1:PORT [--delay MS] [--jitter MS] [--loss PCT]
//                  [--seed N] [--seconds S]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

struct TDireccion {
  uint32_t Ip = 0;
  uint16_t Puerto = 0;  // host order
  auto operator<=>(const TDireccion&) const = default;
};

struct TRepresentado {
  TDireccion Real;  // the computer's own address
  int Socket = -1;  // the relay's port that stands for it
};

struct TEnvio {
  Reloj::time_point Cuando;
  uint64_t Orden = 0;
  int Socket = -1;
  TDireccion Destino;
  std::string Datos;
  bool operator>(const TEnvio& O) const { return Cuando != O.Cuando ? Cuando > O.Cuando : Orden > O.Orden; }
};

int AbrirSocket(uint16_t Puerto) {
  const int S = socket(AF_INET, SOCK_DGRAM, 0);
  if (S < 0) return -1;
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  A.sin_port = htons(Puerto);
  if (bind(S, reinterpret_cast<sockaddr*>(&A), sizeof A) != 0) {
    close(S);
    return -1;
  }
  return S;
}

bool Numero(const char* T, long Min, long Max, long& V) {
  char* Fin = nullptr;
  V = std::strtol(T, &Fin, 10);
  return *T && !*Fin && V >= Min && V <= Max;
}

}  // namespace

int main(int argc, char** argv) {
  long Escucha = 0, PuertoServidor = 0, Retardo = 0, Jitter = 0, Semilla = 1, Segundos = 3600;
  double Perdida = 0;
  std::string Servidor;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string A = argv[i];
    long V = 0;
    bool Ok = true;
    if (A == "--listen") Ok = Numero(argv[i + 1], 1, 65535, Escucha);
    else if (A == "--server") Servidor = argv[i + 1];
    else if (A == "--delay") Ok = Numero(argv[i + 1], 0, 10000, Retardo);
    else if (A == "--jitter") Ok = Numero(argv[i + 1], 0, 10000, Jitter);
    else if (A == "--loss") Ok = (Perdida = std::strtod(argv[i + 1], nullptr)) >= 0 && Perdida <= 100;
    else if (A == "--seed") Ok = Numero(argv[i + 1], 0, 1L << 30, Semilla);
    else if (A == "--seconds") Ok = Numero(argv[i + 1], 1, 86400, Segundos);
    else Ok = false;
    if (!Ok) {
      std::fprintf(stderr, "tarvella-relay: bad option %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
    (void)V;
  }
  const size_t Dos = Servidor.rfind(':');
  if (!Escucha || Dos == std::string::npos || !Numero(Servidor.c_str() + Dos + 1, 1, 65535, PuertoServidor) ||
      Servidor.substr(0, Dos) != "127.0.0.1") {
    std::fprintf(stderr, "usage: tarvella-relay --listen PORT --server 127.0.0.1:PORT [--delay MS] [--jitter MS] "
                         "[--loss PCT] [--seed N] [--seconds S]\n");
    return 2;
  }
  std::vector<TRepresentado> Equipos;
  std::map<TDireccion, size_t> PorReal;
  const TDireccion RealServidor{htonl(INADDR_LOOPBACK), static_cast<uint16_t>(PuertoServidor)};
  Equipos.push_back({RealServidor, AbrirSocket(static_cast<uint16_t>(Escucha))});
  if (Equipos[0].Socket < 0) {
    std::perror("tarvella-relay: cannot open the port");
    return 1;
  }
  PorReal[RealServidor] = 0;
  std::mt19937_64 Azar(static_cast<uint64_t>(Semilla));
  std::uniform_real_distribution<double> Uniforme(0.0, 1.0);
  std::normal_distribution<double> Normal(0.0, 1.0);
  std::priority_queue<TEnvio, std::vector<TEnvio>, std::greater<>> Cola;
  uint64_t Orden = 0, Recibidos = 0, Perdidos = 0;
  const auto Fin = Reloj::now() + std::chrono::seconds(Segundos);
  char Buffer[65536];
  while (Reloj::now() < Fin) {
    int Espera = 50;
    if (!Cola.empty())
      Espera = static_cast<int>(std::clamp<int64_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(Cola.top().Cuando - Reloj::now()).count(), 0, 50));
    std::vector<pollfd> Fds;
    for (const TRepresentado& E : Equipos) Fds.push_back({E.Socket, POLLIN, 0});
    poll(Fds.data(), Fds.size(), Espera);
    for (size_t i = 0; i < Fds.size(); ++i) {
      if (!(Fds[i].revents & POLLIN)) continue;
      sockaddr_in De{};
      socklen_t Largo = sizeof De;
      const ssize_t N = recvfrom(Fds[i].fd, Buffer, sizeof Buffer, 0, reinterpret_cast<sockaddr*>(&De), &Largo);
      if (N < 0) continue;
      const TDireccion Origen{De.sin_addr.s_addr, ntohs(De.sin_port)};
      if (Origen.Ip != htonl(INADDR_LOOPBACK)) continue;  // only computers of this machine
      // A computer seen for the first time gets a port of the relay that stands for it.
      auto It = PorReal.find(Origen);
      if (It == PorReal.end()) {
        if (Equipos.size() >= 16) continue;
        const int S = AbrirSocket(0);
        if (S < 0) continue;
        Equipos.push_back({Origen, S});
        It = PorReal.emplace(Origen, Equipos.size() - 1).first;
      }
      ++Recibidos;
      if (Uniforme(Azar) * 100.0 < Perdida) {
        ++Perdidos;
        continue;
      }
      const double Ms = std::max(0.0, static_cast<double>(Retardo) + Normal(Azar) * static_cast<double>(Jitter));
      Cola.push({Reloj::now() + std::chrono::microseconds(static_cast<int64_t>(Ms * 1000)), Orden++,
                 Equipos[It->second].Socket, Equipos[i].Real, std::string(Buffer, static_cast<size_t>(N))});
    }
    while (!Cola.empty() && Cola.top().Cuando <= Reloj::now()) {
      const TEnvio& E = Cola.top();
      sockaddr_in A{};
      A.sin_family = AF_INET;
      A.sin_addr.s_addr = E.Destino.Ip;
      A.sin_port = htons(E.Destino.Puerto);
      sendto(E.Socket, E.Datos.data(), E.Datos.size(), 0, reinterpret_cast<sockaddr*>(&A), sizeof A);
      Cola.pop();
    }
  }
  std::fprintf(stderr, "tarvella-relay: %llu datagrams, %llu dropped\n", static_cast<unsigned long long>(Recibidos),
               static_cast<unsigned long long>(Perdidos));
  for (const TRepresentado& E : Equipos) close(E.Socket);
  return 0;
}
