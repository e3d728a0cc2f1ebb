#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a record upload tells the web service about one player's run on a stage.
struct TDatosRecord {
  std::string Identificador, Version, CRC;  // the stage
  std::string Nombre, Contrasenya, Pais;    // the player's profile
  int32_t Puntos = 0, PuntosFase = 0;
  bool Victoria = false;                    // cleared the stage (false: game over)
  std::string Idioma;                       // selected language, lower case
  long IndiC = 0;
  bool Trucos = false;                      // the invulnerability code is on
};

using TCamposRecord = std::vector<std::pair<std::string, std::string>>;

// The request's fields in the order the service reads them (Fas, Jug, Pas, Rec, ReF,
// CRC, CRF, Lng, Ver, SVer, VFas, Vic, Onl, VOn, Idm, idp, fdg, trk). The password
// travels only as its digest.
TCamposRecord CamposRecord(const TDatosRecord& D);

// The request below the service's base URL, each value percent-encoded so that no
// name or text can add or change a field.
std::string URLRecord(const std::string& Base, const TCamposRecord& Campos);

// The machine fingerprint: 10 upper-case hexadecimal digits made from a 32-bit number
// of the installation.
std::string HuellaEquipo();
std::string HuellaDeNumero(int32_t Serie);

// Hands a record to the web client, which sends it without waiting for an answer.
void EnviarRecord(const std::string& Base, const TCamposRecord& Campos);
