#pragma once
#include <string>
#include <string_view>

// Every value a page shows goes through EscaparHTML; the page frame carries the
// game's look (black, silver frames, the menu's blue) and reads well from a phone up.
std::string EscaparHTML(std::string_view Texto);

// A whole page: title, then Cuerpo (already escaped HTML).
std::string PaginaHTML(std::string_view Titulo, std::string_view Cuerpo);

// The picture of a country's flag; unknown codes show the "xx" flag.
std::string Bandera(std::string_view Pais);

// 1234567 -> "1.234.567", as the scoreboard groups its digits.
std::string Miles(long long Numero);
