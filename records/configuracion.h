#pragma once
#include <string>
#include <vector>

// The service's settings, from its command line.
struct TConfiguracion {
  std::string Escucha = "127.0.0.1:6500";
  std::string BaseDatos = "records.sqlite";
  std::string Certificado, Clave;  // both set: HTTPS
  bool EscuchaInsegura = false;    // plain HTTP on a non-loopback address
  std::string Fases;               // official stage folder; empty: every stage counts
  std::string Banderas;            // the Paises folder; empty: beside the program
  double PeticionesPorSegundo = 10;  // per client address; 0: no limit
  double Rafaga = 60;
  int Hilos = 256;
  int Conexiones = 8;              // database connections
  int ConexionesPorDireccion = 64;  // open connections per client address; 0: no limit
};

// Command line: "--help" sets Ayuda; an error fills Error. The admin subcommand
// "account NAME" fills Cuenta.
struct TLineaOrdenes {
  TConfiguracion Configuracion;
  bool Ayuda = false;
  std::string Cuenta;
};
bool LeerLineaOrdenes(int Argc, const char* const* Argv, TLineaOrdenes& Linea, std::string& Error);
extern const char* const TextoAyuda;

// "HOST:PORT" or "[V6]:PORT" split; false when it is not one.
bool PartirEscucha(const std::string& Escucha, std::string& Host, int& Puerto);
// The numeric addresses Host stands for (itself when numeric, else resolved now); empty
// when it resolves to nothing.
std::vector<std::string> ResolverHost(const std::string& Host);
// True when there are addresses and every one is loopback (127.0.0.0/8, ::1, or
// 127.0.0.0/8 mapped into IPv6).
bool SoloLoopback(const std::vector<std::string>& Direcciones);
// Host resolves, and only to loopback addresses: the name alone proves nothing.
bool EsLoopback(const std::string& Host);
