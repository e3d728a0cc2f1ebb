/*
 * Builds a self-signed P-256 certificate for the TLS tests, with subjectAltName taken from Nombres
 * and basic constraints marking it a CA, so a client can use the certificate itself as its trust
 * anchor. PEM and Escribir hand out the same certificate and key, as text or as files, and the
 * destructor frees both.
 */
#include "tests/web/certificado_prueba.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

TCertificadoPrueba::TCertificadoPrueba(const std::string& Nombres, int Dias) {
  Clave = EVP_EC_gen("P-256");
  Certificado = X509_new();
  // X.509 versions count from zero, so 2 means version 3, which the extensions need.
  X509_set_version(Certificado, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(Certificado), 1);
  const long segundos = 24L * 3600 * Dias;
  // For a negative Dias the window starts twice as far back as it ends: Dias = -1 runs from 48
  // hours ago to 24 hours ago, so the certificate has already expired. Otherwise the window starts
  // an hour ago.
  X509_gmtime_adj(X509_getm_notBefore(Certificado), segundos < 0 ? segundos * 2 : -3600);
  X509_gmtime_adj(X509_getm_notAfter(Certificado), segundos);
  X509_NAME* nombre = X509_get_subject_name(Certificado);
  X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Tarvella test"), -1,
                             -1, 0);
  X509_set_issuer_name(Certificado, nombre);
  X509_set_pubkey(Certificado, Clave);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is both issuer and subject in the extension context, matching the issuer name
  // copied from its own subject above.
  X509V3_set_ctx(&ctx, Certificado, Certificado, nullptr, nullptr, 0);
  for (const auto& [id, valor] : {std::pair{NID_subject_alt_name, Nombres}, {NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, id, valor.c_str());
    X509_add_ext(Certificado, e, -1);
    X509_EXTENSION_free(e);
  }
  X509_sign(Certificado, Clave, EVP_sha256());
}

TCertificadoPrueba::~TCertificadoPrueba() {
  X509_free(Certificado);
  EVP_PKEY_free(Clave);
}

std::string TCertificadoPrueba::PEM() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, Certificado);
  char* datos = nullptr;
  const long largo = BIO_get_mem_data(bio, &datos);
  std::string r(datos, static_cast<size_t>(largo));
  BIO_free(bio);
  return r;
}

bool TCertificadoPrueba::Escribir(const std::string& RutaCertificado, const std::string& RutaClave) const {
  bool ok = false;
  if (FILE* f = std::fopen(RutaCertificado.c_str(), "w")) {
    ok = PEM_write_X509(f, Certificado) == 1;
    // ok stays true only if both the write and the close succeed.
    ok = std::fclose(f) == 0 && ok;
  }
  if (FILE* f = std::fopen(RutaClave.c_str(), "w")) {
    // The key file is written even when the certificate write failed, and failing to open either
    // file makes the result false.
    ok = PEM_write_PrivateKey(f, Clave, nullptr, nullptr, 0, nullptr, nullptr) == 1 && ok;
    ok = std::fclose(f) == 0 && ok;
  } else {
    ok = false;
  }
  return ok;
}
