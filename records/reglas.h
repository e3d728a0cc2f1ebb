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
