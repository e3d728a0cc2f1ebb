/*
 * Builds the HTML text of the service's pages: an escape routine for every shown value, a frame
 * that wraps a body into a whole document with the shared style sheet and menu, and small helpers
 * for flag images and digit grouping. Callers escape their values with EscaparHTML and pass the
 * finished body to PaginaHTML, which escapes only the title.
 */
#include "records/html.h"

#include "records/reglas.h"

namespace {

// The style sheet is inlined into every page's head, so a page needs no second request for it. The
// 480px media query hides every cell with class ocultable on narrow screens.
const char* const Estilo = R"(
:root{color-scheme:dark}
*{box-sizing:border-box}
body{margin:0;background:#000;color:#ddd;font:14px/1.35 Verdana,"DejaVu Sans",sans-serif}
header{background:#222;border-bottom:2px solid #c0c0c0;padding:6px 10px;display:flex;flex-wrap:wrap;align-items:baseline;gap:4px 16px}
header b{color:#fff;letter-spacing:2px;font-size:17px}
header b span{color:#8888ff}
nav a{color:#c0c0c0;text-decoration:none;margin-right:12px;font-weight:bold}
nav a:hover,nav a:focus{color:#fff}
main{padding:4px 10px 12px;max-width:760px}
h1{font-size:16px;color:#fff;margin:8px 0 4px}
h2{font-size:14px;color:#8888ff;margin:12px 0 4px;border-bottom:1px solid #444;padding-bottom:2px;text-transform:uppercase;letter-spacing:1px}
.tabla{overflow-x:auto}
table{border-collapse:collapse;width:100%;font-size:13px}
th{background:#222;color:#fff;text-align:left;font-weight:bold;padding:3px 6px;border-bottom:2px solid #808080;white-space:nowrap}
td{padding:3px 6px;border-bottom:1px solid #2a2a2a;white-space:nowrap}
tbody tr:nth-child(even) td{background:#0b0b1a}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}
td.n{color:#ffd84a}
td.pos{color:#8888ff;width:2em}
td.vacio{color:#666}
img.bandera{width:18px;height:12px;vertical-align:-1px;margin-right:5px;border:1px solid #444;image-rendering:pixelated}
a{color:#8888ff}
a.jugador{color:inherit;text-decoration:none}
a.jugador:hover,a.jugador:focus{color:#fff;text-decoration:underline}
b.puntos{color:#ffd84a}
h1 img.bandera{width:24px;height:16px;vertical-align:-2px}
.paginas{margin:8px 0;display:flex;gap:6px;flex-wrap:wrap;align-items:center;color:#aaa;font-size:13px}
.boton,button{display:inline-block;background:#222;color:#fff;font:bold 14px Verdana,"DejaVu Sans",sans-serif;border:2px solid #808080;padding:3px 14px;text-decoration:none;cursor:pointer}
.boton:hover,button:hover,.boton:focus,button:focus{border-color:#c0c0c0;outline:none}
form{max-width:360px}
label{display:block;margin:8px 0 2px;color:#c0c0c0}
input{width:100%;background:#000;color:#fff;border:1px solid #808080;padding:4px 6px;font:14px Verdana,"DejaVu Sans",sans-serif}
input:focus{background:#000080;outline:none;border-color:#c0c0c0}
.nota{color:#999;font-size:12px;margin:2px 0}
.error{background:#3a0000;border:1px solid #a00;color:#fff;padding:4px 8px;margin:6px 0}
.hecho{background:#002a00;border:1px solid #0a0;color:#fff;padding:6px 8px;margin:6px 0}
@media (max-width:480px){body{font-size:15px}td,th{padding:4px 4px}.ocultable{display:none}}
)";

}  // namespace

// Replaces the five characters that can end text or a quoted attribute, so the result fits both
// element content and single- or double-quoted attribute values. The reserve sizes the output for
// the common case where nothing needs escaping.
std::string EscaparHTML(std::string_view Texto) {
  std::string Salida;
  Salida.reserve(Texto.size());
  for (char C : Texto) {
    switch (C) {
      case '&': Salida += "&amp;"; break;
      case '<': Salida += "&lt;"; break;
      case '>': Salida += "&gt;"; break;
      case '"': Salida += "&quot;"; break;
      case '\'': Salida += "&#39;"; break;
      default: Salida += C;
    }
  }
  return Salida;
}

// Cuerpo is inserted as it comes, so every value inside it must already be escaped by the caller;
// only Titulo is escaped here.
std::string PaginaHTML(std::string_view Titulo, std::string_view Cuerpo) {
  std::string P;
  P += "<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\">"
       "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
       "<title>";
  P += EscaparHTML(Titulo);
  P += " - Tarvella Online</title><style>";
  P += Estilo;
  P += "</style></head><body><header><b>TARVELLA <span>ONLINE</span></b><nav>"
       "<a href=\"jugadores.php?publi=n\">RECORDS</a><a href=\"registro.php\">REGISTRO</a></nav></header><main>";
  P += Cuerpo;
  P += "</main></body></html>\n";
  return P;
}

// Only codes that EsCodigoPais accepts reach the src, alt and title attributes unescaped; anything
// else becomes xx.
std::string Bandera(std::string_view Pais) {
  const std::string Codigo = EsCodigoPais(Pais) ? std::string(Pais) : "xx";
  return "<img class=\"bandera\" src=\"Paises/" + Codigo + ".gif\" alt=\"" + Codigo + "\" title=\"" + Codigo + "\">";
}

// Dots are placed by each digit's distance from the end. For 1234567 there are 7 digits, and a dot
// goes before k=1 (6 digits left) and before k=4 (3 left), which gives 1.234.567.
std::string Miles(long long Numero) {
  // The sign is taken off first and put back at the end, so -1234 becomes -1.234.
  std::string Digitos = std::to_string(Numero < 0 ? -Numero : Numero);
  std::string Salida;
  for (size_t k = 0; k < Digitos.size(); ++k) {
    if (k > 0 && (Digitos.size() - k) % 3 == 0) Salida += '.';
    Salida += Digitos[k];
  }
  return Numero < 0 ? "-" + Salida : Salida;
}
