/*
 * Converts between calendar dates, day counts from 1899-12-30 and the date text people type, with
 * std::chrono doing the calendar arithmetic. InterpretarFecha parses and checks with Valida before
 * DiaDeFecha counts days, and FechaATexto turns a count back into text.
 */
#include "stage/fecha.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "stage/fichero_texto.h"

namespace {

// 1970-01-01 as a day count from 1899-12-30.
constexpr int DiasHasta1970 = 25569;

bool Valida(int A, int M, int D) {
  // Year range and day 0 are refused before chrono; ok() then checks month lengths and leap days,
  // refusing 29/02/2023 but not 29/02/2024.
  if (A < 1 || A > 9999 || M < 1 || M > 12 || D < 1) return false;
  std::chrono::year_month_day F{std::chrono::year{A}, std::chrono::month{static_cast<unsigned>(M)},
                                std::chrono::day{static_cast<unsigned>(D)}};
  return F.ok();
}

}  // namespace

double DiaDeFecha(int Anyo, int Mes, int Dia) {
  std::chrono::year_month_day F{std::chrono::year{Anyo}, std::chrono::month{static_cast<unsigned>(Mes)},
                                std::chrono::day{static_cast<unsigned>(Dia)}};
  // Days since 1970 plus the offset: 2000-01-01 is 10957 + 25569 = 36526.
  return static_cast<double>(std::chrono::sys_days{F}.time_since_epoch().count() + DiasHasta1970);
}

double Hoy() {
  using namespace std::chrono;
  auto Ahora = system_clock::now();
  // Local date: shift by the zone offset of the moment.
  std::time_t T = system_clock::to_time_t(Ahora);
  std::tm Local{};
  localtime_r(&T, &Local);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets; the result has no fraction.
  return DiaDeFecha(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday);
}

std::optional<double> InterpretarFecha(const std::string& Texto) {
  std::string T = Recortar(Texto);
  std::vector<std::string> Partes(1);
  char Separador = 0;
  for (char C : T) {
    if (C >= '0' && C <= '9') {
      Partes.back() += C;
    } else if (C == '/' || C == '-' || C == '.') {
      // Mixed separators such as 5/1-24 are refused.
      if (Separador != 0 && C != Separador) return std::nullopt;
      Separador = C;
      Partes.emplace_back();
    } else {
      return std::nullopt;
    }
  }
  if (Partes.size() != 3) return std::nullopt;
  for (const auto& P : Partes)
    if (P.empty() || P.size() > 4) return std::nullopt;
  int A, M, D;
  if (Partes[0].size() == 4) {
    A = std::stoi(Partes[0]);
    M = std::stoi(Partes[1]);
    D = std::stoi(Partes[2]);
  } else {
    D = std::stoi(Partes[0]);
    M = std::stoi(Partes[1]);
    A = std::stoi(Partes[2]);
    // One- or two-digit years below 50 fall in 2000..2049, the others in 1950..1999: 5-1-24 is
    // 2024-01-05; three-digit years are refused.
    if (Partes[2].size() <= 2) A += A < 50 ? 2000 : 1900;
    else if (Partes[2].size() != 4) return std::nullopt;
  }
  if (!Valida(A, M, D)) return std::nullopt;
  return DiaDeFecha(A, M, D);
}

std::string FechaATexto(double Fecha) {
  using namespace std::chrono;
  // floor drops the time of day: 36526.75 gives 01/01/2000.
  sys_days Dia{days{static_cast<int>(std::floor(Fecha)) - DiasHasta1970}};
  year_month_day F{Dia};
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "%02u/%02u/%04d", static_cast<unsigned>(F.day()),
                static_cast<unsigned>(F.month()), static_cast<int>(F.year()));
  return Buf;
}
