#pragma once
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

// A self-signed certificate made on the spot for the TLS tests.
struct TCertificadoPrueba {
  // Nombres: subjectAltName entries ("DNS:localhost,IP:127.0.0.1"); Dias: validity from
  // now (negative: expired that many days ago).
  TCertificadoPrueba(const std::string& Nombres, int Dias = 30);
  ~TCertificadoPrueba();
  std::string PEM() const;  // the certificate, as CAFile holds it
  // Writes the certificate and its private key as PEM files (for a server's --cert, --key).
  bool Escribir(const std::string& Certificado, const std::string& Clave) const;

  X509* Certificado = nullptr;
  EVP_PKEY* Clave = nullptr;
};
