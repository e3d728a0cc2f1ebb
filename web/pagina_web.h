#pragma once
#include <functional>
#include <string>

// The two pages of the game's web site, opened in the system's browser.
constexpr const char* PaginaRecords = "jugadores.php?publi=n";
constexpr const char* PaginaRegistro = "registro.php";

// What opening a page needs from the window around it.
struct TAccionesPagina {
  // Leaves full screen, so the browser is not hidden behind the game.
  std::function<void()> SalirPantallaCompleta;
  // Hands the address to the system's browser; false when none could be started.
  std::function<bool(const std::string&)> AbrirNavegador;
  // Shows the address so that it can be typed in a browser elsewhere.
  std::function<void(const std::string&)> MostrarDireccion;
};

// Base (the web site's address, ending with "/") + Pagina, ready for the wire.
std::string DireccionPagina(const std::string& Base, const std::string& Pagina);

// Opens the page; when no browser can show it, or the address is not one the game
// opens (https, or http on this computer), the address is shown instead. True when a
// browser took it.
bool AbrirPaginaWeb(const std::string& Direccion, const TAccionesPagina& Acciones);
