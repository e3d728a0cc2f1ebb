#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The query strings the game sends, read strictly: pairs in the order they came,
// percent escapes decoded ("+" stays a plus: the game never encodes one), and anything
// odd refused as a whole instead of being half-understood.
using TPares = std::vector<std::pair<std::string, std::string>>;

constexpr size_t LargoMaximoValor = 256;
constexpr size_t ParesMaximos = 32;

// False for: a NUL or other control character, a broken escape, invalid UTF-8, a key
// without "=", a value longer than LargoMaximoValor bytes, more than ParesMaximos pairs.
bool LeerConsulta(std::string_view Crudo, TPares& Pares);

// True when the keys are exactly Claves, in that order, each once.
bool ClavesEnOrden(const TPares& Pares, const std::vector<std::string_view>& Claves);

// Whole valid UTF-8 without control characters.
bool TextoLimpio(std::string_view Texto);
