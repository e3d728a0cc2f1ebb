/*
 * Implements TAlmacen's accounts, lock-out and records on top of TBaseDatos, and the schema
 * migration. Migrar runs the version 1 schema in one transaction, then version 2 only while the
 * stored version is below 2. Every other method sends one parameterised statement and turns the
 * result's text cells back into numbers through Numero. Names reach the cuentas table only through
 * ClaveNombre. A password check must be wrapped in EmpezarIntento before it and AcabarIntento
 * after it, both working on the fallos and bloqueada_hasta columns. The public readers look only
 * at apartado 0 rows.
 */
#include "records/almacen.h"

#include <ctime>

#include "engine/texto_utf8.h"

namespace {

// Unix seconds from the system clock, stored as creada and as every record date.
long long Ahora() { return static_cast<long long>(std::time(nullptr)); }

// Result cells come back as text, NULL as empty. Empty text and anything stoll rejects, such as
// "abc" or a value beyond long long, read as 0; "12x" reads as 12 because stoll stops at the first
// non-digit.
long long Numero(const std::string& Texto) {
  try {
    return Texto.empty() ? 0 : std::stoll(Texto);
  } catch (...) {
    return 0;
  }
}

// Version 1 of the schema. Every statement is idempotent, so two instances that start
// together on one PostgreSQL server cannot trip over each other; the advisory lock
// makes them take turns anyway.
std::vector<std::string> EsquemaV1(bool Postgres) {
  // In SQLite an INTEGER PRIMARY KEY column numbers itself; PostgreSQL needs BIGSERIAL for the
  // same.
  const std::string Id = Postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
  std::vector<std::string> Sentencias;
  // The lock is held until the transaction ends, so concurrent migrations run one after another;
  // EsquemaV2 takes the same key.
  if (Postgres) Sentencias.push_back("SELECT pg_advisory_xact_lock(6500)");
  Sentencias.push_back("CREATE TABLE IF NOT EXISTS esquema (version INTEGER NOT NULL)");
  Sentencias.push_back(
      "CREATE TABLE IF NOT EXISTS cuentas ("
      " id " + Id + ","
      " clave TEXT NOT NULL UNIQUE,"
      " nombre TEXT NOT NULL,"
      " hash TEXT NOT NULL,"
      " fallos INTEGER NOT NULL DEFAULT 0,"
      " bloqueada_hasta BIGINT NOT NULL DEFAULT 0,"
      " creada BIGINT NOT NULL)");
  Sentencias.push_back(
      "CREATE TABLE IF NOT EXISTS records ("
      " cuenta BIGINT NOT NULL REFERENCES cuentas(id),"
      " fase TEXT NOT NULL,"
      " apartado INTEGER NOT NULL,"
      " total BIGINT NOT NULL,"
      " puntos_fase BIGINT NOT NULL,"
      " pais TEXT NOT NULL,"
      " idioma TEXT NOT NULL,"
      " version TEXT NOT NULL,"
      " version_fase TEXT NOT NULL,"
      " victoria INTEGER NOT NULL,"
      " trampa INTEGER NOT NULL,"
      " crf TEXT NOT NULL,"
      " idp BIGINT NOT NULL,"
      " huella TEXT NOT NULL,"
      " subidas BIGINT NOT NULL,"
      " fecha_total BIGINT NOT NULL,"
      " fecha_fase BIGINT NOT NULL,"
      " fecha BIGINT NOT NULL,"
      " PRIMARY KEY (cuenta, fase, apartado))");
  // Matches the public readers, which filter on apartado and then group or rank by fase and total.
  Sentencias.push_back("CREATE INDEX IF NOT EXISTS records_por_fase ON records (apartado, fase, total)");
  // Adds the version row only to an empty table, so a rerun neither duplicates it nor lowers a
  // version that V2 already raised.
  Sentencias.push_back("INSERT INTO esquema (version) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM esquema)");
  return Sentencias;
}

// Version 2: the list of network sessions, and whether a record came from one. Only run
// on a version 1 schema (SQLite cannot add a column only if it is missing).
std::vector<std::string> EsquemaV2(bool Postgres) {
  std::vector<std::string> Sentencias;
  if (Postgres) Sentencias.push_back("SELECT pg_advisory_xact_lock(6500)");
  Sentencias.push_back(
      "CREATE TABLE IF NOT EXISTS sesiones ("
      " cuenta BIGINT NOT NULL REFERENCES cuentas(id),"
      " direccion TEXT NOT NULL,"
      " puerto INTEGER NOT NULL,"
      " nombre TEXT NOT NULL,"
      " fase TEXT NOT NULL,"
      " nivel INTEGER NOT NULL,"
      " jugadores INTEGER NOT NULL,"
      " version TEXT NOT NULL,"
      " creada BIGINT NOT NULL,"
      " refrescada BIGINT NOT NULL,"
      " PRIMARY KEY (direccion, puerto))");
  Sentencias.push_back("CREATE INDEX IF NOT EXISTS sesiones_por_fecha ON sesiones (refrescada)");
  Sentencias.push_back("CREATE INDEX IF NOT EXISTS sesiones_por_cuenta ON sesiones (cuenta)");
  const std::string SiFalta = Postgres ? "IF NOT EXISTS " : "";
  // On SQLite a rerun fails because the column exists, which is why Migrar runs V2 only below
  // version 2. The defaults fill the rows written before the migration.
  Sentencias.push_back("ALTER TABLE records ADD COLUMN " + SiFalta + "online INTEGER NOT NULL DEFAULT 0");
  Sentencias.push_back("ALTER TABLE records ADD COLUMN " + SiFalta + "version_online TEXT NOT NULL DEFAULT ''");
  // Guarded so that it never lowers a higher version.
  Sentencias.push_back("UPDATE esquema SET version = 2 WHERE version < 2");
  return Sentencias;
}

// Best holder of a column per stage among the public records; ties go to whoever got
// there first.
std::string MejoresPor(const std::string& Columna, const std::string& Fecha) {
  // ROW_NUMBER numbers each stage's rows from the highest Columna down, breaking ties by the
  // earlier Fecha and then the lower account id, so n = 1 is exactly one row per stage. Example:
  // two totals of 500 with fecha_total 100 and 90 go to the one at 90. Columna and Fecha are
  // spliced into the text.
  return "SELECT fase, nombre, pais, " + Columna + " FROM ("
         " SELECT r.fase, c.nombre, r.pais, r." + Columna + ","
         " ROW_NUMBER() OVER (PARTITION BY r.fase ORDER BY r." + Columna + " DESC, r." + Fecha + ", r.cuenta) AS n"
         " FROM records r JOIN cuentas c ON c.id = r.cuenta WHERE r.apartado = 0) t"
         " WHERE n = 1 ORDER BY fase";
}

// An empty optional when the query fails; an empty list when no public record exists. Cells arrive
// in the order fase, nombre, pais, score.
std::optional<std::vector<TMejorFase>> LeerMejores(TBaseDatos& Base, const std::string& Sql) {
  TResultadoSQL R = Base.Ejecutar(Sql, {});
  if (!R.Correcto) return std::nullopt;
  std::vector<TMejorFase> Lista;
  for (const auto& F : R.Filas) Lista.push_back({F[0], F[1], F[2], Numero(F[3])});
  return Lista;
}

}  // namespace

// Each lookup and insert of cuentas.clave passes through here, so the UNIQUE constraint on clave
// decides which names count as one account.
std::string ClaveNombre(const std::string& Nombre) { return Mayusculas(Nombre); }

bool TAlmacen::Migrar(std::string& Motivo) {
  // Always runs, since every statement of version 1 can be repeated.
  TResultadoSQL R = FBase.EjecutarEnTransaccion(EsquemaV1(FBase.EsPostgres()));
  // Gives -1 when the read fails or the table is empty, so V2 is then attempted.
  auto Version = [this] {
    TResultadoSQL V = FBase.Ejecutar("SELECT MAX(version) FROM esquema", {});
    return V.Correcto && !V.Filas.empty() ? Numero(V.Filas[0][0]) : -1;
  };
  // A failed V1 skips V2 and its error is reported.
  if (R.Correcto && Version() < 2) {
    R = FBase.EjecutarEnTransaccion(EsquemaV2(FBase.EsPostgres()));
    // Another instance that started at the same moment may have just done it.
    if (!R.Correcto && Version() >= 2) R.Correcto = true;
  }
  // A failure that another instance's success does not explain keeps the back-end's error for the
  // caller.
  if (!R.Correcto) Motivo = R.Error;
  return R.Correcto;
}

// Three outcomes: an empty outer optional when the query fails, an empty inner one when no account
// has that key, otherwise the account.
std::optional<std::optional<TCuenta>> TAlmacen::BuscarCuenta(const std::string& Nombre) {
  TResultadoSQL R = FBase.Ejecutar(
      "SELECT id, nombre, hash, fallos, bloqueada_hasta FROM cuentas WHERE clave = $1", {ClaveNombre(Nombre)});
  if (!R.Correcto) return std::nullopt;
  if (R.Filas.empty()) return std::optional<TCuenta>{};
  const auto& F = R.Filas.front();
  return std::optional<TCuenta>{TCuenta{Numero(F[0]), F[1], F[2], static_cast<int>(Numero(F[3])), Numero(F[4])}};
}

// Tries the update first; zero affected rows means no account has the key, so Nueva becomes true
// and the account is inserted. If another request inserts the same key in between, CrearCuenta
// reports Existia and this returns false instead of overwriting, with Nueva still true.
bool TAlmacen::GuardarCuenta(const std::string& Nombre, const std::string& Hash, bool& Nueva) {
  TResultadoSQL R = FBase.Ejecutar(
      "UPDATE cuentas SET hash = $2, fallos = 0, bloqueada_hasta = 0 WHERE clave = $1", {ClaveNombre(Nombre), Hash});
  if (!R.Correcto) return false;
  Nueva = R.Afectadas == 0;
  if (!Nueva) return true;
  bool Existia = false;
  return CrearCuenta(Nombre, Hash, Existia) && !Existia;
}

// ON CONFLICT DO NOTHING turns a taken key into zero inserted rows instead of an error, which is
// how Existia is told apart. Existia is false on failure. The name is kept as given for display,
// the key for matching.
bool TAlmacen::CrearCuenta(const std::string& Nombre, const std::string& Hash, bool& Existia) {
  TResultadoSQL R = FBase.Ejecutar(
      "INSERT INTO cuentas (clave, nombre, hash, creada) VALUES ($1, $2, $3, $4) ON CONFLICT (clave) DO NOTHING",
      {ClaveNombre(Nombre), Nombre, Hash, Ahora()});
  Existia = R.Correcto && R.Afectadas == 0;
  return R.Correcto;
}

bool TAlmacen::CambiarHash(long long Cuenta, const std::string& HashAnterior, const std::string& HashNuevo) {
  // Only over the hash that was checked: two changes at once cannot both win.
  TResultadoSQL R = FBase.Ejecutar(
      "UPDATE cuentas SET hash = $3, fallos = 0, bloqueada_hasta = 0 WHERE id = $1 AND hash = $2",
      {Cuenta, HashAnterior, HashNuevo});
  // False on failure, for an unknown id, or when the hash no longer equals HashAnterior.
  return R.Correcto && R.Afectadas == 1;
}

// The count includes the check about to run. With MaximoFallos 5: fallos 3 and no lock gives
// fallos 4 and true; fallos 5 and no lock matches no row, so false; a lock until 1000 refuses at
// Ahora 900, while at Ahora 1000 it is lifted, fallos restarts at 1, and the result is true. An
// unknown id is also false.
std::optional<bool> TAlmacen::EmpezarIntento(long long Cuenta, int MaximoFallos, long long Ahora) {
  TResultadoSQL R = FBase.Ejecutar(
      "UPDATE cuentas SET fallos = CASE WHEN bloqueada_hasta <> 0 THEN 1 ELSE fallos + 1 END, bloqueada_hasta = 0"
      " WHERE id = $1 AND bloqueada_hasta <= $2 AND (bloqueada_hasta <> 0 OR fallos < $3)",
      {Cuenta, Ahora, static_cast<long long>(MaximoFallos)});
  if (!R.Correcto) return std::nullopt;
  return R.Afectadas == 1;
}

// A wrong password needs no increment, as EmpezarIntento already counted it. The lock is set only
// once the count reaches MaximoFallos and no lock is set, so simultaneous failures do not push the
// end further; with 5, the fifth failure locks.
bool TAlmacen::AcabarIntento(long long Cuenta, bool Correcta, int MaximoFallos, long long BloqueoHasta) {
  if (Correcta)
    return FBase.Ejecutar("UPDATE cuentas SET fallos = 0, bloqueada_hasta = 0 WHERE id = $1", {Cuenta}).Correcto;
  return FBase
      .Ejecutar("UPDATE cuentas SET bloqueada_hasta = $3 WHERE id = $1 AND fallos >= $2 AND bloqueada_hasta = 0",
                {Cuenta, static_cast<long long>(MaximoFallos), BloqueoHasta})
      .Correcto;
}

// Leaves any lock in place, and succeeds even when the count was already zero.
bool TAlmacen::BorrarFallos(long long Cuenta) {
  return FBase.Ejecutar("UPDATE cuentas SET fallos = 0 WHERE id = $1 AND fallos <> 0", {Cuenta}).Correcto;
}

// On first upload $15 (now) fills all three dates and subidas starts at 1. Afterwards total and
// puntos_fase each keep their own maximum, the run's details move only with a strictly higher
// total, and fecha is always the latest upload. Example: stored 800 and 300, upload 700 and 350:
// total stays 800 with its country, while puntos_fase becomes 350 with fecha_fase now.
bool TAlmacen::GuardarRecord(const TRecordSubido& D) {
  // One statement: the row is either written whole or not at all. The details of the
  // run (country, versions, ...) follow the best total.
  static const std::string Sql =
      "INSERT INTO records (cuenta, fase, apartado, total, puntos_fase, pais, idioma, version, version_fase,"
      " victoria, trampa, crf, idp, huella, online, version_online, subidas, fecha_total, fecha_fase, fecha)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $16, $17, 1, $15, $15, $15)"
      " ON CONFLICT (cuenta, fase, apartado) DO UPDATE SET"
      " total = CASE WHEN excluded.total > records.total THEN excluded.total ELSE records.total END,"
      " fecha_total = CASE WHEN excluded.total > records.total THEN excluded.fecha ELSE records.fecha_total END,"
      " puntos_fase = CASE WHEN excluded.puntos_fase > records.puntos_fase THEN excluded.puntos_fase"
      "  ELSE records.puntos_fase END,"
      " fecha_fase = CASE WHEN excluded.puntos_fase > records.puntos_fase THEN excluded.fecha"
      "  ELSE records.fecha_fase END,"
      " pais = CASE WHEN excluded.total > records.total THEN excluded.pais ELSE records.pais END,"
      " idioma = CASE WHEN excluded.total > records.total THEN excluded.idioma ELSE records.idioma END,"
      " version = CASE WHEN excluded.total > records.total THEN excluded.version ELSE records.version END,"
      " version_fase = CASE WHEN excluded.total > records.total THEN excluded.version_fase"
      "  ELSE records.version_fase END,"
      " victoria = CASE WHEN excluded.total > records.total THEN excluded.victoria ELSE records.victoria END,"
      " trampa = CASE WHEN excluded.total > records.total THEN excluded.trampa ELSE records.trampa END,"
      " crf = CASE WHEN excluded.total > records.total THEN excluded.crf ELSE records.crf END,"
      " idp = CASE WHEN excluded.total > records.total THEN excluded.idp ELSE records.idp END,"
      " huella = CASE WHEN excluded.total > records.total THEN excluded.huella ELSE records.huella END,"
      " online = CASE WHEN excluded.total > records.total THEN excluded.online ELSE records.online END,"
      " version_online = CASE WHEN excluded.total > records.total THEN excluded.version_online"
      "  ELSE records.version_online END,"
      " subidas = records.subidas + 1, fecha = excluded.fecha";
  // The vector's order is the $n numbering: now is 15th, Online 16th, VersionOnline 17th. Bools
  // and the enum go as long long because TValorSQL holds only long long or text.
  return FBase
      .Ejecutar(Sql, {D.Cuenta, D.Fase, static_cast<long long>(D.Apartado), D.Total, D.PuntosFase, D.Pais, D.Idioma,
                      D.Version, D.VersionFase, static_cast<long long>(D.Victoria), static_cast<long long>(D.Trampa),
                      D.Crf, D.Idp, D.Huella, Ahora(), static_cast<long long>(D.Online), D.VersionOnline})
      .Correcto;
}

std::optional<std::vector<TMejorFase>> TAlmacen::MejoresTotales() {
  return LeerMejores(FBase, MejoresPor("total", "fecha_total"));
}

std::optional<std::vector<TMejorFase>> TAlmacen::MejoresPuntosFase() {
  return LeerMejores(FBase, MejoresPor("puntos_fase", "fecha_fase"));
}

// Accounts with at least one public record.
std::optional<long long> TAlmacen::ContarJugadores() {
  TResultadoSQL R = FBase.Ejecutar("SELECT COUNT(DISTINCT cuenta) FROM records WHERE apartado = 0", {});
  if (!R.Correcto || R.Filas.empty()) return std::nullopt;
  return Numero(R.Filas[0][0]);
}

// One row per account with public records: name, country of its best total (earliest on a tie),
// best total, stage count, cleared count. COUNT(*) counts stages because the key is (cuenta, fase,
// apartado) and apartado is fixed; SUM counts clears because victoria is stored as 0 or 1. Paged
// as Cuantos rows after skipping Desde.
std::optional<std::vector<TFilaJugador>> TAlmacen::Jugadores(long long Desde, long long Cuantos) {
  TResultadoSQL R = FBase.Ejecutar(
      "SELECT c.nombre,"
      " (SELECT r2.pais FROM records r2 WHERE r2.cuenta = c.id AND r2.apartado = 0"
      "  ORDER BY r2.total DESC, r2.fecha_total LIMIT 1),"
      " MAX(r.total), COUNT(*), SUM(r.victoria)"
      " FROM records r JOIN cuentas c ON c.id = r.cuenta WHERE r.apartado = 0"
      " GROUP BY c.id, c.nombre ORDER BY MAX(r.total) DESC, c.nombre LIMIT $1 OFFSET $2",
      {Cuantos, Desde});
  if (!R.Correcto) return std::nullopt;
  std::vector<TFilaJugador> Lista;
  for (const auto& F : R.Filas) Lista.push_back({F[0], F[1], Numero(F[2]), Numero(F[3]), Numero(F[4])});
  return Lista;
}

std::optional<std::vector<TRecordJugador>> TAlmacen::RecordsDe(long long Cuenta) {
  TResultadoSQL R = FBase.Ejecutar(
      "SELECT fase, pais, total, puntos_fase, victoria FROM records WHERE cuenta = $1 AND apartado = 0 ORDER BY fase",
      {Cuenta});
  if (!R.Correcto) return std::nullopt;
  std::vector<TRecordJugador> Lista;
  // Any nonzero victoria reads as cleared.
  for (const auto& F : R.Filas) Lista.push_back({F[0], F[1], Numero(F[2]), Numero(F[3]), Numero(F[4]) != 0});
  return Lista;
}
