#pragma once
#include <initializer_list>
#include <string>
#include <utility>

// Building and checking the addresses the game asks the web service for.

// The request URL as it goes on the wire: every blank becomes "%20", then every "#"
// becomes "*" (the service expects both), and every other byte outside printable
// ASCII is percent-encoded, so UTF-8 text travels as its UTF-8 bytes.
std::string PrepararURL(const std::string& Texto);

// A query value as it is inserted between "key=" and the next "&": the characters that
// would change how the service splits or decodes the query ("%", "&", "+", "=") are
// percent-encoded; everything else is left for PrepararURL.
std::string ValorConsulta(const std::string& Valor);

// Base + Script, then "?" and "key=value" joined by "&", each value through ValorConsulta,
// and the whole through PrepararURL: a request of the web service ready for the wire.
std::string URLScript(const std::string& Base, const char* Script,
                      std::initializer_list<std::pair<const char*, std::string>> Campos);

// The same URL with the values of the password keys (Pas, NPa) hidden, for log lines.
std::string URLParaLog(const std::string& URL);

// True for localhost, 127.0.0.0/8 and ::1.
bool HostLoopback(const std::string& Host);

// The host of an absolute URL (IPv6 addresses without brackets); empty when unparsable.
std::string HostURL(const std::string& URL);

// Whether the client may send a request to URL: https anywhere, plain http only to a
// loopback host, nothing else. Motivo says why not.
bool DireccionPermitida(const std::string& URL, std::string& Motivo);

// Scheme, host and port of an absolute URL ("https://host:443"), lower case; empty when
// the URL cannot be parsed. Redirects are followed only within one origin.
std::string OrigenURL(const std::string& URL);
