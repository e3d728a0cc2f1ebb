#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TClienteWeb;

// The password change of a web account.

constexpr int32_t TimeOutContrasenya = 15000;

// base + "cambiarcontrasenya.php?Jug=" + name + "&Pas=" + digest + "&NPa=" + digest,
// ready for the wire. The digests are MD5Texto of the passwords.
std::string URLCambioContrasenya(const std::string& Base, const std::string& Nombre, const std::string& ActualMD5,
                                 const std::string& NuevaMD5);

// The language key of the message for the service's answer: m76 no contact (empty
// answer), then the first of m78 "OK", m77 "ERR1", m79 "ERR2", m80 "ERR3" found in the
// trimmed answer, else m81.
std::string MensajeCambioContrasenya(const std::string& HTML);

// Sends the change and waits for its answer, running Procesar meanwhile (the frame
// loop's events; false stops the wait, which then counts as no contact). The language
// key of the message to show.
std::string CambiarContrasenya(TClienteWeb& Cliente, const std::string& Nombre, const std::string& ActualMD5,
                               const std::string& NuevaMD5, const std::function<bool()>& Procesar);
