#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/paquete.h"

struct _ENetHost;
struct _ENetPeer;

// A network session: up to eight computers, each connected to every other over ENet
// (reliable, ordered), that run one game in lockstep. Computer 0 makes the session and is
// its server until it leaves; then the lowest-numbered computer left takes over.
//
// Lockstep: each computer sends its input for a tick some ticks ahead (the input delay,
// from the measured round trip); a tick runs when every computer's input for it is here.
class TSesion {
 public:
  struct TAjustes {
    std::string Version;                                       // the program's
    std::vector<std::pair<std::string, std::string>> Catalogo;  // identifier, digest
    uint8_t Bots = 0;         // this computer's bots
    // Server only: what the game starts with, and how many computers it waits for.
    uint32_t Semilla = 0;
    uint8_t MsTick = 15;
    bool Invulnerable = false;
    int EquiposParaEmpezar = 1;
  };
  enum class TFase { Conectando, Sala, EnJuego, Terminada };
  // What happened, for the shell to tell the players (it words it).
  struct TAviso {
    enum TTipo { Unido, Salio, Caido, Expulsado, NuevoServidor, SomosServidor, SinFase, FaseAlterada,
                 SinConexion, Cerrada, Perdida, Desincronizada, Rechazada } Tipo;
    uint8_t Equipo = 0;
    std::string Texto;  // a stage's identifier, a reason
  };
  struct TChatRecibido {
    uint8_t Equipo = 0;
    std::string Nombre, Texto;
  };

  ~TSesion();
  // This computer makes a session on Puerto (0: any free port). Nothing on failure, with Error.
  static std::unique_ptr<TSesion> Crear(uint16_t Puerto, const TAjustes& A, std::string& Error);
  // Joins the session at Host:Puerto; the answer comes later (Fase, Avisos).
  static std::unique_ptr<TSesion> Unirse(const std::string& Host, uint16_t Puerto, const TAjustes& A,
                                         std::string& Error);

  // Handles what arrived, waiting up to EsperaMs for the first packet.
  void Atender(uint32_t EsperaMs);
  TFase Fase() const { return FFase; }
  bool Servidor() const { return FFase != TFase::Conectando && FServidor == FYo; }
  uint8_t Yo() const { return FYo; }
  uint16_t Puerto() const;
  int NumEquipos() const;
  std::vector<TAviso> SacarAvisos() { return std::exchange(FAvisos, {}); }
  std::vector<TChatRecibido> SacarChat() { return std::exchange(FChat, {}); }

  // How the game started: the seed, the tick's milliseconds, computers and their bots.
  uint32_t Semilla() const { return FSemilla; }
  uint8_t MsTick() const { return FMsTick; }
  bool Invulnerable() const { return FInvulnerable; }
  const std::vector<TEquipoRed>& Equipos() const { return FEquiposInicio; }
  // The stages the session plays, in the server's order.
  const std::vector<std::pair<std::string, std::string>>& CatalogoSesion() const {
    return FYo == 0 && FCatalogo.empty() ? FAjustes.Catalogo : FCatalogo;
  }

  // The next tick to run.
  uint32_t Tick() const { return FTick; }
  // Every computer's input for Tick() is here.
  bool TickListo() const;
  // This computer's input, sampled now, for the ticks up to Tick() + the input delay.
  void EnviarLocal(const TEntradaTick& Entrada);
  // A command from this computer, sent with its next input.
  // One that would not read back on the other side (a control character, a slot out of
  // range) is dropped here, never sent.
  bool Comando(TComando C);
  // The input of computer E at Tick() (null when it has none: it left).
  const TEntradaTick* EntradaDe(uint8_t E) const;
  // Computers whose players leave before Tick() runs (their last tick has passed).
  std::vector<std::pair<uint8_t, TMotivo>> BajasAhora();
  // Tick() has run; H is its digest when it is one of every 256th.
  void TickHecho(std::optional<uint64_t> H);
  // The input delay in ticks, and the round trip it comes from.
  int Retardo() const { return FRetardo; }
  uint32_t IdaVuelta() const { return FIdaVuelta; }

  void EnviarChat(const std::string& Nombre, const std::string& Texto, std::optional<uint8_t> SoloEquipo);
  // Server only, in the lobby: starts the game with the computers that are in and ready.
  void EmpezarYa();
  // Server only: expels a computer.
  void Expulsar(uint8_t E);
  // Leaves the session at once (the others see it leave).
  void Salir();

  // Packets dropped for being malformed, oversized or unexpected.
  uint64_t Descartados() const { return FDescartados; }
  uint64_t BytesEnviados() const { return FBytesEnviados; }
  // What went on the wire: ENet's datagrams with their IP and UDP headers.
  uint64_t BytesEnRed() const;

 private:
  struct TEquipo {
    _ENetPeer* Par = nullptr;
    bool Presente = false;   // in the session
    bool Listo = false;      // lobby: connected to every computer
    bool Perdido = false;    // contact lost; its leaving tick not yet settled
    std::optional<uint32_t> UltimoTick;  // leaves after this tick
    TMotivo Motivo = TMotivo::Caido;
    std::map<uint32_t, TEntradaTick> Entradas;
    std::map<uint32_t, TEntradaTick> Reenviadas;  // forwarded by others before we lost it
    uint32_t Ip = 0;
    uint16_t PuertoRed = 0;
    uint8_t Bots = 0;
    uint32_t UltimaNoticia = 0;  // ENet's clock when it last sent us something
    std::map<uint8_t, uint32_t> Informes;  // server: what each computer has of this one
  };
  TSesion() = default;
  bool Abrir(uint16_t Puerto, std::string& Error);
  void Enviar(_ENetPeer* P, const TPaquete& Q);
  void EnviarATodos(const TPaquete& Q);
  void Recibido(_ENetPeer* P, const TPaquete& Q);
  void Conectado(_ENetPeer* P);
  void Desconectado(_ENetPeer* P, uint32_t Dato);
  void Descartar() { ++FDescartados; }
  void Perder(uint8_t E);
  void Decidir(uint8_t E);
  void ComprobarServidor();
  int Sucesor(uint8_t E) const;
  void Ponerse(uint8_t E);
  void ComprobarInicio();
  void ComprobarListo();
  void ComprobarCatalogo(const TPaquete& Q);
  void ComprobarHuella(uint8_t E, uint32_t Tick, uint64_t H);
  void Terminar(TAviso::TTipo Tipo);
  void EnviarPendiente();
  int EquipoDe(_ENetPeer* P) const;

  _ENetHost* FHost = nullptr;
  _ENetPeer* FAlServidor = nullptr;  // a joiner's first connection
  TAjustes FAjustes;
  TFase FFase = TFase::Conectando;
  uint8_t FYo = 0;
  uint8_t FServidor = 0;
  std::array<TEquipo, MaxEquipos> FEquipos;
  std::vector<_ENetPeer*> FPorPresentar;  // connected, not yet known which computer
  std::vector<TAviso> FAvisos;
  std::vector<TChatRecibido> FChat;
  uint32_t FSemilla = 0;
  uint8_t FMsTick = 15;
  bool FInvulnerable = false;
  std::vector<TEquipoRed> FEquiposInicio;
  std::vector<std::pair<std::string, std::string>> FCatalogo;
  uint32_t FTick = 0;
  int64_t FEnviadoHasta = -1;
  std::vector<TEntradaTick> FPendiente;  // ticks waiting to go out
  uint32_t FPrimeroPendiente = 0;
  std::vector<TComando> FComandosPendientes;
  int FRetardo = 2;
  uint32_t FIdaVuelta = 0;
  std::map<uint32_t, uint64_t> FHuellas;  // ours, by tick
  std::map<uint32_t, std::map<uint8_t, uint64_t>> FHuellasAjenas;
  uint64_t FDescartados = 0;
  uint64_t FBytesEnviados = 0;
};
