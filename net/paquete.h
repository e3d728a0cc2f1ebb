#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The messages computers of a session exchange, and their byte form. Every packet starts
// with a magic, the protocol version and its kind; every field is checked on reading,
// and a packet that does not read whole and exactly is refused.

inline constexpr uint8_t VersionProtocolo = 1;
// No packet is larger: the catalogue of 256 stages fits, a flood does not.
inline constexpr size_t MaxPaquete = 32 * 1024;
inline constexpr size_t MaxEquipos = 8;
inline constexpr size_t MaxFasesCatalogo = 256;
inline constexpr size_t MaxTexto = 200;        // chat lines, reasons
inline constexpr size_t MaxNombre = 64;        // stage identifiers, speakers, versions
inline constexpr size_t MaxTicksPaquete = 64;  // ticks of input in one packet

enum class TTipoPaquete : uint8_t {
  Hola = 1,         // a computer asks to join: its program version
  Catalogo,         // server -> joiner: the stages and their digests
  Rechazo,          // server -> joiner, or joiner -> server: why it cannot join
  Bienvenida,       // server -> joiner: its number and the computers already in
  Presentacion,     // joiner -> another computer: "I am computer N"
  Listo,            // joiner -> server: connected to every computer
  Empezar,          // server -> all: the game starts (seed, tick, computers and their bots)
  Entradas,         // a computer's input for a run of ticks, and its commands
  Huella,           // a computer's digest of the game at a tick
  Chat,             // a chat line (to everyone, or to the computer of one player)
  Perdido,          // a computer lost contact with another: the last tick it has of its input
  Baja,             // server -> all: a computer leaves after a tick, and why
  Expulsar,         // server -> a computer: it is expelled
  Servidor,         // a computer announces it is the session's server now
  Desincronizado,   // a computer's game went another way: the session ends
};

// Why a computer cannot join, or leaves.
enum class TMotivo : uint8_t {
  Version = 1,   // another version of the game
  Llena,         // eight computers already
  Empezada,      // the game has started
  SinFase,       // lacks a stage (Texto: its identifier)
  FaseAlterada,  // has the stage altered (Texto: its identifier)
  Salio,         // left on its own
  Caido,         // stopped answering
  Expulsado,     // expelled by the server
};

// Something a player did that changes the game, sent in the input stream so that every
// computer applies it at the same tick.
struct TComando {
  enum TTipo : uint8_t { Unirse = 1, Pausa, Codigo, SaltarFase, Abandonar };
  TTipo Tipo = Pausa;
  uint8_t Puesto = 0;       // Unirse: the slot 1..8
  bool Invertir = false;    // Unirse: the profile swaps directions
  std::string Texto;        // Unirse: the profile name; Codigo: what was typed
  friend bool operator==(const TComando&, const TComando&) = default;
};

// The input of one computer at one tick: the states of the slots it plays, and its commands.
struct TEntradaTick {
  static constexpr uint8_t MusicaSonando = 1;  // Banderas: this computer's music was playing
  uint8_t Mascara = 0;                     // bit s-1: slot s has states below
  uint8_t Banderas = 0;
  std::array<std::array<uint8_t, 5>, 8> Estados{};
  std::vector<TComando> Comandos;
  friend bool operator==(const TEntradaTick&, const TEntradaTick&) = default;
};

struct TEquipoRed {
  uint8_t Numero = 0;
  uint32_t Ip = 0;     // IPv4, network order as ENet keeps it
  uint16_t Puerto = 0;
  uint8_t Bots = 0;
  friend bool operator==(const TEquipoRed&, const TEquipoRed&) = default;
};

struct TPaquete {
  TTipoPaquete Tipo = TTipoPaquete::Hola;
  uint8_t Equipo = 0;     // the computer it speaks of (sender, lost one, expelled one)
  uint32_t Tick = 0;      // first tick (Entradas), digest tick, last tick (Perdido, Baja)
  uint32_t Semilla = 0;   // Empezar
  uint8_t MsTick = 0;     // Empezar: milliseconds a tick advances the game
  bool Invulnerable = false;  // Empezar
  TMotivo Motivo = TMotivo::Version;
  uint64_t Huella = 0;
  std::string Texto;      // version (Hola), stage (Rechazo), chat line, reason
  std::string Nombre;     // chat speaker
  bool Privado = false;   // chat: only for this computer
  std::vector<std::pair<std::string, std::string>> Fases;  // Catalogo: identifier, digest
  std::vector<TEquipoRed> Equipos;                         // Bienvenida, Empezar
  std::vector<TEntradaTick> Ticks;                         // Entradas: from Tick on
  friend bool operator==(const TPaquete&, const TPaquete&) = default;
};

std::string EscribirPaquete(const TPaquete& P);
// Nothing when the bytes are not one whole, well-formed packet of this protocol.
std::optional<TPaquete> LeerPaquete(std::string_view Bytes);
