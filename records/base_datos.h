#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The records' storage behind one small interface, so that the embedded SQLite file
// and a PostgreSQL server run the very same statements. Statements number their
// parameters $1, $2, ... and every value is bound, never spliced into the text.
using TValorSQL = std::variant<std::monostate, long long, std::string>;

struct TResultadoSQL {
  bool Correcto = false;
  std::string Error;                            // the back-end's message, for the log
  std::vector<std::vector<std::string>> Filas;  // NULL reads as an empty text
  long long Afectadas = 0;                      // rows changed by INSERT/UPDATE/DELETE
};

class TBaseDatos {
 public:
  virtual ~TBaseDatos() = default;
  // One statement, committed on its own.
  virtual TResultadoSQL Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) = 0;
  // Statements without parameters in one transaction: all of them or none.
  virtual TResultadoSQL EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) = 0;
  virtual bool EsPostgres() const = 0;
  // Where the data lives, fit for the log (no password).
  virtual std::string Descripcion() const = 0;
};

// True for statements that only read (SELECT, WITH): safe to run again after a broken
// connection, and free to run beside a writer.
bool EsLectura(const std::string& Sql);

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is a SQLite file.
// Null with Motivo set when the database cannot be opened at all.
std::unique_ptr<TBaseDatos> AbrirBaseDatos(const std::string& Url, int Conexiones, std::string& Motivo);
