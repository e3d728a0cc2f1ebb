/*
 * Computes MD5 through OpenSSL's EVP interface, with a new context for each call that unique_ptr
 * frees on every return path. Text is first reduced to ASCII, and a file is read whole (only if it
 * is a regular file, at most 256 MiB) before hashing. Any failure, including the context setup,
 * gives an empty string.
 */
#include "engine/md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/fichero_seguro.h"
#include "engine/texto_utf8.h"

namespace {

struct LiberarContexto {
  void operator()(EVP_MD_CTX* Contexto) const { EVP_MD_CTX_free(Contexto); }
};
using TContexto = std::unique_ptr<EVP_MD_CTX, LiberarContexto>;

TContexto NuevoContexto() {
  TContexto Contexto(EVP_MD_CTX_new());
  // A context whose initialisation fails is dropped, so callers only need to check for null.
  if (Contexto && EVP_DigestInit_ex(Contexto.get(), EVP_md5(), nullptr) != 1) Contexto.reset();
  return Contexto;
}

std::string Hexadecimal(EVP_MD_CTX* Contexto) {
  unsigned char Resumen[EVP_MAX_MD_SIZE];
  unsigned int Largo = 0;
  if (EVP_DigestFinal_ex(Contexto, Resumen, &Largo) != 1) return {};
  static const char Digitos[] = "0123456789abcdef";
  std::string Texto;
  Texto.reserve(Largo * 2);
  for (unsigned int i = 0; i < Largo; ++i) {
    // High nibble first, then low: the byte 0xA7 gives "a7". MD5 has 16 bytes, so the result is 32
    // characters.
    Texto += Digitos[Resumen[i] >> 4];
    Texto += Digitos[Resumen[i] & 15];
  }
  return Texto;
}

std::string EnAscii(const std::string& Texto) {
  std::string Ascii;
  Ascii.reserve(Texto.size());
  for (size_t i = 0; i < Texto.size();) {
    if (static_cast<unsigned char>(Texto[i]) < 0x80) {
      Ascii += Texto[i++];
      continue;
    }
    Ascii += '?';
    const size_t Largo = LeerUTF8(Texto, i).Largo;
    // The whole UTF-8 sequence is skipped, so "é" (two bytes) gives a single '?'. A length of 0
    // still advances one byte, so the loop always moves forward.
    i += Largo ? Largo : 1;
  }
  return Ascii;
}

}  // namespace

std::string MD5Texto(const std::string& Texto) {
  TContexto Contexto = NuevoContexto();
  if (!Contexto) return {};
  const std::string Ascii = EnAscii(Texto);
  if (EVP_DigestUpdate(Contexto.get(), Ascii.data(), Ascii.size()) != 1) return {};
  return Hexadecimal(Contexto.get());
}

std::string MD5Fichero(const std::string& Ruta) {
  // Regular files only: a FIFO put in a file's place must not block the digest.
  std::string Datos;
  // 256u << 20 is 256 MiB. Any outcome other than Correcto gives an empty string.
  if (LeerFicheroRegular(Ruta, 256u << 20, Datos) != TResultadoFichero::Correcto) return {};
  TContexto Contexto = NuevoContexto();
  if (!Contexto) return {};
  if (EVP_DigestUpdate(Contexto.get(), Datos.data(), Datos.size()) != 1) return {};
  return Hexadecimal(Contexto.get());
}
