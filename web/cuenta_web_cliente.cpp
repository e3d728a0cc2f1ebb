/*
 * Carries the dialog's account requests over TClienteWeb. Each change replaces the held request
 * with a fresh TPeticionWeb, so Ocupado and Respuesta read only the latest one. Opening the
 * registration page is left to the function given at construction.
 */
#include "web/cuenta_web_cliente.h"

#include "web/cliente_web.h"
#include "web/url_web.h"

std::string URLCambioContrasenya(const std::string& Base, const std::string& Nombre, const std::string& ActualMD5,
                                 const std::string& NuevaMD5) {
  return PrepararURL(Base + "cambiarcontrasenya.php?Jug=" + ValorConsulta(Nombre) + "&Pas=" + ValorConsulta(ActualMD5) +
                     "&NPa=" + ValorConsulta(NuevaMD5));
}

TCuentaWebCliente::TCuentaWebCliente(TClienteWeb& Cliente, std::function<bool()> AbrirPaginaRegistro)
    : FCliente(Cliente), FAbrirRegistro(std::move(AbrirPaginaRegistro)) {}

bool TCuentaWebCliente::EmpezarCambioContrasenya(const std::string& Usuario, const std::string& MD5Actual,
                                                 const std::string& MD5Nueva, int32_t TiempoMaximoMs) {
  FPeticion = FCliente.Lanzar(URLCambioContrasenya(FCliente.URL(), Usuario, MD5Actual, MD5Nueva), TiempoMaximoMs);
  // Always true: when Lanzar cannot start a worker, it ends the request at once with an empty
  // answer, and Respuesta then reads as no contact.
  return true;
}

// Before any change there is no request, so the dialog is not busy and the answer is empty.
bool TCuentaWebCliente::Ocupado() const { return FPeticion && !FPeticion->Terminada(); }

std::string TCuentaWebCliente::Respuesta() const { return FPeticion ? FPeticion->HTML() : std::string(); }

// Without a function to open the page, this is false.
bool TCuentaWebCliente::AbrirRegistro() { return FAbrirRegistro && FAbrirRegistro(); }
