#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Values read back in the order they were written, equal neighbours kept as one run:
// the input of a slot changes a few times a second, so most ticks cost nothing.
class TSecuencia {
 public:
  struct TRacha {
    uint32_t Veces = 0;
    uint64_t Valor = 0;
  };

  void Anadir(uint64_t Valor);
  // The next value; false when there is none left.
  bool Siguiente(uint64_t& Valor);
  bool Agotada() const { return FPos >= FRachas.size(); }
  uint64_t Total() const { return FTotal; }
  const std::vector<TRacha>& Rachas() const { return FRachas; }
  // Appends a run as read from a file (Veces > 0).
  void AnadirRacha(uint32_t Veces, uint64_t Valor);

 private:
  std::vector<TRacha> FRachas;
  uint64_t FTotal = 0;
  size_t FPos = 0;
  uint32_t FUsadas = 0;
};

// One window event that reached the game, in a form that does not depend on the window:
// pointer positions are on the 640 x 480 playfield.
struct TEventoGrabado {
  enum TTipo : uint8_t { TeclaAbajo, TeclaArriba, Escrito, Movimiento, BotonAbajo, BotonArriba, Rueda, Ventana, Salir };
  static constexpr size_t MaxTexto = 31;
  uint64_t Llamada = 0;  // which round of event handling it arrived in, from 0
  TTipo Tipo = Salir;
  int32_t A = 0, B = 0, C = 0;
  std::string Texto;
  friend bool operator==(const TEventoGrabado&, const TEventoGrabado&) = default;
};

// A recorded run of the game: where it started from and every input it read, in order.
struct TRepeticion {
  std::string Version;
  uint32_t Semilla = 0;
  bool SinVentana = false;  // recorded headless: idle passes presented a frame
  bool Completa = false;    // false: the run was still going when this was written
  int32_t Bots = 0;
  std::string Configuracion;  // the configuration file as the run read it
  std::vector<std::pair<std::string, std::string>> Fases;  // catalogue: identifier, digest
  // Per pass of the main loop: the milliseconds the frame timer fired with, 0 for none.
  TSecuencia Pasadas;
  // Rounds of event handling, and the events that arrived in them.
  uint64_t Llamadas = 0;
  std::vector<TEventoGrabado> Eventos;
  // Every update of the main window's input: its states, and those of its joystick alone.
  TSecuencia Principal, PrincipalJoystick;
  // Every update of the input of the player in slot 1..8 (index 0 is slot 1).
  std::array<TSecuencia, 8> Puestos;
  // The profile list each time it was read.
  std::vector<std::vector<std::string>> Perfiles;
  // Answers from outside the game (profile settings, whether a browser opened), in order.
  TSecuencia Respuestas;
  // Every 256th timer tick, a digest of the game as the trace shows it: a replay that
  // goes another way (a stage or a profile setting that differs) is caught where it parts.
  TSecuencia Huellas;
  // How many times the game asked whether the run was over before it was; 0 when the
  // run ended through its own input.
  uint64_t Fin = 0;
  // The digest of the game as it closed, in a run recorded to its end (replays of an
  // older format have none).
  bool ConHuellaFinal = false;
  uint64_t HuellaFinal = 0;
};

// Caps that keep a hostile file from costing much memory.
inline constexpr size_t MaxFicheroRepeticion = 8u << 20;
inline constexpr size_t MaxDatosRepeticion = 8u << 20;
inline constexpr size_t MaxEventosRepeticion = 1u << 20;

// The file: a fixed header, then the zlib-compressed contents (TamDatos: their size unpacked).
std::string EscribirRepeticion(const TRepeticion& R, size_t* TamDatos = nullptr);
// False with the reason in Error when Bytes are not a whole, undamaged replay.
bool LeerRepeticion(std::string_view Bytes, TRepeticion& R, std::string& Error);
// Reads the file (a regular file, capped) and parses it; Error names the file.
bool LeerFicheroRepeticion(const std::string& Fichero, TRepeticion& R, std::string& Error);
// False, with what differs, when R was made by another version or for other stages, or
// holds no digest to check a replay against.
bool ComprobarRepeticion(const TRepeticion& R, const std::string& Version,
                         const std::vector<std::pair<std::string, std::string>>& Fases, std::string& Error);
