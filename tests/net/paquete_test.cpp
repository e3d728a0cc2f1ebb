/*
 * Tests the network packet codec. EscribirPaquete turns a TPaquete into bytes, and LeerPaquete
 * turns bytes back into an optional TPaquete that is empty when the bytes are refused. Ejemplos
 * builds one packet of each kind; each must read back equal, and must be refused when cut short or
 * given an extra byte. The other tests change header bytes of a good packet or write packets whose
 * fields break a rule, and check the size limits.
 */
#include "net/paquete.h"

#include <gtest/gtest.h>

namespace {

// Builds one tick of input. Each bit s set in Mascara gives slot s a state holding Valor first and
// s last, so 0b11 fills slots 0 and 1; unset slots keep their defaults.
TEntradaTick Entrada(uint8_t Mascara, uint8_t Valor, std::vector<TComando> Comandos = {}) {
  TEntradaTick E;
  E.Mascara = Mascara;
  for (int s = 0; s < 8; ++s)
    if (Mascara >> s & 1) E.Estados[static_cast<size_t>(s)] = {Valor, 0, 0, 0, static_cast<uint8_t>(s)};
  E.Comandos = std::move(Comandos);
  return E;
}

// One packet of every kind, with the fields that kind carries.
std::vector<TPaquete> Ejemplos() {
  // A 32-character digest made only of hexadecimal digits, the form the catalogue cases below
  // require.
  const std::string Crc(32, 'a');
  return {
      {.Tipo = TTipoPaquete::Hola, .Texto = "0.07A"},
      {.Tipo = TTipoPaquete::Catalogo, .Fases = {{"PRADERA", Crc}, {"TRONO", std::string(32, '0')}}},
      {.Tipo = TTipoPaquete::Rechazo, .Motivo = TMotivo::SinFase, .Texto = "PRADERA"},
      {.Tipo = TTipoPaquete::Bienvenida, .Equipo = 2, .Equipos = {{0, 0x0100007f, 6500, 0}, {1, 0x0200007f, 40000, 0}}},
      {.Tipo = TTipoPaquete::Presentacion, .Equipo = 3},
      {.Tipo = TTipoPaquete::Listo, .Equipo = 1, .Tick = 2},
      {.Tipo = TTipoPaquete::Empezar, .Semilla = 77, .MsTick = 15, .Invulnerable = true, .Equipos = {{0, 0, 0, 2}, {1, 0, 0, 1}}},
      {.Tipo = TTipoPaquete::Entradas,
       .Equipo = 1,
       .Tick = 1000,
       .Ticks = {Entrada(0b11, 9), Entrada(0, 0, {{TComando::Unirse, 3, true, "ANA"}, {TComando::Pausa, 0, false, ""}}),
                 Entrada(0x80, 1, {{TComando::Codigo, 0, false, "turbotoes"}})}},
      {.Tipo = TTipoPaquete::Huella, .Equipo = 4, .Tick = 512, .Huella = 0x0123456789abcdefULL},
      {.Tipo = TTipoPaquete::Chat, .Equipo = 1, .Texto = "hola a todos", .Nombre = "ANA", .Privado = true},
      {.Tipo = TTipoPaquete::Perdido, .Equipo = 5, .Tick = 300},
      {.Tipo = TTipoPaquete::Baja, .Equipo = 5, .Tick = 301, .Motivo = TMotivo::Caido},
      {.Tipo = TTipoPaquete::Expulsar, .Equipo = 6},
      {.Tipo = TTipoPaquete::Servidor, .Equipo = 1},
      {.Tipo = TTipoPaquete::Desincronizado, .Tick = 256, .Huella = 1},
  };
}

TEST(Paquete, EveryKindReadsBackAsWritten) {
  for (const TPaquete& P : Ejemplos()) {
    const std::string B = EscribirPaquete(P);
    const auto Q = LeerPaquete(B);
    // ASSERT rather than EXPECT, because the next line dereferences Q.
    ASSERT_TRUE(Q) << "kind " << static_cast<int>(P.Tipo);
    EXPECT_EQ(*Q, P) << "kind " << static_cast<int>(P.Tipo);
    // Cut anywhere, or with a byte more, it is refused.
    for (size_t n = 0; n < B.size(); ++n) EXPECT_FALSE(LeerPaquete(B.substr(0, n))) << "kind " << static_cast<int>(P.Tipo) << " cut at " << n;
    // A trailing zero byte must also be refused, so bytes left unread after a packet make it
    // invalid.
    EXPECT_FALSE(LeerPaquete(B + '\0'));
  }
}

TEST(Paquete, RefusesWhatIsNotOurs) {
  const std::string Bueno = EscribirPaquete({.Tipo = TTipoPaquete::Hola, .Texto = "v"});
  struct Caso {
    const char* Que;
    std::string Bytes;
  };
  // con changes one byte of a good Hola packet. The cases show byte 0 belongs to the magic, byte 2
  // is the protocol version, byte 3 is the kind, and byte 4 is the computer number, where 8 is out
  // of range.
  auto con = [&](size_t Pos, char C) {
    std::string B = Bueno;
    B[Pos] = C;
    return B;
  };
  const std::string Crc(32, 'a');
  auto catalogo = [&](const std::string& Id, const std::string& D) {
    return EscribirPaquete({.Tipo = TTipoPaquete::Catalogo, .Fases = {{Id, D}}});
  };
  auto comando = [](TComando C) {
    return EscribirPaquete({.Tipo = TTipoPaquete::Entradas, .Tick = 1, .Ticks = {Entrada(0, 0, {C})}});
  };
  // Each case names the rule it breaks. Slot 9 and nine bots are both over eight, and a chat line
  // needs text even when it has a name.
  const std::vector<Caso> Casos = {
      {"empty", ""},
      {"another magic", con(0, 'X')},
      {"another protocol version", con(2, static_cast<char>(VersionProtocolo + 1))},
      {"unknown kind 0", con(3, 0)},
      {"unknown kind 99", con(3, 99)},
      {"computer 8", con(4, 8)},
      {"control character in a text", EscribirPaquete({.Tipo = TTipoPaquete::Hola, .Texto = "a\nb"})},
      {"not UTF-8", EscribirPaquete({.Tipo = TTipoPaquete::Hola, .Texto = "\xff\xfe"})},
      {"text too long", EscribirPaquete({.Tipo = TTipoPaquete::Hola, .Texto = std::string(MaxNombre + 1, 'a')})},
      {"stage with a path", catalogo("../etc", Crc)},
      {"stage digest not hexadecimal", catalogo("PRADERA", std::string(32, 'z'))},
      {"stage digest short", catalogo("PRADERA", "abc")},
      {"join of slot 9", comando({TComando::Unirse, 9, false, "ANA"})},
      {"join without a name", comando({TComando::Unirse, 1, false, ""})},
      {"pause naming a slot", comando({TComando::Pausa, 2, false, ""})},
      {"empty chat line", EscribirPaquete({.Tipo = TTipoPaquete::Chat, .Nombre = "ANA"})},
      {"tick of zero milliseconds", EscribirPaquete({.Tipo = TTipoPaquete::Empezar, .MsTick = 0, .Equipos = {{}}})},
      {"start with no computer", EscribirPaquete({.Tipo = TTipoPaquete::Empezar, .MsTick = 15})},
      {"bots above eight", EscribirPaquete({.Tipo = TTipoPaquete::Empezar, .MsTick = 15, .Equipos = {{0, 0, 0, 9}}})},
      {"input without ticks", EscribirPaquete({.Tipo = TTipoPaquete::Entradas, .Tick = 5})},
      {"input running past the last tick", EscribirPaquete({.Tipo = TTipoPaquete::Entradas, .Tick = UINT32_MAX, .Ticks = {Entrada(1, 1)}})},
      {"oversized", Bueno + std::string(MaxPaquete, 'x')},
      {"unknown flag", [] {
         // Banderas is set after Entrada, so it is the only field that differs from a valid
         // packet.
         TPaquete P{.Tipo = TTipoPaquete::Entradas, .Tick = 1, .Ticks = {Entrada(0, 0)}};
         P.Ticks[0].Banderas = 2;
         return EscribirPaquete(P);
       }()},
  };
  for (const Caso& C : Casos) EXPECT_FALSE(LeerPaquete(C.Bytes)) << C.Que;
}

TEST(Paquete, InputOfManyTicksStaysSmall) {
  // Two players' input for two ticks, as a computer sends it most of the time.
  TPaquete P{.Tipo = TTipoPaquete::Entradas, .Tick = 123456, .Ticks = {Entrada(0b11, 1), Entrada(0b11, 1)}};
  EXPECT_LE(EscribirPaquete(P).size(), 36u);
  // One tick over MaxTicksPaquete is still written, but is refused when read back.
  P.Ticks.assign(MaxTicksPaquete + 1, Entrada(1, 1));
  EXPECT_FALSE(LeerPaquete(EscribirPaquete(P)));
}

}  // namespace
