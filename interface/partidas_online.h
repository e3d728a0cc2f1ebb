#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interface/dialogo_online.h"

// The "PartidasOnline" dialog: the sessions published on the web service (stage, level,
// server, session name, players), "buscar" to ask for them again, and a typed address
// for a server that is not listed. Choosing a row fills the address in.
class TF_PartidasOnline : public TDialogoOnline {
 public:
  enum class TResultado { Unirse, Cancelado };

  // Cuenta: the account that logged in; none when the service could not be reached
  // (then only a typed address can be joined). Version: only sessions of this version
  // can be joined. Puerto: the port of an address typed without one.
  TF_PartidasOnline(TEntornoOnline Entorno, std::optional<TCredencialesWeb> Cuenta, std::string Version,
                    uint16_t Puerto);

  // Asks for the list at once when logged in, then the modal loop.
  TResultado Mostrar();

  void b_BuscarClick();
  void b_UnirseClick();
  void b_CancelarClick();
  void ElegirFila(int Fila);

  std::vector<TSesionListada> Lista;
  int Fila = -1;  // the row chosen; -1: none
  std::string e_Direccion;

  TResultado Resultado() const { return FResultado; }
  // What "unirse" chose: "host:port" ("[v6]:port" for an IPv6 address).
  const std::string& Direccion() const { return FDireccion; }

  // An address as the player types it: "host", "host:port", "[v6]" or "[v6]:port", or a
  // bare IPv6 address; blanks around it are ignored. False for anything else.
  static bool LeerDireccion(const std::string& Texto, uint16_t PuertoPorDefecto, std::string& Host,
                            uint16_t& Puerto);
  static std::string TextoDireccion(const std::string& Host, uint16_t Puerto);

 protected:
  void DibujarContenido() override;
  void Cancelar() override { b_CancelarClick(); }

 private:
  std::optional<TCredencialesWeb> FCuenta;
  std::string FVersion;
  uint16_t FPuerto;
  std::string FDireccion;
  TResultado FResultado = TResultado::Cancelado;
};
