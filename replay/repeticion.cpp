/*
 * Turns a TRepeticion into a replay file and parses one back. TEscritor appends each field as a
 * base-128 number, with signed values zigzagged and texts and sequences prefixed by their length.
 * EscribirRepeticion writes the fields in a fixed order and zlib-compresses them behind a 13-byte
 * header. LeerRepeticion undoes this: Desempaquetar checks the header and inflates, then
 * LeerAjustes, LeerEntradas and LeerRespuestas read the same fields in the same order through one
 * TLector. Later reads still run after a failure, but only the first error is kept and R is reset.
 * ComprobarRepeticion then matches a parsed replay against the running version and stage
 * catalogue.
 */
#include "replay/repeticion.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/fichero_seguro.h"

// Extends the last run when the value repeats, unless its count is already UINT32_MAX, in which
// case a new run with the same value starts; adding 5, 5, 7 gives runs {2,5},{1,7} and FTotal 3.
void TSecuencia::Anadir(uint64_t Valor) {
  if (!FRachas.empty() && FRachas.back().Valor == Valor && FRachas.back().Veces < UINT32_MAX)
    ++FRachas.back().Veces;
  else
    FRachas.push_back({1, Valor});
  ++FTotal;
}

// Never merges with the previous run, so runs read from a file keep their shape; the reader
// rejects Veces of zero before calling this.
void TSecuencia::AnadirRacha(uint32_t Veces, uint64_t Valor) {
  FRachas.push_back({Veces, Valor});
  FTotal += Veces;
}

// The cursor is FPos (the run) and FUsadas (values already taken from it); runs {2,5},{1,7} yield
// 5, 5, 7 and then false.
bool TSecuencia::Siguiente(uint64_t& Valor) {
  if (FPos >= FRachas.size()) return false;
  Valor = FRachas[FPos].Valor;
  if (++FUsadas >= FRachas[FPos].Veces) {
    ++FPos;
    FUsadas = 0;
  }
  return true;
}

namespace {

constexpr char Firma[8] = {'T', 'V', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Format 2 adds the digest of the game as it closed; format 1 files are still read.
constexpr uint8_t Formato = 2, FormatoSinHuellaFinal = 1;
// 8 signature bytes, one format byte and four bytes of unpacked size, least significant first: 13
// bytes.
constexpr size_t Cabecera = sizeof Firma + 1 + 4;
constexpr size_t MaxTextoCorto = 255;
constexpr size_t MaxConfiguracion = 1u << 20;
constexpr size_t MaxFases = 10000;
// Each event or name in memory is larger than its bytes in the file: their counts have caps
// of their own (far above what hours of play produce).
constexpr size_t MaxListasPerfiles = 1024;
constexpr size_t MaxNombresPerfiles = 1u << 16;
constexpr uint64_t MaxFin = uint64_t{1} << 48;

class TEscritor {
 public:
  // Low 7 bits first, with the high bit set on every byte but the last; 300 is written 0xAC 0x02,
  // and a uint64 takes at most 10 bytes.
  void Numero(uint64_t V) {
    while (V >= 0x80) {
      F += static_cast<char>(V | 0x80);
      V >>= 7;
    }
    F += static_cast<char>(V);
  }
  // Zigzag keeps small negatives short: 0 gives 0, -1 gives 1, 1 gives 2, -2 gives 3.
  void ConSigno(int64_t V) { Numero((static_cast<uint64_t>(V) << 1) ^ static_cast<uint64_t>(V >> 63)); }
  void Texto(const std::string& T) {
    Numero(T.size());
    F += T;
  }
  // Only the runs are written, not the read cursor, so a sequence read back starts from its first
  // value.
  void Secuencia(const TSecuencia& S) {
    Numero(S.Rachas().size());
    for (const auto& R : S.Rachas()) {
      Numero(R.Veces);
      Numero(R.Valor);
    }
  }
  std::string F;
};

// Reads what TEscritor wrote; the first failure sticks and names what was being read.
class TLector {
 public:
  // The view is not copied: the bytes it points to must outlive the reader.
  explicit TLector(std::string_view D) : FD(D) {}
  bool Ok() const { return FError.empty(); }
  const std::string& Error() const { return FError; }
  // Always returns false, so callers can write return Fallo(...).
  bool Fallo(const std::string& Que) {
    if (FError.empty()) FError = Que;
    return false;
  }
  size_t Quedan() const { return FD.size() - FPos; }

  // Reads at most 10 bytes; a tenth byte that still has its high bit set is malformed. A value
  // above Max is refused after its bytes were consumed.
  bool Numero(uint64_t& V, const char* Que, uint64_t Max = UINT64_MAX) {
    V = 0;
    for (int Desp = 0; Desp < 64; Desp += 7) {
      if (FPos >= FD.size()) return Fallo(std::string("it ends inside ") + Que);
      const auto B = static_cast<uint8_t>(FD[FPos++]);
      V |= static_cast<uint64_t>(B & 0x7F) << Desp;
      if (!(B & 0x80)) {
        if (V > Max) return Fallo(std::string("too large a value for ") + Que);
        return true;
      }
    }
    return Fallo(std::string("a malformed number in ") + Que);
  }
  bool ConSigno(int32_t& V, const char* Que) {
    uint64_t U;
    if (!Numero(U, Que, UINT32_MAX)) return false;
    // Undoes the zigzag; the UINT32_MAX cap keeps the result within 32 bits. U = 3 gives 1 ^ -1 =
    // -2.
    V = static_cast<int32_t>(static_cast<int64_t>(U >> 1) ^ -static_cast<int64_t>(U & 1));
    return true;
  }
  bool Texto(std::string& T, const char* Que, size_t Max) {
    uint64_t N;
    if (!Numero(N, Que, Max)) return false;
    // Checked before substr, so a length past the end fails instead of being quietly cut short.
    if (N > Quedan()) return Fallo(std::string("it ends inside ") + Que);
    T.assign(FD.substr(FPos, N));
    FPos += N;
    return true;
  }
  // A count of items that take at least Minimo bytes each: more than the bytes left
  // could hold means a damaged file, caught before anything is reserved.
  bool Cuenta(uint64_t& N, const char* Que, size_t Minimo, uint64_t Max = UINT32_MAX) {
    if (!Numero(N, Que, Max)) return false;
    // With 10 bytes left and Minimo 2, a count of 6 fails.
    if (N > Quedan() / Minimo) return Fallo(std::string("too many entries in ") + Que);
    return true;
  }
  bool Secuencia(TSecuencia& S, const char* Que) {
    uint64_t N;
    // Each run takes at least two bytes: its count and its value.
    if (!Cuenta(N, Que, 2)) return false;
    for (uint64_t i = 0; i < N; ++i) {
      uint64_t Veces, Valor;
      if (!Numero(Veces, Que, UINT32_MAX) || !Numero(Valor, Que)) return false;
      // A run of zero would still yield one value from Siguiente while adding nothing to Total.
      if (Veces == 0) return Fallo(std::string("an empty run in ") + Que);
      S.AnadirRacha(static_cast<uint32_t>(Veces), Valor);
    }
    return true;
  }

 private:
  std::string_view FD;
  size_t FPos = 0;
  std::string FError;
};

// Llamada is stored as the gap from the previous event, so events must come in nondecreasing
// Llamada order. Salir carries only the gap and type, Escrito its text, and every other type three
// zigzagged integers.
void EscribirEvento(TEscritor& E, const TEventoGrabado& V, uint64_t Anterior) {
  E.Numero(V.Llamada - Anterior);
  E.Numero(V.Tipo);
  if (V.Tipo == TEventoGrabado::Escrito) {
    E.Texto(V.Texto);
  } else if (V.Tipo != TEventoGrabado::Salir) {
    E.ConSigno(V.A);
    E.ConSigno(V.B);
    E.ConSigno(V.C);
  }
}

bool LeerEvento(TLector& L, TEventoGrabado& V, uint64_t Anterior, uint64_t Llamadas) {
  uint64_t Salto, Tipo;
  // Capping the type at Salir, the last enumerator, makes every value read a valid TTipo.
  if (!L.Numero(Salto, "the events", Llamadas) || !L.Numero(Tipo, "the events", TEventoGrabado::Salir)) return false;
  V.Llamada = Anterior + Salto;
  // Every event must fall in a recorded round; since Llamadas is at most 2^48, the sum cannot
  // overflow.
  if (V.Llamada >= Llamadas) return L.Fallo("an event after the last round of events");
  V.Tipo = static_cast<TEventoGrabado::TTipo>(Tipo);
  if (V.Tipo == TEventoGrabado::Escrito) return L.Texto(V.Texto, "a typed text", TEventoGrabado::MaxTexto);
  if (V.Tipo == TEventoGrabado::Salir) return true;
  return L.ConSigno(V.A, "the events") && L.ConSigno(V.B, "the events") && L.ConSigno(V.C, "the events");
}

}  // namespace

// The field order here must match LeerAjustes, LeerEntradas and LeerRespuestas exactly. The format
// byte is always 2.
std::string EscribirRepeticion(const TRepeticion& R, size_t* TamDatos) {
  TEscritor E;
  E.Texto(R.Version);
  E.Numero(R.Semilla);
  // Flag bits: 1 SinVentana, 2 Completa, 4 ConHuellaFinal; the reader uses bit 4 to know whether
  // HuellaFinal follows Fin.
  E.Numero((R.SinVentana ? 1 : 0) | (R.Completa ? 2 : 0) | (R.ConHuellaFinal ? 4 : 0));
  E.Numero(static_cast<uint64_t>(R.Bots));
  E.Texto(R.Configuracion);
  E.Numero(R.Fases.size());
  for (const auto& [Id, Digesto] : R.Fases) {
    E.Texto(Id);
    E.Texto(Digesto);
  }
  E.Secuencia(R.Pasadas);
  E.Numero(R.Llamadas);
  E.Numero(R.Eventos.size());
  uint64_t Anterior = 0;
  for (const auto& V : R.Eventos) {
    EscribirEvento(E, V, Anterior);
    Anterior = V.Llamada;
  }
  E.Secuencia(R.Principal);
  E.Secuencia(R.PrincipalJoystick);
  for (const auto& S : R.Puestos) E.Secuencia(S);
  E.Numero(R.Perfiles.size());
  for (const auto& Lista : R.Perfiles) {
    E.Numero(Lista.size());
    for (const auto& N : Lista) E.Texto(N);
  }
  E.Secuencia(R.Respuestas);
  E.Secuencia(R.Huellas);
  E.Numero(R.Fin);
  if (R.ConHuellaFinal) E.Numero(R.HuellaFinal);

  // The unpacked size is reported because the reader refuses anything above MaxDatosRepeticion.
  if (TamDatos) *TamDatos = E.F.size();
  // compressBound is the worst-case compressed size, so the buffer always suffices; it is shrunk
  // to the real size afterwards.
  uLongf Tam = compressBound(static_cast<uLong>(E.F.size()));
  std::string Salida(Cabecera + Tam, '\0');
  std::memcpy(Salida.data(), Firma, sizeof Firma);
  Salida[sizeof Firma] = static_cast<char>(Formato);
  const auto N = static_cast<uint32_t>(E.F.size());
  for (int i = 0; i < 4; ++i) Salida[sizeof Firma + 1 + i] = static_cast<char>(N >> (8 * i));
  compress2(reinterpret_cast<Bytef*>(Salida.data() + Cabecera), &Tam, reinterpret_cast<const Bytef*>(E.F.data()),
            static_cast<uLong>(E.F.size()), Z_BEST_COMPRESSION);
  Salida.resize(Cabecera + Tam);
  return Salida;
}

namespace {

// The header and the zlib body: the contents, or why the file cannot be read.
bool Desempaquetar(std::string_view Bytes, std::string& Datos, uint8_t& Version, std::string& Error) {
  // Empty input gets its own message before the signature check.
  if (Bytes.empty()) {
    Error = "it is empty";
    return false;
  }
  if (Bytes.size() < Cabecera || std::memcmp(Bytes.data(), Firma, sizeof Firma) != 0) {
    Error = "it is not a replay of this game";
    return false;
  }
  Version = static_cast<uint8_t>(Bytes[sizeof Firma]);
  // Format 1 files are still accepted; LeerAjustes limits their flags to bits 1 and 2.
  if (Version != Formato && Version != FormatoSinHuellaFinal) {
    Error = "it is in a replay format this version does not read";
    return false;
  }
  uint32_t Tam = 0;
  for (int i = 0; i < 4; ++i) Tam |= uint32_t{static_cast<uint8_t>(Bytes[sizeof Firma + 1 + i])} << (8 * i);
  // The declared size is checked before anything is allocated.
  if (Tam > MaxDatosRepeticion) {
    Error = "its contents are too large (" + std::to_string(Tam) + " bytes)";
    return false;
  }
  Datos.assign(Tam, '\0');
  z_stream Z{};
  if (inflateInit(&Z) != Z_OK) {
    Error = "it cannot be unpacked now (out of memory?)";
    return false;
  }
  Z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Bytes.data() + Cabecera));
  Z.avail_in = static_cast<uInt>(Bytes.size() - Cabecera);
  Z.next_out = reinterpret_cast<Bytef*>(Datos.data());
  Z.avail_out = Tam;
  // One call with Z_FINISH and an output buffer of exactly the declared size: data that unpacks to
  // any other size fails as cut short or damaged.
  const int Res = inflate(&Z, Z_FINISH);
  const uLong Hechos = Z.total_out;
  const uInt Sobran = Z.avail_in;
  // Hechos and Sobran are taken first so the stream can be freed before any return.
  inflateEnd(&Z);
  if (Res != Z_STREAM_END || Hechos != Tam) {
    // The input used up before the end of the compressed data: the file stops early.
    const bool Corta = Res == Z_BUF_ERROR && Sobran == 0;
    Error = Corta ? "it is cut short" : "it is damaged (its compressed data do not check)";
    return false;
  }
  if (Sobran != 0) {
    Error = "it has bytes after its end";
    return false;
  }
  return true;
}

// The run's settings: version, seed, flags, bots, configuration and the stage list.
void LeerAjustes(TLector& L, TRepeticion& R, uint8_t Version) {
  uint64_t N = 0, Flags = 0, Bots = 0;
  L.Texto(R.Version, "the version", MaxTextoCorto);
  if (L.Numero(N, "the seed", UINT32_MAX)) R.Semilla = static_cast<uint32_t>(N);
  if (L.Numero(Flags, "the flags", Version == FormatoSinHuellaFinal ? 3 : 7)) {
    R.SinVentana = Flags & 1;
    R.Completa = Flags & 2;
    R.ConHuellaFinal = Flags & 4;
  }
  if (L.Numero(Bots, "the bots", 8)) R.Bots = static_cast<int32_t>(Bots);
  L.Texto(R.Configuracion, "the configuration", MaxConfiguracion);
  // Each stage takes at least two bytes (two length prefixes), so the count is checked against the
  // bytes left before the resize.
  if (L.Cuenta(N, "the stage list", 2, MaxFases)) {
    R.Fases.resize(N);
    for (auto& [Id, Digesto] : R.Fases)
      if (!L.Texto(Id, "a stage name", MaxTextoCorto) || !L.Texto(Digesto, "a stage digest", MaxTextoCorto)) break;
  }
}

// Every input: the ticks, the rounds of events, the main input and each slot's.
void LeerEntradas(TLector& L, TRepeticion& R) {
  uint64_t N = 0;
  L.Secuencia(R.Pasadas, "the ticks");
  // Read before the events, since LeerEvento checks each event's round against it.
  L.Numero(R.Llamadas, "the rounds of events", MaxFin);
  if (L.Cuenta(N, "the events", 2, MaxEventosRepeticion)) {
    R.Eventos.resize(N);
    uint64_t Anterior = 0;
    for (auto& V : R.Eventos) {
      if (!LeerEvento(L, V, Anterior, R.Llamadas)) break;
      Anterior = V.Llamada;
    }
  }
  L.Secuencia(R.Principal, "the main input");
  L.Secuencia(R.PrincipalJoystick, "the main joystick");
  // All eight slots are always present, as EscribirRepeticion writes all eight.
  for (auto& S : R.Puestos) L.Secuencia(S, "a player's input");
}

// The profile lists, the answers, the digests and the end.
void LeerRespuestas(TLector& L, TRepeticion& R) {
  uint64_t N = 0;
  if (L.Cuenta(N, "the profile lists", 1, MaxListasPerfiles)) {
    R.Perfiles.resize(N);
    uint64_t Nombres = 0;
    for (auto& Lista : R.Perfiles) {
      uint64_t M = 0;
      // The name cap is shared by all lists: after lists holding 60000 names, the next may hold at
      // most 5536.
      if (!L.Cuenta(M, "a profile list", 1, MaxNombresPerfiles - Nombres)) break;
      Nombres += M;
      Lista.resize(M);
      for (auto& Nombre : Lista)
        if (!L.Texto(Nombre, "a profile name", MaxTextoCorto)) break;
      // The inner break only leaves the name loop, so the list loop stops here too.
      if (!L.Ok()) break;
    }
  }
  L.Secuencia(R.Respuestas, "the answers");
  L.Secuencia(R.Huellas, "the digests");
  L.Numero(R.Fin, "the end", MaxFin);
  // Format 1 cannot set bit 4, so its files never carry this field.
  if (R.ConHuellaFinal) L.Numero(R.HuellaFinal, "the final digest", UINT32_MAX);
}

}  // namespace

// R is reset first and again on failure, so a failed read never leaves part of a replay; success
// also requires every unpacked byte to be used.
bool LeerRepeticion(std::string_view Bytes, TRepeticion& R, std::string& Error) {
  R = TRepeticion();
  std::string Datos;
  uint8_t Version = 0;
  if (!Desempaquetar(Bytes, Datos, Version, Error)) return false;
  TLector L(Datos);
  LeerAjustes(L, R, Version);
  LeerEntradas(L, R);
  LeerRespuestas(L, R);
  if (L.Ok() && L.Quedan() != 0) L.Fallo("it has data after its end");
  if (!L.Ok()) {
    Error = "it is damaged: " + L.Error();
    R = TRepeticion();
    return false;
  }
  return true;
}

// The file read is capped at MaxFicheroRepeticion; both kinds of error are prefixed with the file
// name.
bool LeerFicheroRepeticion(const std::string& Fichero, TRepeticion& R, std::string& Error) {
  std::string Bytes;
  const TResultadoFichero Res = LeerFicheroRegular(Fichero, MaxFicheroRepeticion, Bytes);
  if (Res != TResultadoFichero::Correcto) {
    Error = "cannot read the replay " + Fichero + ": the file " + TextoResultado(Res);
    return false;
  }
  if (!LeerRepeticion(Bytes, R, Error)) {
    Error = "the replay " + Fichero + " cannot be played: " + Error;
    return false;
  }
  return true;
}

// Checks run in order: version, each recorded stage present here with the same digest, each stage
// here present in the recording, the same order, and finally that some digest exists.
bool ComprobarRepeticion(const TRepeticion& R, const std::string& Version,
                         const std::vector<std::pair<std::string, std::string>>& Fases, std::string& Error) {
  if (R.Version != Version) {
    Error = "it was made by version " + R.Version + " and this is version " + Version;
    return false;
  }
  const auto Buscar = [](const auto& Lista, const std::string& Id) {
    return std::find_if(Lista.begin(), Lista.end(), [&](const auto& F) { return F.first == Id; });
  };
  for (const auto& [Id, Digesto] : R.Fases) {
    const auto Aqui = Buscar(Fases, Id);
    if (Aqui == Fases.end()) {
      Error = "it has the stage " + Id + " that is not here";
      return false;
    }
    if (Aqui->second != Digesto) {
      Error = "the stage " + Id + " has changed since it was made";
      return false;
    }
  }
  for (const auto& F : Fases)
    if (Buscar(R.Fases, F.first) == R.Fases.end()) {
      Error = "the stage " + F.first + " was not there when it was made";
      return false;
    }
  // With the earlier checks passed, the lists are also compared element by element, and a mismatch
  // is reported as another order.
  if (R.Fases != Fases) {
    Error = "the stages come in another order than when it was made";
    return false;
  }
  // Without a digest nothing could tell that the replay plays another game.
  if (R.Huellas.Total() == 0 && !R.ConHuellaFinal) {
    Error = "it holds no digest of the game to check the replay against";
    return false;
  }
  return true;
}
