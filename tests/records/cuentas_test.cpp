// Accounts under attack: passwords the game's digest cannot tell apart, guesses sent all
// at once, and the time an answer takes telling whether an account exists.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/records/entorno_records.h"
#include "engine/md5.h"
#include "records/servicio.h"

namespace {

using Reloj = std::chrono::steady_clock;

class TCuentas : public TRecordsTest {};

// Where a password is chosen on the service's side, only printable ASCII without blanks.
struct TCasoClave {
  const char* Que;
  std::string Clave;
  bool Admitida;
};
const TCasoClave CasosClave[] = {
    {"ASCII", "secreta", true},
    {"an accent", "contrase\xC3\xB1" "a", false},
    {"Cyrillic", "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C", false},
    {"a blank", "dos palabras", false},
    {"empty", "", false},
    {"15 characters", "abcdefghijklmno", true},
};

TEST_P(TCuentas, RegistrationRefusesPasswordsTheDigestCannotTellApart) {
  Arrancar();
  auto C = Cliente();
  auto Formulario = C.Get("/registro.php");
  ASSERT_TRUE(Formulario);
  const std::string Token = Formulario->get_header_value("Set-Cookie").substr(5, 64);
  int n = 0;
  for (const TCasoClave& Caso : CasosClave) {
    const std::string Nombre = "Jugador" + std::to_string(n++);
    std::string Clave;
    for (unsigned char B : Caso.Clave) {
      char Hex[4];
      std::snprintf(Hex, sizeof Hex, "%%%02X", B);
      Clave += Hex;
    }
    auto R = C.Post("/registro.php", {{"Cookie", "csrf=" + Token}},
                    "csrf=" + Token + "&nombre=" + Nombre + "&clave=" + Clave + "&clave2=" + Clave,
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(R) << Caso.Que;
    EXPECT_EQ(R->body.find("class=\"hecho\"") != std::string::npos, Caso.Admitida) << Caso.Que;
    if (!Caso.Admitida) {
      EXPECT_NE(R->body.find("class=\"error\""), std::string::npos) << Caso.Que;
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM cuentas WHERE nombre = '" + Nombre + "'"), Caso.Admitida ? "1" : "0")
        << Caso.Que;
  }
  auto R = C.Post("/registro.php", {{"Cookie", "csrf=" + Token}},
                  "csrf=" + Token + "&nombre=Luis&clave=abcd%C3%B1&clave2=abcd%C3%B1",
                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(R);
  EXPECT_NE(R->body.find("letras sin acentos"), std::string::npos) << "the message says what is allowed";
  // The account "abcd?" would have opened is not there for any look-alike to open.
  TSubida S;
  S.Jug = "Luis", S.Clave = "abcd?";
  EXPECT_EQ(Get(S.Ruta()), "ERR2");
}

TEST_P(TCuentas, OperatorCommandRefusesPasswordsTheDigestCannotTellApart) {
  TConfiguracion Config;
  Config.BaseDatos = UrlBase;
  int n = 0;
  for (const TCasoClave& Caso : CasosClave) {
    std::istringstream Entrada(Caso.Clave + "\n");
    std::ostringstream Salida;
    const int Codigo = GuardarCuentaAdmin(Config, "Jugador" + std::to_string(n++), Entrada, Salida);
    EXPECT_EQ(Codigo, Caso.Admitida ? 0 : 2) << Caso.Que << ": " << Salida.str();
    if (!Caso.Admitida) {
      EXPECT_NE(Salida.str().find("password"), std::string::npos) << Caso.Que;
    }
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM cuentas"), "2");
}

// Sixty guesses at once, the right password among them as the fortieth: only the first
// five to arrive are checked, the rest are refused at once, the right one included.
TEST_P(TCuentas, SimultaneousGuessesCannotSlipPastTheLockOut) {
  CrearCuenta("JUAN", "secreta");
  CrearCuenta("OTRO", "otra");
  TConfiguracion Config;
  Config.PeticionesPorSegundo = 0;
  Arrancar(Config);
  // How long one check takes here, measured on another account: the right password goes
  // out sooner than five wrong ones could have been checked.
  TSubida Medida;
  Medida.Jug = "OTRO", Medida.Clave = "mala";
  const auto T0 = Reloj::now();
  ASSERT_EQ(Get(Medida.Ruta()), "ERR2");
  const auto UnaComprobacion = Reloj::now() - T0;

  constexpr int Total = 60, Buena = 39;
  std::vector<int> Zocalos;
  for (int k = 0; k < Total; ++k) {
    Zocalos.push_back(ConectarCrudo(Puerto));
    ASSERT_GE(Zocalos.back(), 0);
  }
  auto Enviar = [&](int k) {
    TSubida S;
    S.Fas = "F" + std::to_string(k);
    if (k != Buena) S.Clave = "mala" + std::to_string(k);
    const std::string Peticion = "GET " + S.Ruta() + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(send(Zocalos[static_cast<size_t>(k)], Peticion.data(), Peticion.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(Peticion.size()));
  };
  for (int k = 0; k < Buena; ++k) Enviar(k);
  // The guesses already sent are counted as they arrive, before any of them is checked.
  const auto Limite = Reloj::now() + UnaComprobacion;
  while (Reloj::now() < Limite && std::stoi("0" + Valor("SELECT fallos FROM cuentas WHERE clave = 'JUAN'")) <
                                      TServicio::MaximoFallos)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int k = Buena; k < Total; ++k) Enviar(k);

  std::vector<std::string> Palabras(Total);
  std::vector<std::thread> Lectores;
  for (int k = 0; k < Total; ++k)
    Lectores.emplace_back([&, k] {
      Palabras[static_cast<size_t>(k)] = CuerpoRespuesta(LeerHastaCierre(Zocalos[static_cast<size_t>(k)], std::chrono::seconds(30)));
    });
  for (auto& L : Lectores) L.join();
  for (int Z : Zocalos) close(Z);
  for (int k = 0; k < Total; ++k) EXPECT_EQ(Palabras[static_cast<size_t>(k)], "ERR2") << "upload " << k + 1;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM records"), "0");
  EXPECT_EQ(Get(TSubida().Ruta()), "ERR2") << "the account is locked";
}

// An unknown account costs the same password check as a wrong password, so the time of
// the answer does not tell which names exist.
TEST_P(TCuentas, UnknownAccountsTakeAsLongAsWrongPasswords) {
  CrearCuenta("JUAN", "secreta");
  TConfiguracion Config;
  Config.PeticionesPorSegundo = 0;
  Arrancar(Config);
  auto Tiempo = [&](const TSubida& S) {
    const auto T0 = Reloj::now();
    EXPECT_EQ(Get(S.Ruta()), "ERR2");
    return std::chrono::duration<double, std::milli>(Reloj::now() - T0).count();
  };
  TSubida Desconocida, Mala;
  Desconocida.Jug = "NADIE";
  Mala.Clave = "mala";
  // Pairs taken back to back, in turns which one first, so that whatever else the machine
  // does weighs on both alike; the median of the pairs' ratios.
  std::vector<double> Razones;
  for (int k = 0; k < 21; ++k) {
    double A, B;
    if (k % 2) {
      A = Tiempo(Desconocida);
      B = Tiempo(Mala);
    } else {
      B = Tiempo(Mala);
      A = Tiempo(Desconocida);
    }
    Razones.push_back(A / B);
    Valor("UPDATE cuentas SET fallos = 0, bloqueada_hasta = 0");
  }
  std::sort(Razones.begin(), Razones.end());
  const double Mediana = Razones[Razones.size() / 2];
  EXPECT_GE(Mediana, 0.8) << "an unknown account answers faster than a wrong password";
  EXPECT_LE(Mediana, 1.25) << "an unknown account answers slower than a wrong password";
}

INSTANCIAR_BACKENDS(TCuentas);

}  // namespace
