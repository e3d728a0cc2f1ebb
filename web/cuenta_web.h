#pragma once
#include <cstdint>
#include <string>

// The account requests of the options dialog, carried out by the web client: the
// password change (cambiarcontrasenya.php) and the registration page (registro.php).
//
// The dialog starts a change, keeps drawing while Ocupado() is true, then reads
// Respuesta() once and shows the message that ClaveRespuestaCambio names.
class TCuentaWeb {
 public:
  virtual ~TCuentaWeb() = default;

  // Starts the password change of the account Usuario. MD5Actual and MD5Nueva are the
  // MD5Texto digests of the current and the new password. False when no request could be
  // started; the answer is then empty (no contact).
  virtual bool EmpezarCambioContrasenya(const std::string& Usuario, const std::string& MD5Actual,
                                        const std::string& MD5Nueva, int32_t TiempoMaximoMs) = 0;
  // True while the request started last is still running.
  virtual bool Ocupado() const = 0;
  // The answer body of the request started last; empty when it failed.
  virtual std::string Respuesta() const = 0;

  // Opens the service's registration page and returns without waiting for it. False when
  // it cannot be shown (the dialog then says the service cannot be reached).
  virtual bool AbrirRegistro() = 0;
};

// Until the web client is built in: nothing is sent, every request ends at once with an
// empty answer, and the registration page cannot be opened.
class TCuentaWebSinConexion : public TCuentaWeb {
 public:
  bool EmpezarCambioContrasenya(const std::string&, const std::string&, const std::string&, int32_t) override {
    return false;
  }
  bool Ocupado() const override { return false; }
  std::string Respuesta() const override { return {}; }
  bool AbrirRegistro() override { return false; }
};

// Language key of the message for a password-change answer: m76 (no contact: empty),
// m78 ("OK" anywhere), m77 ("ERR1"), m79 ("ERR2"), m80 ("ERR3"), m81 (anything else).
// The answer is trimmed of blanks and control characters first; the first match wins.
const char* ClaveRespuestaCambio(const std::string& Respuesta);
