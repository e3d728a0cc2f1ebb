#pragma once
#include <string>

// MD5 digests as 32 lower-case hexadecimal digits.

// Digest of a text. The text is reduced to 7-bit ASCII first, one byte per character:
// every character outside ASCII (a whole UTF-8 sequence, or a stray byte) becomes '?',
// so the web service sees the same digest whatever encoding the text came in.
std::string MD5Texto(const std::string& Texto);

// Digest of a file's bytes. A missing or unreadable file gives an empty string, so the
// caller can tell it apart from an empty file and decide what a missing file means.
std::string MD5Fichero(const std::string& Ruta);
