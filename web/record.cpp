#include "record.h"

#include <cstdio>
#include <fstream>

#include "log.h"
#include "md5.h"

namespace {

// The program version the service is told: 0.07, sub-version A.
constexpr const char* VersionPrograma = "7";
constexpr const char* SubVersion = "A";
// Key and digit order of the fingerprint scrambler; fixed, as the service compares them.
constexpr char ClaveHuella[] = "417";
constexpr int OrdenDigitos[8] = {5, 2, 7, 0, 3, 6, 1, 4};

std::string Revolver(const std::string& Texto) {
  std::string R = Texto;
  for (size_t i = 0; i < R.size(); ++i) {
    const int Digito = ClaveHuella[(i + 1) % 3] - '0';
    R[i] = static_cast<char>(static_cast<unsigned char>(R[i]) + Digito);
  }
  return R;
}

std::string Hex2(unsigned V) {
  char B[4];
  std::snprintf(B, sizeof B, "%02X", V & 0xFF);
  return B;
}

int ValorHex(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return 0;
}

// Any stable 32-bit number of this installation: the start of the machine id.
int32_t SerieEquipo() {
  std::ifstream F("/etc/machine-id");
  std::string Id;
  if (!(F >> Id) || Id.size() < 8) return 0;
  try {
    return static_cast<int32_t>(static_cast<uint32_t>(std::stoul(Id.substr(0, 8), nullptr, 16)));
  } catch (...) {
    return 0;
  }
}

}  // namespace

TCamposRecord CamposRecord(const TDatosRecord& D) {
  const std::string Puntos = std::to_string(D.Puntos), PuntosFase = std::to_string(D.PuntosFase);
  return {{"Fas", D.Identificador},
          {"Jug", D.Nombre},
          {"Pas", MD5Texto(D.Contrasenya)},
          {"Rec", Puntos},
          {"ReF", PuntosFase},
          {"CRC", MD5Texto(Puntos + D.Identificador + D.Nombre + PuntosFase)},
          {"CRF", D.CRC},
          {"Lng", D.Pais},
          {"Ver", VersionPrograma},
          {"SVer", SubVersion},
          {"VFas", D.Version},
          {"Vic", D.Victoria ? "S" : "N"},
          {"Onl", "N"},
          {"VOn", "N"},
          {"Idm", D.Idioma},
          {"idp", std::to_string(D.IndiC + 1)},
          {"fdg", HuellaEquipo()},
          {"trk", D.Trucos ? "S" : "N"}};
}

std::string URLRecord(const std::string& Base, const TCamposRecord& Campos) {
  std::string U = Base + "actualizarrecord.php";
  char Sep = '?';
  for (const auto& [Clave, Valor] : Campos) {
    U += Sep;
    U += Clave + "=";
    for (unsigned char C : Valor) {
      if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' || C == '_' ||
          C == '.' || C == '~') {
        U += static_cast<char>(C);
      } else {
        char B[4];
        std::snprintf(B, sizeof B, "%%%02X", C);
        U += B;
      }
    }
    Sep = '&';
  }
  return U;
}

std::string HuellaDeNumero(int32_t Serie) {
  const std::string Texto = std::to_string(Serie);
  const size_t Inicio = Texto.size() > 4 ? Texto.size() - 5 : 0;
  const std::string Cuatro = Revolver(Texto.substr(Inicio, 4));
  std::string Hex;
  for (unsigned char C : Cuatro) Hex += Hex2(C);
  Hex.resize(8, '0');
  std::string Bytes(4, '\0');
  for (int k = 0; k < 4; ++k)
    Bytes[static_cast<size_t>(k)] = static_cast<char>(ValorHex(Hex[static_cast<size_t>(OrdenDigitos[2 * k])]) * 16 +
                                                      ValorHex(Hex[static_cast<size_t>(OrdenDigitos[2 * k + 1])]));
  const std::string Final = Revolver(Bytes);
  std::string R;
  unsigned Suma = 0;
  for (unsigned char C : Final) {
    R += Hex2(C);
    Suma += C;
  }
  return R + Hex2(Suma % 256);
}

std::string HuellaEquipo() { return HuellaDeNumero(SerieEquipo()); }

void EnviarRecord(const std::string& Base, const TCamposRecord& Campos) {
  // The web client sends URLRecord(Base, Campos) on a worker of its own; until it is
  // part of the game the record only reaches the log (never the password's digest).
  std::string Resumen;
  for (const auto& [Clave, Valor] : Campos)
    if (Clave == "Fas" || Clave == "Jug" || Clave == "Rec" || Clave == "ReF" || Clave == "Vic")
      Resumen += " " + Clave + "=" + Valor;
  (void)Base;
  LogLine("record ready for upload:" + Resumen);
}
