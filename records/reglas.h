#pragma once
#include <string>
#include <string_view>

// What the service accepts in each value the game or the registration form sends.

// A profile name: 1 to 15 characters, none of them blank, invisible or a control or
// format character (a look-alike of another name), and none that cannot travel in the
// game's unescaped query ("&", "#", "=", "%", "+", "?") or name a profile file.
bool NombreCuentaValido(std::string_view Nombre);

// 32 lower-case hexadecimal digits, as MD5Texto writes them.
bool EsDigesto(std::string_view Texto);

// A whole decimal 32-bit integer, optional minus sign.
bool LeerEntero32(std::string_view Texto, long long& Valor);

// "S" or "N".
bool LeerSiNo(std::string_view Texto, bool& Valor);

// A plain two-letter lower-case country code.
bool EsCodigoPais(std::string_view Texto);

// Short free texts (versions, language name): printable, at most Maximo bytes.
bool TextoCorto(std::string_view Texto, size_t Maximo);

// A stage identifier: a plain folder name in upper case, at most 64 bytes.
bool EsIdentificadorFase(std::string_view Texto);

// A session name as the list shows it: 1 to 24 characters of clean UTF-8, no control,
// format or invisible character, blanks only between words (one at a time), so that no
// two names that look the same can be told apart only by what does not show.
bool NombreSesionValido(std::string_view Nombre);

// A whole decimal number from Minimo to Maximo, digits only.
bool LeerNumero(std::string_view Texto, long long Minimo, long long Maximo, long long& Valor);

// A program version as the game sends it ("7A"): 1 to 16 letters, digits, "." or "-".
bool EsVersion(std::string_view Texto);
