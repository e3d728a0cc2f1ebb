/*
 * Renders the service's HTML pages from view structures filled elsewhere: the records page with a
 * stage table and a player ranking, each paged on its own; one player's page; the registration
 * form and its success message; and a short notice page. Each value taken from a view is escaped
 * or goes through Bandera, Miles or EnlaceJugador, and each page ends in PaginaHTML, which adds
 * the frame.
 */
#include "records/paginas.h"

#include <algorithm>

#include "records/html.h"

namespace {

// Both page numbers go into each link, so paging one table keeps the other on its current page.
// &amp; is the escaped ampersand because the link is placed inside an href.
std::string Enlace(int PaginaFases, int PaginaJugadores) {
  return "jugadores.php?publi=n&amp;pf=" + std::to_string(PaginaFases) + "&amp;pj=" + std::to_string(PaginaJugadores);
}

// "« anterior  página 2 de 5  siguiente »", links only where there is somewhere to go.
std::string Paginacion(int Actual, int Total, const auto& EnlaceA) {
  // A total of one page, or none, draws no navigation at all. For Actual 1 of 3 only the siguiente
  // link is drawn, and it points at page 2.
  if (Total <= 1) return {};
  std::string P = "<div class=\"paginas\">";
  if (Actual > 1) P += "<a class=\"boton\" href=\"" + EnlaceA(Actual - 1) + "\">&laquo; anterior</a>";
  P += "<span>p&aacute;gina " + std::to_string(Actual) + " de " + std::to_string(Total) + "</span>";
  if (Actual < Total) P += "<a class=\"boton\" href=\"" + EnlaceA(Actual + 1) + "\">siguiente &raquo;</a>";
  return P + "</div>";
}

// The player's own page.
std::string EnlaceJugador(const std::string& Nombre) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Url = "jugadores.php?publi=n&amp;jugador=";
  // Percent-encodes each byte except letters, digits, underscore, hyphen and dot, so a name with
  // spaces or ampersands stays one query value; a byte 0xC3 becomes %C3.
  for (unsigned char C : Nombre) {
    const bool Plano = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
    if (Plano || C == '_' || C == '-' || C == '.')
      Url += static_cast<char>(C);
    else
      Url += std::string("%") + Hex[C >> 4] + Hex[C & 15];
  }
  // The URL needs no HTML escaping, since only unreserved characters and % sequences remain in it.
  // The shown name is escaped.
  return "<a class=\"jugador\" href=\"" + Url + "\">" + EscaparHTML(Nombre) + "</a>";
}

// Holder and points of a best score; Clase is added to both cells.
std::string Poseedor(const std::optional<TMejorFase>& Mejor, const std::string& Clase) {
  // Empty cells keep Clase beside vacio, so a column marked ocultable hides whether or not it has
  // a holder.
  if (!Mejor) return "<td class=\"vacio" + Clase + "\">&mdash;</td><td class=\"n vacio" + Clase + "\">&mdash;</td>";
  return "<td class=\"" + Clase + "\">" + Bandera(Mejor->Pais) + EnlaceJugador(Mejor->Nombre) + "</td><td class=\"n" + Clase +
         "\">" + Miles(Mejor->Puntos) + "</td>";
}

}  // namespace

std::string PaginaRecords(const TVistaRecords& V) {
  std::string C = "<h1>Jugadores y records</h1>"
                  "<div class=\"paginas\"><a href=\"#fases\">Records por fase</a> &middot; "
                  "<a href=\"#jugadores\">Mejores jugadores</a></div>";

  C += "<h2 id=\"fases\">Records por fase</h2>";
  if (V.Fases.empty()) {
    C += "<p class=\"nota\">Todav&iacute;a no hay fases con records.</p>";
  } else {
    C += "<div class=\"tabla\"><table class=\"fases\"><thead><tr><th>Fase</th><th>Mejor total</th><th class=\"n\">Puntos</th>"
         "<th class=\"ocultable\">Mejor en la fase</th><th class=\"n ocultable\">Puntos</th></tr></thead><tbody>";
    // The stage identifier becomes the cell's tooltip, next to its name.
    for (const TFilaFase& F : V.Fases) {
      // The stage-score columns hide on narrow screens.
      C += "<tr><td title=\"" + EscaparHTML(F.Identificador) + "\">" + EscaparHTML(F.Nombre) + "</td>" +
           Poseedor(F.Total, "") + Poseedor(F.Puntos, " ocultable") + "</tr>";
    }
    C += "</tbody></table></div>";
    // Stage page links keep the current player page and jump back to the stages anchor.
    C += Paginacion(V.PaginaFases, V.PaginasFases, [&](int P) { return Enlace(P, V.PaginaJugadores) + "#fases"; });
  }

  C += "<h2 id=\"jugadores\">Mejores jugadores</h2>";
  if (V.Jugadores.empty()) {
    C += "<p class=\"nota\">Todav&iacute;a no hay jugadores con records.</p>";
  } else {
    C += "<div class=\"tabla\"><table class=\"jugadores\"><thead><tr><th>#</th><th>Jugador</th><th class=\"n\">Mejor total</th>"
         "<th class=\"n\">Fases</th><th class=\"n ocultable\">Superadas</th></tr></thead><tbody>";
    // Ranks continue across pages from PrimerPuesto, so each page numbers its rows from the rank
    // the caller worked out for it.
    long long Puesto = V.PrimerPuesto;
    for (const TFilaJugador& J : V.Jugadores) {
      C += "<tr><td class=\"pos\">" + std::to_string(Puesto++) + "</td><td>" + Bandera(J.Pais) + EnlaceJugador(J.Nombre) +
           "</td><td class=\"n\">" + Miles(J.MejorTotal) + "</td><td class=\"n\">" + std::to_string(J.Fases) +
           "</td><td class=\"n ocultable\">" + std::to_string(J.Victorias) + "</td></tr>";
    }
    C += "</tbody></table></div>";
    C += Paginacion(V.PaginaJugadores, V.PaginasJugadores,
                    [&](int P) { return Enlace(V.PaginaFases, P) + "#jugadores"; });
  }
  return PaginaHTML("Records", C);
}

std::string PaginaJugador(const TVistaJugador& V) {
  std::string C = "<h1>" + Bandera(V.Pais) + EscaparHTML(V.Nombre) + "</h1>";
  if (V.Records.empty()) {
    C += "<p class=\"nota\">Todav&iacute;a no tiene records.</p>";
  } else {
    // The best total and the count of beaten stages are derived from the rows themselves; a true
    // Victoria adds 1 to Superadas.
    long long Mejor = 0;
    int Superadas = 0;
    for (const auto& F : V.Records) {
      Mejor = std::max(Mejor, F.Record.Total);
      Superadas += F.Record.Victoria;
    }
    C += "<p>Mejor total <b class=\"puntos\">" + Miles(Mejor) + "</b> &middot; " + std::to_string(V.Records.size()) +
         " fases, " + std::to_string(Superadas) + " superadas</p>";
    C += "<div class=\"tabla\"><table class=\"records\"><thead><tr><th>Fase</th><th class=\"n\">Total</th>"
         "<th class=\"n\">En la fase</th><th>Superada</th></tr></thead><tbody>";
    for (const auto& F : V.Records)
      C += "<tr><td>" + EscaparHTML(F.Nombre) + "</td><td class=\"n\">" + Miles(F.Record.Total) + "</td><td class=\"n\">" +
           Miles(F.Record.PuntosFase) + "</td><td>" + (F.Record.Victoria ? "s&iacute;" : "no") + "</td></tr>";
    C += "</tbody></table></div>";
  }
  C += "<div class=\"paginas\"><a class=\"boton\" href=\"jugadores.php?publi=n\">&laquo; records</a></div>";
  return PaginaHTML(V.Nombre, C);
}

std::string PaginaRegistro(const TVistaRegistro& V) {
  std::string C = "<h1>Registro de jugador</h1>";
  // After a successful registration only the confirmation and its instructions are shown; the form
  // and its token are left out.
  if (V.Hecho) {
    C += "<div class=\"hecho\">La cuenta <b>" + EscaparHTML(V.Nombre) +
         "</b> est&aacute; creada.</div><p>En el juego, abre <b>opciones</b>, escribe este nombre de usuario y la "
         "contrase&ntilde;a, y deja marcado <b>subir records de offline</b>: tus records aparecer&aacute;n en "
         "<a href=\"jugadores.php?publi=n\">la tabla de records</a>.</p>";
    return PaginaHTML("Registro", C);
  }
  // After an error, the typed name comes back in the name field's value, while the password fields
  // are always drawn empty.
  if (!V.Error.empty()) C += "<div class=\"error\" role=\"alert\">" + EscaparHTML(V.Error) + "</div>";
  // The hidden csrf field carries the view's token back with the post. The length attributes are
  // only hints for the browser.
  C += "<form method=\"post\" action=\"registro.php\" accept-charset=\"utf-8\">"
       "<input type=\"hidden\" name=\"csrf\" value=\"" + EscaparHTML(V.Token) + "\">"
       "<label for=\"nombre\">Usuario</label>"
       "<input id=\"nombre\" name=\"nombre\" maxlength=\"15\" required autocomplete=\"username\" autocapitalize=\"off\" "
       "spellcheck=\"false\" value=\"" + EscaparHTML(V.Nombre) + "\">"
       "<p class=\"nota\">El mismo nombre que el perfil del juego: hasta 15 caracteres, sin espacios.</p>"
       "<label for=\"clave\">Contrase&ntilde;a</label>"
       "<input id=\"clave\" name=\"clave\" type=\"password\" minlength=\"4\" maxlength=\"64\" required "
       "autocomplete=\"new-password\">"
       "<label for=\"clave2\">Confirmar</label>"
       "<input id=\"clave2\" name=\"clave2\" type=\"password\" minlength=\"4\" maxlength=\"64\" required "
       "autocomplete=\"new-password\">"
       "<p class=\"nota\">Sin espacios, de 4 a 64 caracteres.</p>"
       "<p><button type=\"submit\">registrarse</button></p></form>";
  return PaginaHTML("Registro", C);
}

// Both the title and the text are escaped here, unlike the body that PaginaHTML takes.
std::string PaginaAviso(const std::string& Titulo, const std::string& Texto) {
  return PaginaHTML(Titulo, "<h1>" + EscaparHTML(Titulo) + "</h1><div class=\"error\">" + EscaparHTML(Texto) + "</div>");
}
