#pragma once
#include <string>
#include <string_view>

// MD5 digests as 32 lower-case hexadecimal digits.

// Digest of a text. The text is reduced to 7-bit ASCII first, one byte per character:
// every character outside ASCII (a whole UTF-8 sequence, or a stray byte) becomes '?',
// so the web service sees the same digest whatever encoding the text came in.
std::string MD5Texto(const std::string& Texto);

// True when every character of a new password is printable ASCII (blank to tilde): only
// then does its digest tell it apart from other passwords of the same length. Choosing
// one (the options dialog, the registration page, the service's operator command)
// refuses anything else; typing an old one stays as it was, so old accounts still open.
bool ContrasenyaRepresentable(std::string_view Clave);

// Digest of a file's bytes. A missing or unreadable file gives an empty string, so the
// caller can tell it apart from an empty file and decide what a missing file means.
std::string MD5Fichero(const std::string& Ruta);
