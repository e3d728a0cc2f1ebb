/*
 * Turns a TPaquete into bytes and back. TEscritor appends big-endian integers and length-prefixed
 * texts to a string, and TLector reads the same form from a string_view, failing instead of
 * reading past the end. EscribirPaquete writes a five-byte header (two magic bytes, protocol
 * version, kind, computer number) and then the fields of that kind; LeerPaquete reads them in the
 * same order and checks every range, so the two switches must change together. A read succeeds
 * only when every field is valid and no byte is left over.
 */
#include "net/paquete.h"

#include "engine/texto_utf8.h"

namespace {

constexpr char Magia0 = 'T', Magia1 = 'V';

// Appends big-endian: U16(0x1234) adds 0x12 then 0x34, and U32 and U64 are built from two halves,
// high half first. Texto writes a two-byte length and then the raw bytes.
class TEscritor {
 public:
  void U8(uint8_t V) { F.push_back(static_cast<char>(V)); }
  void U16(uint16_t V) {
    U8(static_cast<uint8_t>(V >> 8));
    U8(static_cast<uint8_t>(V));
  }
  void U32(uint32_t V) {
    U16(static_cast<uint16_t>(V >> 16));
    U16(static_cast<uint16_t>(V));
  }
  void U64(uint64_t V) {
    U32(static_cast<uint32_t>(V >> 32));
    U32(static_cast<uint32_t>(V));
  }
  void Texto(const std::string& T) {
    U16(static_cast<uint16_t>(T.size()));
    F += T;
  }
  std::string F;
};

// Reads at FPos; each read fails rather than passing the end. A failed U16 may have advanced FPos
// by one byte, but callers stop at the first failure and never use it again.
class TLector {
 public:
  explicit TLector(std::string_view B) : FB(B) {}
  bool U8(uint8_t& V) {
    if (FPos >= FB.size()) return false;
    V = static_cast<uint8_t>(FB[FPos++]);
    return true;
  }
  bool U16(uint16_t& V) {
    uint8_t A = 0, B = 0;
    if (!U8(A) || !U8(B)) return false;
    V = static_cast<uint16_t>(A << 8 | B);
    return true;
  }
  bool U32(uint32_t& V) {
    uint16_t A = 0, B = 0;
    if (!U16(A) || !U16(B)) return false;
    V = static_cast<uint32_t>(A) << 16 | B;
    return true;
  }
  bool U64(uint64_t& V) {
    uint32_t A = 0, B = 0;
    if (!U32(A) || !U32(B)) return false;
    V = static_cast<uint64_t>(A) << 32 | B;
    return true;
  }
  bool Bool(bool& V) {
    uint8_t B = 0;
    // Any byte other than 0 or 1 is refused, so each bool has a single byte form.
    if (!U8(B) || B > 1) return false;
    V = B == 1;
    return true;
  }
  // A text of at most Max bytes: valid UTF-8 without control characters.
  bool Texto(std::string& T, size_t Max) {
    uint16_t N = 0;
    // The length is checked against Max before the bounds; FPos never exceeds the size, so the
    // subtraction cannot wrap. A prefix of 5 with 3 bytes left fails.
    if (!U16(N) || N > Max || FB.size() - FPos < N) return false;
    T.assign(FB.substr(FPos, N));
    FPos += N;
    if (!EsUTF8(T)) return false;
    // After the UTF-8 check, bytes below 0x20 and 0x7f are refused, tab and newline included,
    // while the bytes of multi-byte characters pass.
    for (unsigned char C : T)
      if (C < 0x20 || C == 0x7f) return false;
    return true;
  }
  bool Fin() const { return FPos == FB.size(); }

 private:
  std::string_view FB;
  size_t FPos = 0;
};

bool EsDigesto(const std::string& T) {
  if (T.size() != 32) return false;
  for (char C : T)
    if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'))) return false;
  return true;
}

// A stage identifier as a folder name: no path, nothing hidden.
bool EsIdentificador(const std::string& T) {
  // "fase1" passes; "", ".", "..", "a/b" and "a\b" fail.
  return !T.empty() && T.find('/') == std::string::npos && T.find('\\') == std::string::npos && T != "." &&
         T != "..";
}

void EscribirComandos(TEscritor& E, const std::vector<TComando>& C) {
  E.U8(static_cast<uint8_t>(C.size()));
  for (const TComando& K : C) {
    E.U8(K.Tipo);
    E.U8(K.Puesto);
    E.U8(K.Invertir ? 1 : 0);
    E.Texto(K.Texto);
  }
}

bool LeerComandos(TLector& L, std::vector<TComando>& C) {
  uint8_t N = 0;
  if (!L.U8(N) || N > 16) return false;
  C.resize(N);
  for (TComando& K : C) {
    uint8_t Tipo = 0;
    // Tipo must be one of the five kinds, Unirse through Abandonar.
    if (!L.U8(Tipo) || Tipo < TComando::Unirse || Tipo > TComando::Abandonar) return false;
    K.Tipo = static_cast<TComando::TTipo>(Tipo);
    if (!L.U8(K.Puesto) || !L.Bool(K.Invertir) || !L.Texto(K.Texto, MaxNombre)) return false;
    // Unirse needs a slot 1..8 and a name; every other kind must have slot 0, so a Pausa with slot
    // 3 is refused.
    if (K.Tipo == TComando::Unirse ? (K.Puesto < 1 || K.Puesto > 8 || K.Texto.empty()) : K.Puesto != 0) return false;
  }
  return true;
}

void EscribirEquipos(TEscritor& E, const std::vector<TEquipoRed>& V) {
  E.U8(static_cast<uint8_t>(V.size()));
  for (const TEquipoRed& Q : V) {
    E.U8(Q.Numero);
    E.U32(Q.Ip);
    E.U16(Q.Puerto);
    E.U8(Q.Bots);
  }
}

bool LeerEquipos(TLector& L, std::vector<TEquipoRed>& V) {
  uint8_t N = 0;
  if (!L.U8(N) || N > MaxEquipos) return false;
  V.resize(N);
  for (TEquipoRed& Q : V)
    if (!L.U8(Q.Numero) || Q.Numero >= MaxEquipos || !L.U32(Q.Ip) || !L.U16(Q.Puerto) || !L.U8(Q.Bots) || Q.Bots > 8)
      return false;
  return true;
}

}  // namespace

// The header goes out in the order LeerPaquete checks it; Presentacion, Expulsar and Servidor have
// no body after it.
std::string EscribirPaquete(const TPaquete& P) {
  TEscritor E;
  E.U8(Magia0);
  E.U8(Magia1);
  E.U8(VersionProtocolo);
  E.U8(static_cast<uint8_t>(P.Tipo));
  E.U8(P.Equipo);
  switch (P.Tipo) {
    case TTipoPaquete::Hola:
      E.Texto(P.Texto);
      break;
    case TTipoPaquete::Catalogo:
      E.U16(static_cast<uint16_t>(P.Fases.size()));
      for (const auto& [Id, Crc] : P.Fases) {
        E.Texto(Id);
        E.Texto(Crc);
      }
      break;
    case TTipoPaquete::Rechazo:
    case TTipoPaquete::Baja:
      E.U8(static_cast<uint8_t>(P.Motivo));
      E.U32(P.Tick);
      E.Texto(P.Texto);
      break;
    case TTipoPaquete::Bienvenida:
      EscribirEquipos(E, P.Equipos);
      break;
    case TTipoPaquete::Presentacion:
    case TTipoPaquete::Expulsar:
    case TTipoPaquete::Servidor:
      break;
    case TTipoPaquete::Listo:
      E.U8(static_cast<uint8_t>(P.Tick));  // the joiner's bots
      break;
    case TTipoPaquete::Empezar:
      E.U32(P.Semilla);
      E.U8(P.MsTick);
      E.U8(P.Invulnerable ? 1 : 0);
      EscribirEquipos(E, P.Equipos);
      break;
    case TTipoPaquete::Entradas:
      E.U32(P.Tick);
      E.U8(static_cast<uint8_t>(P.Ticks.size()));
      for (const TEntradaTick& T : P.Ticks) {
        E.U8(T.Mascara);
        E.U8(T.Banderas);
        // Only slots whose mask bit is set send their five state bytes: Mascara 0b101 sends slots
        // 0 and 2, ten bytes.
        for (int s = 0; s < 8; ++s)
          if (T.Mascara >> s & 1)
            for (uint8_t B : T.Estados[static_cast<size_t>(s)]) E.U8(B);
        EscribirComandos(E, T.Comandos);
      }
      break;
    case TTipoPaquete::Huella:
    case TTipoPaquete::Desincronizado:
      E.U32(P.Tick);
      E.U64(P.Huella);
      break;
    case TTipoPaquete::Chat:
      E.U8(P.Privado ? 1 : 0);
      E.Texto(P.Nombre);
      E.Texto(P.Texto);
      break;
    case TTipoPaquete::Perdido:
      E.U32(P.Tick);
      break;
  }
  return std::move(E.F);
}

std::optional<TPaquete> LeerPaquete(std::string_view Bytes) {
  if (Bytes.size() > MaxPaquete) return std::nullopt;
  TLector L(Bytes);
  uint8_t M0 = 0, M1 = 0, Version = 0, Tipo = 0;
  TPaquete P;
  // Header: both magic bytes, the one accepted protocol version, a kind from Hola to
  // Desincronizado, and a computer number below MaxEquipos.
  if (!L.U8(M0) || !L.U8(M1) || M0 != Magia0 || M1 != Magia1 || !L.U8(Version) || Version != VersionProtocolo ||
      !L.U8(Tipo) || Tipo < static_cast<uint8_t>(TTipoPaquete::Hola) ||
      Tipo > static_cast<uint8_t>(TTipoPaquete::Desincronizado) || !L.U8(P.Equipo) || P.Equipo >= MaxEquipos)
    return std::nullopt;
  P.Tipo = static_cast<TTipoPaquete>(Tipo);
  bool Ok = true;
  switch (P.Tipo) {
    case TTipoPaquete::Hola:
      Ok = L.Texto(P.Texto, MaxNombre);
      break;
    case TTipoPaquete::Catalogo: {
      uint16_t N = 0;
      Ok = L.U16(N) && N <= MaxFasesCatalogo;
      for (uint16_t i = 0; Ok && i < N; ++i) {
        std::string Id, Crc;
        // Each stage needs a folder-safe identifier of at most 64 bytes and a 32-character
        // lowercase hex digest.
        Ok = L.Texto(Id, MaxNombre) && EsIdentificador(Id) && L.Texto(Crc, 32) && EsDigesto(Crc);
        if (Ok) P.Fases.emplace_back(std::move(Id), std::move(Crc));
      }
      break;
    }
    case TTipoPaquete::Rechazo:
    case TTipoPaquete::Baja: {
      uint8_t Motivo = 0;
      Ok = L.U8(Motivo) && Motivo >= static_cast<uint8_t>(TMotivo::Version) &&
           Motivo <= static_cast<uint8_t>(TMotivo::Expulsado) && L.U32(P.Tick) && L.Texto(P.Texto, MaxNombre);
      P.Motivo = static_cast<TMotivo>(Motivo);
      break;
    }
    case TTipoPaquete::Bienvenida:
      Ok = LeerEquipos(L, P.Equipos);
      break;
    case TTipoPaquete::Presentacion:
    case TTipoPaquete::Expulsar:
    case TTipoPaquete::Servidor:
      break;
    case TTipoPaquete::Listo: {
      uint8_t Bots = 0;
      // The joiner's bot count, at most 8, travels in the byte written from Tick and is put back
      // there.
      Ok = L.U8(Bots) && Bots <= 8;
      P.Tick = Bots;
      break;
    }
    case TTipoPaquete::Empezar:
      // MsTick must be 1..50, and the start must name at least one computer.
      Ok = L.U32(P.Semilla) && L.U8(P.MsTick) && P.MsTick >= 1 && P.MsTick <= 50 && L.Bool(P.Invulnerable) &&
           LeerEquipos(L, P.Equipos) && !P.Equipos.empty();
      break;
    case TTipoPaquete::Entradas: {
      uint8_t N = 0;
      // Between 1 and 64 ticks, and Tick + N must fit in 32 bits: with Tick 4294967290, N = 5
      // passes and N = 6 fails. With a bad header no ticks are made, so the loop below does not
      // run.
      Ok = L.U32(P.Tick) && L.U8(N) && N >= 1 && N <= MaxTicksPaquete && P.Tick <= UINT32_MAX - N;
      P.Ticks.resize(Ok ? N : 0);
      for (TEntradaTick& T : P.Ticks) {
        // Banderas may only be 0 or MusicaSonando; each later step is skipped once Ok is false.
        Ok = Ok && L.U8(T.Mascara) && L.U8(T.Banderas) && T.Banderas <= TEntradaTick::MusicaSonando;
        for (int s = 0; Ok && s < 8; ++s)
          if (T.Mascara >> s & 1)
            for (uint8_t& B : T.Estados[static_cast<size_t>(s)]) Ok = Ok && L.U8(B);
        Ok = Ok && LeerComandos(L, T.Comandos);
      }
      break;
    }
    case TTipoPaquete::Huella:
    case TTipoPaquete::Desincronizado:
      Ok = L.U32(P.Tick) && L.U64(P.Huella);
      break;
    case TTipoPaquete::Chat:
      // The speaker name is limited to 64 bytes, and the line to 200 bytes and must not be empty.
      Ok = L.Bool(P.Privado) && L.Texto(P.Nombre, MaxNombre) && L.Texto(P.Texto, MaxTexto) && !P.Texto.empty();
      break;
    case TTipoPaquete::Perdido:
      Ok = L.U32(P.Tick);
      break;
  }
  // Bytes left after the last field make the packet refused even when every field read.
  if (!Ok || !L.Fin()) return std::nullopt;
  return P;
}
