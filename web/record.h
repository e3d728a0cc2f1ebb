#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TClienteWeb;

// One player's record for one stage, as the stage flow gathers it when the player's run
// on the stage ends (a clear, or the last life lost).
struct TRecord {
  std::string Fase;            // the stage's identifier
  std::string VersionFase;     // Version of the stage's Config.ini
  std::string CRCFase;         // the stage's digest (CRC of Info.ini)
  std::string Nombre;          // account name
  std::string ContrasenyaMD5;  // MD5Texto of the password, as the profile keeps it
  std::string Pais;            // two-letter country code
  int32_t Puntos = 0;          // total score
  int32_t PuntosFase = 0;      // score of this stage
  bool Victoria = false;       // cleared the stage; false for a game over
  std::string Idioma;          // selected language's name
  int32_t IndiC = 0;           // [Configuracion] IndiC
  bool Invulnerable = false;   // the cheat was on
  bool SubirOffline = true;    // the profile allows uploads
  bool Online = false;         // played in a network session
  std::string VersionOnline;   // that session's version
};

constexpr int32_t TimeOutRecord = 60000;

// The check value the service recomputes: MD5 of Puntos, Fase, Nombre, PuntosFase.
std::string CRCRecord(const TRecord& R);

// The upload request: the service's base URL, "actualizarrecord.php" and the 18 keys in
// their fixed order, ready for the wire (through PrepararURL).
std::string URLRecord(const std::string& Base, const TRecord& R, const std::string& Huella);

// Sends the record and returns at once (the answer is never read). Nothing at all when
// the profile does not allow uploads; with the cheat on, AvisarTrucos writes the line that
// says so (m96) and the record goes out marked.
bool SubirRecord(TClienteWeb& Cliente, const TRecord& R, const std::function<void()>& AvisarTrucos);
