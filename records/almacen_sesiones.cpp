// The list of network sessions: published and refreshed by their servers, read by the
// players looking for one.
#include "records/almacen.h"

namespace {

// Same reading as in almacen.cpp: empty or unparsable text is 0.
long long Numero(const std::string& Texto) {
  try {
    return Texto.empty() ? 0 : std::stoll(Texto);
  } catch (...) {
    return 0;
  }
}

}  // namespace

bool TAlmacen::PublicarSesion(const TSesionPublicada& S, long long Ahora, const TLimitesSesiones& Limites) {
  // Expired sessions go first, so they neither count against the bounds nor keep their endpoint
  // from a new owner.
  if (!FBase.Ejecutar("DELETE FROM sesiones WHERE refrescada < $1", {Limites.Caducidad}).Correcto) return false;
  // One statement: a new session only within the bounds, a refresh only by its own
  // account; an endpoint held by someone else's live session is left alone.
  static const std::string Sql =
      "INSERT INTO sesiones (cuenta, direccion, puerto, nombre, fase, nivel, jugadores, version, creada, refrescada)"
      " SELECT CAST($1 AS BIGINT), CAST($2 AS TEXT), CAST($3 AS INTEGER), CAST($4 AS TEXT), CAST($5 AS TEXT),"
      " CAST($6 AS INTEGER), CAST($7 AS INTEGER), CAST($8 AS TEXT), CAST($9 AS BIGINT), CAST($9 AS BIGINT)"
      " WHERE EXISTS (SELECT 1 FROM sesiones WHERE direccion = $2 AND puerto = $3)"
      "  OR ((SELECT COUNT(*) FROM sesiones WHERE cuenta = $1) < $10 AND (SELECT COUNT(*) FROM sesiones) < $11)"
      " ON CONFLICT (direccion, puerto) DO UPDATE SET nombre = excluded.nombre, fase = excluded.fase,"
      " nivel = excluded.nivel, jugadores = excluded.jugadores, version = excluded.version,"
      " refrescada = excluded.refrescada"
      " WHERE sesiones.cuenta = excluded.cuenta";
  // The SELECT yields a row when the endpoint already has a session, which reaches the conflict
  // branch, or when the account is below PorCuenta and the table is below Total. The update runs
  // only for the same account, so another owner's endpoint changes zero rows. Example with
  // PorCuenta 4: an account holding 4 sessions is refused a new endpoint but may refresh one of
  // its own. creada is not updated on refresh.
  const TResultadoSQL R = FBase.Ejecutar(Sql, {S.Cuenta, S.Direccion, S.Puerto, S.Nombre, S.Fase, S.Nivel, S.Jugadores,
                                               S.Version, Ahora, Limites.PorCuenta, Limites.Total});
  // Exactly one row changed is success; a refused insert or update changes none.
  return R.Correcto && R.Afectadas == 1;
}

// Deletes only the caller's own row; true even when nothing matched.
bool TAlmacen::RetirarSesion(long long Cuenta, const std::string& Direccion, long long Puerto) {
  return FBase
      .Ejecutar("DELETE FROM sesiones WHERE cuenta = $1 AND direccion = $2 AND puerto = $3", {Cuenta, Direccion, Puerto})
      .Correcto;
}

std::optional<std::vector<TSesionPublicada>> TAlmacen::Sesiones(long long Desde, const std::string& Version,
                                                                long long Maximo) {
  // An empty Version matches every version. Newest first by creation, with the endpoint breaking
  // ties so the order is stable; the host's name comes from the join.
  TResultadoSQL R = FBase.Ejecutar(
      "SELECT s.cuenta, s.direccion, s.puerto, s.nombre, s.fase, s.nivel, s.jugadores, s.version, c.nombre"
      " FROM sesiones s JOIN cuentas c ON c.id = s.cuenta"
      " WHERE s.refrescada >= $1 AND ($2 = '' OR s.version = $2)"
      " ORDER BY s.creada DESC, s.direccion, s.puerto LIMIT $3",
      {Desde, Version, Maximo});
  if (!R.Correcto) return std::nullopt;
  std::vector<TSesionPublicada> Lista;
  for (const auto& F : R.Filas)
    Lista.push_back({Numero(F[0]), F[1], Numero(F[2]), F[3], F[4], Numero(F[5]), Numero(F[6]), F[7], F[8]});
  return Lista;
}
