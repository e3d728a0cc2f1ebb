#include "shell/puntuaciones.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/log.h"
#include "engine/texto_ini.h"

namespace {

constexpr const char* Cabecera = "Puntuaciones";

// A whole non-negative decimal number within 32 bits, or -1.
long Numero(const char* Texto) {
  // A null or empty text gives -1 at once, so a missing INI key reads as invalid.
  if (!Texto || !*Texto) return -1;
  char* Fin = nullptr;
  errno = 0;
  const long V = std::strtol(Texto, &Fin, 10);
  // This rejects an overflow (errno), any trailing character, a negative value and anything above
  // INT32_MAX. For example "007" gives 7, while "12a" and "4294967296" give -1.
  if (errno || *Fin || V < 0 || V > INT32_MAX) return -1;
  return V;
}

bool FechaValida(const std::string& F) {
  int A = 0, M = 0, D = 0;
  char Resto = 0;
  // The trailing %c makes sscanf return 4 when anything follows the day, so only 3 means the text
  // ends there. The day is checked only against 1–31, whatever the month, and a month of 13 fails.
  return F.size() == 10 && std::sscanf(F.c_str(), "%4d-%2d-%2d%c", &A, &M, &D, &Resto) == 3 && M >= 1 && M <= 12 &&
         D >= 1 && D <= 31;
}

}  // namespace

std::string TTablaPuntuaciones::Hoy() {
  const std::time_t T = std::time(nullptr);
  std::tm Tm{};
  // localtime_r is the POSIX reentrant form; it fills Tm with the local calendar date.
  localtime_r(&T, &Tm);
  char B[16];
  std::strftime(B, sizeof B, "%Y-%m-%d", &Tm);
  return B;
}

bool TTablaPuntuaciones::Cargar(const std::string& Fichero) {
  FFilas.clear();
  FDanyado = false;
  // UTF-8 keys and values, no repeated keys, no multi-line values.
  CSimpleIniA Ini(true, false, false);
  std::vector<std::string> Avisos;
  const TResultadoFichero R = CargarIni(Ini, Fichero, LimiteBytes, &Avisos);
  // A missing file is a normal empty table: the result is true and the table is not marked
  // damaged.
  if (R == TResultadoFichero::NoExiste) return true;
  std::string Motivo;
  if (R != TResultadoFichero::Correcto) Motivo = TextoResultado(R);
  else if (!Avisos.empty()) Motivo = "broken line " + Avisos.front();
  // Reading stops at the first absent section. Sections past Maximo are never read.
  for (size_t i = 1; Motivo.empty() && i <= Maximo; ++i) {
    const std::string S = std::to_string(i);
    if (Ini.GetSectionSize(S.c_str()) <= 0) break;
    TFilaPuntuacion P;
    P.Nombre = Ini.GetValue(S.c_str(), "Nombre", "");
    const long Puntos = Numero(Ini.GetValue(S.c_str(), "Puntos", ""));
    P.Fase = Ini.GetValue(S.c_str(), "Fase", "");
    const long NumeroFase = Numero(Ini.GetValue(S.c_str(), "NumeroFase", ""));
    P.Fecha = Ini.GetValue(S.c_str(), "Fecha", "");
    if (P.Nombre.empty() || Puntos < 0 || NumeroFase < 0 || !FechaValida(P.Fecha)) {
      Motivo = "entry " + S + " is incomplete or holds a value that is no number or date";
      break;
    }
    P.Puntos = static_cast<int32_t>(Puntos);
    P.NumeroFase = static_cast<int32_t>(NumeroFase);
    // Rows must not rise. Equal scores are accepted, matching how Anotar places ties.
    if (!FFilas.empty() && P.Puntos > FFilas.back().Puntos) {
      Motivo = "entry " + S + " is out of order";
      break;
    }
    FFilas.push_back(std::move(P));
  }
  if (Motivo.empty()) return true;
  // Rows already read are discarded, so a damaged file never yields a partial table.
  FFilas.clear();
  FDanyado = true;
  LogLine("High-score table " + Fichero + " is damaged (" + Motivo +
          "): the table starts empty, and the old file is kept as " + Fichero + ".bad when a score is written");
  return false;
}

bool TTablaPuntuaciones::Guardar(const std::string& Fichero) {
  if (FDanyado) {
    // Nothing is lost: the damaged file goes aside before the new table replaces it.
    std::error_code E;
    // The error code form keeps a failed rename from throwing.
    std::filesystem::rename(Fichero, Fichero + ".bad", E);
    FDanyado = false;
  }
  CSimpleIniA Ini(true, false, false);
  Ini.SetValue(Cabecera, "Version", "1");
  for (size_t i = 0; i < FFilas.size(); ++i) {
    const std::string S = std::to_string(i + 1);
    const TFilaPuntuacion& P = FFilas[i];
    Ini.SetValue(S.c_str(), "Nombre", LimpiarValorIni(P.Nombre).c_str());
    Ini.SetValue(S.c_str(), "Puntos", std::to_string(P.Puntos).c_str());
    Ini.SetValue(S.c_str(), "Fase", LimpiarValorIni(P.Fase).c_str());
    Ini.SetValue(S.c_str(), "NumeroFase", std::to_string(P.NumeroFase).c_str());
    Ini.SetValue(S.c_str(), "Fecha", P.Fecha.c_str());
  }
  std::string Motivo;
  if (GuardarIni(Ini, Fichero, &Motivo)) return true;
  LogLine("ERROR writing the high-score table " + Fichero + ": " + Motivo);
  return false;
}

int TTablaPuntuaciones::Anotar(const TFilaPuntuacion& P) {
  // This finds the first row with a strictly lower score. For example, with 900, 500, 500 a new
  // 500 lands at index 3 and a new 600 at index 1.
  const auto Sitio = std::find_if(FFilas.begin(), FFilas.end(), [&](const TFilaPuntuacion& F) { return P.Puntos > F.Puntos; });
  const auto Lugar = static_cast<size_t>(Sitio - FFilas.begin());
  // A place at or past Maximo means the score would fall off the table, so nothing is inserted.
  if (Lugar >= Maximo) return -1;
  FFilas.insert(Sitio, P);
  // The insert can push the list to Maximo+1 rows, and the lowest one is dropped.
  if (FFilas.size() > Maximo) FFilas.resize(Maximo);
  return static_cast<int>(Lugar);
}
