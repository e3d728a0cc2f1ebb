#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Reading the stage's small text files whole, with a size cap so that a huge or
// runaway file is refused instead of exhausting memory.
enum class TResultadoLectura { Correcto, NoExiste, Ilegible, Enorme };

// Whole file into Datos. Files above LimiteBytes are refused as Enorme.
TResultadoLectura LeerFicheroEntero(const std::string& Ruta, size_t LimiteBytes, std::string& Datos);

// The file's lines, without their end-of-line marks (LF, CRLF or CR).
TResultadoLectura LeerLineas(const std::string& Ruta, size_t LimiteBytes,
                             std::vector<std::string>& Lineas);

// Splits a text into lines the same way LeerLineas does.
std::vector<std::string> PartirLineas(const std::string& Texto);

// Trims spaces and control characters at both ends.
std::string Recortar(const std::string& Texto);

// A whole decimal integer (optional sign, surrounding spaces allowed); false otherwise.
bool LeerEntero(const std::string& Texto, long long& Valor);

bool ExisteFichero(const std::string& Ruta);

// True when Ruta itself is a symbolic link. A stage folder holds folders and regular
// files only: a link could lead anywhere on the disk, so the stage never follows one.
bool EsEnlace(const std::string& Ruta);

// Size caps of the stage's files: generous for real stages, small enough to stay safe.
constexpr size_t LimiteFicheroDatos = 4 * 1024 * 1024;
constexpr size_t LimiteFicheroIni = 256 * 1024;
