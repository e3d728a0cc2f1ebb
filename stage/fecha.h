#pragma once
#include <optional>
#include <string>

// Dates are kept as day counts from 1899-12-30 (day 0), the form stage files and
// record uploads use. The time of day is the fraction.

// Today's date without the time of day.
double Hoy();

// Reads the short forms a person writes: day first with '/', '-' or '.' separators
// (25/12/2023, 5-1-24, 5.1.2024), or year first (2023-12-25, 2023/12/25). Two-digit
// years mean 1950..2049. Impossible dates (31/02/2023) are refused.
std::optional<double> InterpretarFecha(const std::string& Texto);

// The day count of a calendar date, and back to day/month/year text (dd/mm/yyyy).
double DiaDeFecha(int Anyo, int Mes, int Dia);
std::string FechaATexto(double Fecha);
