// Sessions of a few computers in one process, on the loopback address.
#include "net/sesion.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

using Reloj = std::chrono::steady_clock;
// Checksum of PRADERA in every catalog built by Ajustes, so a joiner's PRADERA entry matches the
// server's exactly and only the TRONO entry differs between cases.
const std::string Crc(32, 'a');

// Equipos goes to EquiposParaEmpezar, the count of teams the tests wait for before play starts;
// the three-computer test passes 3 so the game waits for the second joiner.
TSesion::TAjustes Ajustes(int Equipos = 2, uint8_t Bots = 1) {
  TSesion::TAjustes A;
  A.Version = "test";
  A.Catalogo = {{"PRADERA", Crc}, {"TRONO", std::string(32, 'b')}};
  A.Bots = Bots;
  A.Semilla = 99;
  A.EquiposParaEmpezar = Equipos;
  return A;
}

// Serves every session until Listo says so or ten seconds pass.
bool Esperar(const std::vector<TSesion*>& S, const std::function<bool()>& Listo) {
  // Each pass serves every live session once before asking Listo, so a lambda that also drives
  // another ENet host runs between services.
  const auto Fin = Reloj::now() + std::chrono::seconds(10);
  while (Reloj::now() < Fin) {
    for (TSesion* s : S)
      if (s) s->Atender(1);
    if (Listo()) return true;
  }
  return false;
}

std::unique_ptr<TSesion> Unir(TSesion& Servidor, TSesion::TAjustes A) {
  std::string Error;
  // Port 0 given to Crear leaves the choice of port to the server, so joiners must ask it through
  // Puerto().
  auto S = TSesion::Unirse("127.0.0.1", Servidor.Puerto(), A, Error);
  EXPECT_TRUE(S) << Error;
  return S;
}

// Runs ticks on every session still in the game, each sending the tick number as the
// state of its first slot; the states every one read for each tick are compared.
void Jugar(std::vector<TSesion*> S, uint32_t Hasta, std::vector<std::vector<uint8_t>>& Leido) {
  // One row of sums per entry of S, cleared on every call; after a computer is dropped, row 0 and
  // row 1 belong to the two survivors.
  Leido.assign(S.size(), {});
  ASSERT_TRUE(Esperar(S, [&] {
    bool Todos = true;
    for (size_t i = 0; i < S.size(); ++i) {
      if (!S[i] || S[i]->Fase() != TSesion::TFase::EnJuego) continue;
      TEntradaTick E;
      E.Mascara = 1;
      // The byte differs per computer and tick and wraps at 256; tick 3 on computer 1 gives 3*7+1
      // = 22.
      E.Estados[0][0] = static_cast<uint8_t>(S[i]->Tick() * 7 + S[i]->Yo());
      S[i]->EnviarLocal(E);
      // Input is sent once before the loop and again after each finished tick, so the session
      // always has its next tick's input queued.
      while (S[i]->Tick() < Hasta && S[i]->TickListo()) {
        S[i]->BajasAhora();
        uint8_t Suma = 0;
        for (uint8_t e = 0; e < MaxEquipos; ++e)
          if (const TEntradaTick* D = S[i]->EntradaDe(e)) Suma = static_cast<uint8_t>(Suma * 31 + D->Estados[0][0]);
        Leido[i].push_back(Suma);
        // Only ticks 0, 256, 512 and so on hand over the sum as a digest; for a run to 600 that is
        // three digests.
        S[i]->TickHecho(S[i]->Tick() % 256 == 0 ? std::optional<uint64_t>(Suma) : std::nullopt);
        S[i]->EnviarLocal(E);
      }
      // A session is done only once its tick has reached Hasta.
      if (S[i]->Tick() < Hasta) Todos = false;
    }
    return Todos;
  }));
}

TEST(Sesion, TwoComputersMeetStartAndAgreeOnEveryTick) {
  std::string Error;
  auto A = TSesion::Crear(0, Ajustes(2, 2), Error);
  ASSERT_TRUE(A) << Error;
  auto B = Unir(*A, Ajustes(2, 1));
  ASSERT_TRUE(Esperar({A.get(), B.get()}, [&] {
    return A->Fase() == TSesion::TFase::EnJuego && B->Fase() == TSesion::TFase::EnJuego;
  }));
  EXPECT_TRUE(A->Servidor());
  EXPECT_EQ(B->Yo(), 1);
  EXPECT_EQ(B->Semilla(), 99u);
  ASSERT_EQ(B->Equipos().size(), 2u);
  // The server asked for 2 bots and the joiner for 1; each team keeps the count its own computer
  // asked for.
  EXPECT_EQ(B->Equipos()[0].Bots, 2);
  EXPECT_EQ(B->Equipos()[1].Bots, 1);
  std::vector<std::vector<uint8_t>> Leido;
  Jugar({A.get(), B.get()}, 600, Leido);
  // Every tick both computers folded the same bytes in the same order.
  EXPECT_EQ(Leido[0], Leido[1]);
  EXPECT_EQ(A->Fase(), TSesion::TFase::EnJuego);  // the digests at 0, 256 and 512 matched
  EXPECT_GE(A->Retardo(), 1);
  EXPECT_EQ(A->Descartados(), 0u);
}

TEST(Sesion, AJoinerLackingOrAlteringAStageIsToldAndStaysOut) {
  struct Caso {
    std::vector<std::pair<std::string, std::string>> Catalogo;
    TSesion::TAviso::TTipo Aviso;
  };
  // The first joiner lacks TRONO, the second has it with another checksum; both expect the notice
  // to name TRONO.
  const std::vector<Caso> Casos = {
      {{{"PRADERA", Crc}}, TSesion::TAviso::SinFase},
      {{{"PRADERA", Crc}, {"TRONO", std::string(32, 'c')}}, TSesion::TAviso::FaseAlterada},
  };
  for (const Caso& C : Casos) {
    std::string Error;
    // A fresh server per case, so a refusal left over from the first case cannot affect the
    // second.
    auto A = TSesion::Crear(0, Ajustes(), Error);
    ASSERT_TRUE(A);
    auto J = Ajustes();
    J.Catalogo = C.Catalogo;
    auto B = Unir(*A, J);
    ASSERT_TRUE(Esperar({A.get(), B.get()}, [&] { return B->Fase() == TSesion::TFase::Terminada; }));
    const auto Avisos = B->SacarAvisos();
    ASSERT_FALSE(Avisos.empty());
    EXPECT_EQ(Avisos.front().Tipo, C.Aviso);
    EXPECT_EQ(Avisos.front().Texto, "TRONO");
    // The refused joiner never became a team; only the server's own is counted.
    EXPECT_EQ(A->NumEquipos(), 1);
  }
}

TEST(Sesion, AnotherVersionIsRefused) {
  std::string Error;
  auto A = TSesion::Crear(0, Ajustes(), Error);
  auto J = Ajustes();
  J.Version = "other";
  auto B = Unir(*A, J);
  ASSERT_TRUE(Esperar({A.get(), B.get()}, [&] { return B->Fase() == TSesion::TFase::Terminada; }));
  EXPECT_EQ(B->SacarAvisos().front().Tipo, TSesion::TAviso::Rechazada);
}

TEST(Sesion, NothingToJoinAtTheAddress) {
  std::string Error;
  auto A = TSesion::Crear(0, Ajustes(), Error);
  // The port of a server destroyed next, so nothing listens there when B tries it.
  const uint16_t Libre = A->Puerto();
  A.reset();
  auto B = TSesion::Unirse("127.0.0.1", Libre, Ajustes(), Error);
  // Unirse still returns a session; the failure is expected only later, as a SinConexion notice.
  ASSERT_TRUE(B);
  ASSERT_TRUE(Esperar({B.get()}, [&] { return B->Fase() == TSesion::TFase::Terminada; }));
  EXPECT_EQ(B->SacarAvisos().front().Tipo, TSesion::TAviso::SinConexion);
}

// A computer that vanishes mid-game is dropped at a tick all agree on; when it was the
// server, the next computer takes over, and the others go on.
TEST(Sesion, AVanishedComputerIsDroppedAndTheOthersGoOn) {
  // Index 2 is the second joiner, index 0 the server that created the game.
  for (int Perdido : {2, 0}) {
    std::string Error;
    auto A = TSesion::Crear(0, Ajustes(3), Error);
    ASSERT_TRUE(A);
    auto B = Unir(*A, Ajustes(3));
    // B is in the room before C joins, so the two joiners arrive in a fixed order.
    ASSERT_TRUE(Esperar({A.get(), B.get()}, [&] { return B->Fase() == TSesion::TFase::Sala; }));
    auto C = Unir(*A, Ajustes(3));
    std::vector<TSesion*> S{A.get(), B.get(), C.get()};
    ASSERT_TRUE(Esperar(S, [&] { return C->Fase() == TSesion::TFase::EnJuego && B->Fase() == TSesion::TFase::EnJuego; }));
    std::vector<std::vector<uint8_t>> Leido;
    Jugar(S, 100, Leido);
    std::unique_ptr<TSesion>* Quien = Perdido == 0 ? &A : &C;
    const auto Antes = Reloj::now();
    // The session is destroyed without ending the game, so the others must detect the loss.
    Quien->reset();  // gone without a word
    S[static_cast<size_t>(Perdido)] = nullptr;
    std::vector<TSesion*> Quedan;
    for (TSesion* s : S)
      if (s) Quedan.push_back(s);
    Jugar(Quedan, 400, Leido);
    // The drop must come well within the ten seconds Esperar allows.
    EXPECT_LT(Reloj::now() - Antes, std::chrono::seconds(5));
    EXPECT_EQ(Leido[0], Leido[1]);
    if (Perdido == 0) {
      EXPECT_TRUE(B->Servidor());
    }
    EXPECT_EQ(B->Fase(), TSesion::TFase::EnJuego);
    bool Caido = false;
    // Only losing the server raises a server-change notice; losing a joiner must not.
    for (const auto& Av : B->SacarAvisos()) Caido |= Av.Tipo == TSesion::TAviso::NuevoServidor || Av.Tipo == TSesion::TAviso::SomosServidor;
    EXPECT_EQ(Caido, Perdido == 0);
  }
}

TEST(Sesion, HostileBytesAreCountedAndDropped) {
  std::string Error;
  auto A = TSesion::Crear(0, Ajustes(2), Error);
  ASSERT_TRUE(A);
  // A stranger speaks ENet but not our protocol, then forges another computer's input.
  ENetHost* H = enet_host_create(nullptr, 1, 1, 0, 0);
  ASSERT_TRUE(H);
  ENetAddress Dir{};
  enet_address_set_host(&Dir, "127.0.0.1");
  Dir.port = A->Puerto();
  ENetPeer* P = enet_host_connect(H, &Dir, 1, 0);
  ENetEvent E;
  bool Conectado = false;
  // A is served between polls of the raw host so the handshake with it can complete.
  ASSERT_TRUE(Esperar({A.get()}, [&] {
    while (enet_host_service(H, &E, 0) > 0) Conectado |= E.type == ENET_EVENT_TYPE_CONNECT;
    return Conectado;
  }));
  const std::vector<std::string> Basura = {
      std::string("\xff\x00garbage", 9), std::string(MaxPaquete + 10, 'T'),
      EscribirPaquete({.Tipo = TTipoPaquete::Entradas, .Equipo = 1, .Tick = 0, .Ticks = {TEntradaTick{}}}),
      EscribirPaquete({.Tipo = TTipoPaquete::Empezar, .Semilla = 1, .MsTick = 15, .Equipos = {{}}}),
  };
  for (const std::string& B : Basura)
    enet_peer_send(P, 0, enet_packet_create(B.data(), B.size(), ENET_PACKET_FLAG_RELIABLE));
  enet_host_flush(H);
  // The raw host keeps being serviced so the queued packets leave; all four must be counted as
  // discarded.
  EXPECT_TRUE(Esperar({A.get()}, [&] {
    enet_host_service(H, &E, 0);
    return A->Descartados() >= Basura.size();
  }));
  // None of the packets started or changed the game.
  EXPECT_EQ(A->Fase(), TSesion::TFase::Sala);
  // A real computer still joins and plays.
  auto B = Unir(*A, Ajustes(2));
  ASSERT_TRUE(Esperar({A.get(), B.get()}, [&] { return B->Fase() == TSesion::TFase::EnJuego; }));
  // The raw peer is reset before its host is destroyed.
  enet_peer_reset(P);
  enet_host_destroy(H);
}

}  // namespace
