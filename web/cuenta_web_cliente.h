#pragma once
#include <functional>
#include <memory>
#include <string>

#include "web/cuenta_web.h"
#include "web/peticion_web.h"

class TClienteWeb;

// The password change: base + "cambiarcontrasenya.php?Jug=" + name + "&Pas=" + digest +
// "&NPa=" + digest, ready for the wire. The digests are MD5Texto of the passwords.
std::string URLCambioContrasenya(const std::string& Base, const std::string& Nombre, const std::string& ActualMD5,
                                 const std::string& NuevaMD5);

// The options dialog's account requests, carried by the web client. Each change is a
// request of its own: an answer that comes late for an older change, or an upload that
// ends meanwhile, never takes the place of the answer the dialog waits for.
class TCuentaWebCliente : public TCuentaWeb {
 public:
  // AbrirPaginaRegistro opens the registration page (or shows its address).
  TCuentaWebCliente(TClienteWeb& Cliente, std::function<bool()> AbrirPaginaRegistro);

  bool EmpezarCambioContrasenya(const std::string& Usuario, const std::string& MD5Actual,
                                const std::string& MD5Nueva, int32_t TiempoMaximoMs) override;
  bool Ocupado() const override;
  std::string Respuesta() const override;
  bool AbrirRegistro() override;

 private:
  TClienteWeb& FCliente;
  std::function<bool()> FAbrirRegistro;
  std::shared_ptr<TPeticionWeb> FPeticion;
};
