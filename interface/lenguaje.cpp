/*
 * Holds the game's texts in the chosen language. The defaults are keyed b1..b12 in section Botones
 * and m-keys in section Mensajes, and are read from and written to .lng INI files. A stored value
 * uses '|' for a line break and ends with a marker character: LngATexto drops it and TextoALng
 * adds it, so trailing blanks survive the INI format. Files are found case-insensitively, first in
 * the user folder and then in the program's Lenguajes folder. When the two folders differ, writes
 * go only to the user folder. CargarListaIdiomas builds the sorted name list that FIndiceIdioma
 * indexes, creating an Español file when none exists.
 */
#include "interface/lenguaje.h"

#include <SimpleIni.h>

#include <algorithm>
#include <system_error>
#include <typeinfo>
#include <unordered_map>

#include "engine/texto_utf8.h"
#include "engine/log.h"
#include "engine/texto_ini.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* SeccionBotones = "Botones";
constexpr const char* SeccionMensajes = "Mensajes";
constexpr const char* SeccionOpciones = "Opciones";
constexpr const char* SeccionConectarse = "Conectarse";
constexpr const char* SeccionPartidasOnline = "PartidasOnline";
// SeccionDe sends the first NumBotones entries of Textos to Botones, so button keys must stay
// first in Textos and this count must match them.
constexpr size_t NumBotones = 12;
// Longest piece kept after a line break; a language file is not meant to hold essays.
constexpr size_t LargoPieza = 1000;
// A bigger file is not a language file; it reads as an empty one.
constexpr std::uintmax_t LargoMaximoFichero = 16u << 20;

// The order fixes each text's index in FTextos. Defaults are in file form, with '|' breaks and a
// trailing end marker, and go through LngATexto like any value read from a file.
const std::array<TLenguaje::TClave, TLenguaje::NumTextos> Textos = {{
    {"b1", "aceptar@"},
    {"b2", "cancelar@"},
    {"b3", "si@"},
    {"b4", "no@"},
    {"b5", "reintentar@"},
    {"b6", "salir@"},
    {"b7", "ayuda@"},
    {"b8", "privado@"},
    {"b9", "reiniciar@"},
    {"b10", "chat@"},
    {"b11", "jugar@"},
    {"b12", "fase@"},
    {"m1", "no se encuentra el fichero @"},
    {"m2", "debe especificar el nombre de usuario.@"},
    {"m3", "debe especificar la contraseña anterior.@"},
    {"m4", "debe especificar la nueva contraseña.@"},
    {"m5", "las contraseñas no coinciden.@"},
    {"m6", "es preciso indicar el nombre del jugador.@"},
    {"m7", "cargando lenguaje...@"},
    {"m8", "error al eliminar los eventos de creación de enemigos de la fase.@"},
    {"m9", "error al eliminar los eventos de la fase.@"},
    {"m10", "error al cargar los eventos de la fase.@"},
    {"m11", "error al ordenar los eventos de los enemigos de la fase.@"},
    {"m12", "error al ordenar los eventos de la fase.@"},
    {"m13", "esta fase está hecha con una versión anterior no compatible.|descarga la nueva versión de esta fase.@"},
    {"m14", "esta fase está hecha con una versión más nueva.|descarga la nueva versión del juego.@"},
    {"m15", "esta fase está manipulada.@"},
    {"m16", "error al leer el fichero de configuración de la fase.@"},
    {"m17", "error al cargar los enemigos de la fase.@"},
    {"m18", "error al cargar la música de la fase.@"},
    {"m19", "error al cargar los gráficos de la fase.@"},
    {"m20", "error al cargar los fondos de la fase.@"},
    {"m21", "error al abrir el fichero de la fase.@"},
    {"m22", "error al cargar el decorado de la fase.@"},
    {"m23", "error al ordenar los objetos de la fase.@"},
    {"m24", "¿ desea salir del juego ?@"},
    {"m25", "error al entrar un jugador.@"},
    {"m26a", "la version del juego no coincide.|el servidor tiene la version @"},
    {"m26b", " y esta version es la @"},
    {"m27", "hay jugadores que no tiene esta fase y no pueden jugar ella.|¿ jugar de todas formas dejando algunos jugadores fuera ?@"},
    {"m28", "todavía hay jugadores pasándose la fase.|¿ desea cerrar la sesión ?@"},
    {"m29", "la fase seleccionada ya la ha superado.@"},
    {"m30", "aún no tiene suficiente nivel para elegir esta fase.@"},
    {"m31", "todavía hay jugadores pasándose la fase.|¿ desea cambiar la fase a todos los jugadores ?@"},
    {"m32", "error al cargar la fase.@"},
    {"m33", "es preciso indicar una direccion IP a la que unirse.@"},
    {"m34", "error al crear la sesión.@"},
    {"m35", "no se puede conectar a la partida o ya no existe.@"},
    {"m36", "¿ quiere abandonar la partida ?@"},
    {"m37", "no hay ningún jugador con el nombre @"},
    {"m38", "el servidor de las partidas no responde. intentelo mas tarde.||la partida se ha creado pero no esta visible en internet.|indique su direccion IP a los jugadores.@"},
    {"m39", "no se puede publicar la partida en internet.@"},
    {"m40", "desactivado el chat.@"},
    {"m41", "activado el chat.@"},
    {"m42a", "el jugador @"},
    {"m42b", " se ha unido a la sesión.@"},
    {"m42c", " ha dejado la sesión.@"},
    {"m42d", " pasa a ser el servidor de la sesión.@"},
    {"m42e", " no tiene la fase@"},
    {"m42f", " tiene la fase@"},
    {"m42g", "manipulada.@"},
    {"m42h", " ha caido de la partida.@"},
    {"m42i", " ha sido desconectado por problemas.@"},
    {"m42j", " ha sido expulsado la partida@"},
    {"m42k", "el equipo @"},
    {"m43", "la sesión se ha cerrado.@"},
    {"m44", "la sesión se ha perdido.@"},
    {"m45", "DESCONOCIDO@"},
    {"m46", "todos han acabado, resumen de partida.@"},
    {"m47", "este equipo pasa a ser el servidor de la sesión.@"},
    {"m48", "seleccione una fase primero.@"},
    {"m49", "la fase seleccionada ya la han superado.@"},
    {"m50", "aún no tienen suficiente nivel para elegir esta fase.@"},
    {"m51", "ya ha acabado su partida en esta fase.|espere que acaben el resto de jugadores.@"},
    {"m52", "no tiene la fase que ha seleccionado el servidor.@"},
    {"m53", "espera a que el servidor inicie la partida.@"},
    {"m54", "cargando la fase @"},
    {"m55", "capturando pantalla...@"},
    {"m56", "creando la  sesión...@"},
    {"m57", "uniendonos a la sesión...@"},
    {"m58", "esperando respuesta de los jugadores que están en la partida...@"},
    {"m59", "cerrando...@"},
    {"m60", "borrando la partida de internet...@"},
    {"m61", "publicando la partida en internet...@"},
    {"m62", "preparando la descarga...@"},
    {"m63", "OFFLINE@"},
    {"m64", "UNIRSE ONLINE@"},
    {"m65", "CREAR ONLINE@"},
    {"m66", "RECORDS@"},
    {"m67", "OPCIONES@"},
    {"m68", "SALIR@"},
    {"m69", "el nombre del jugador no puede contener espacios.@"},
    {"m70", "la contraseña no puede contener espacios.@"},
    {"m71", "buscando partidas en internet...@"},
    {"m72", "no se puede acceder al servidor de las partidas.@"},
    {"m73", "no hay partidas creadas.@"},
    {"m74", "una de las partidas encontradas es erronea.@"},
    {"m75", "cambiando la contraseña...@"},
    {"m76", "no se puede acceder al servidor, inténtelo más tarde.@"},
    {"m77", "error al cambiar la contraseña.@"},
    {"m78", "la contraseña se ha cambiado correctamente.@"},
    {"m79", "el nombre de usuario o contraseña no es válido.@"},
    {"m80", "debe especificar todos los datos.@"},
    {"m81", "error desconocido.@"},
    {"m82", "comunicación con la web deshabilitada temporalmente.|se puede seguir jugando online especificando la IP del servidor.@"},
    {"m83", "la versión del juego es antigua.|¿ descargar la versión nueva ?.@"},
    {"m84", "no existe el nombre de usuario especificado.|¿ desea registrarse ahora ?@"},
    {"m85", "la contraseña no es correcta@"},
    {"m86", "error al subir la puntuación a la web@"},
    {"m87", "la puntuación se ha manipulado@"},
    {"m88", "la fase se ha manipulado@"},
    {"m89", "no existe la fase en la web@"},
    {"m90", "la versión de la fase es antigua|¿ descargar la nueva versión de la fase ?@"},
    {"m91", "MISIÓN COMPLETADA@"},
    {"m92", "MISIÓN FALLADA@"},
    {"m93", "MISIÓN ABORTADA@"},
    {"m94", "¿ quiere salir o reiniciar la partida ?@"},
    {"m95", "reiniciando la partida...@"},
    {"m96", "la puntuación no se ha subido a la web por usar cheats@"},
    {"m97", "use derecha e izquierda para navegar entre los menús, arriba y abajo para cambiar de fase y el botón de disparo pasa seleecionar la opción@"},
    {"m98", "NIVEL@"},
    {"m99", "ya existe un perfil con ese nombre.@"},
    {"m100", "no quedan perfiles libres|creelos en la pantalla de opciones.@"},
    {"m101", "la contraseña solo puede tener letras sin acentos, números y signos de puntuación básicos.@"},    {"m120", "¡ENHORABUENA!@"},
    {"m121", "Habéis superado todas las fases.@"},
    {"m122", "FIN DE LA PARTIDA@"},
    {"m123", "Puntuación final@"},
    {"m124", "JUGADOR@"},
    {"m125", "PUNTOS@"},
    {"m126", "FASES@"},
    {"m127", "TIEMPO@"},
    {"m128", "MEJORES PUNTUACIONES@"},
    {"m129", "NOMBRE@"},
    {"m130", "FASE@"},
    {"m131", "FECHA@"},
    {"m132", "Aún no hay puntuaciones: ¡sé el primero!@"},
    {"m133", "Pulsa una tecla para seguir@"},
    {"m134", "Disparo: récords online    Escape: volver@"},
    {"m135", "¡Nuevo récord!@"},
    {"m136", "PAUSA@"},
    {"m137", "TECLAS DE LOS JUGADORES@"},
    {"m138", "mover@"},
    {"m139", "saltar@"},
    {"m140", "disparar@"},
    {"m141", "OBJETIVO: atrapa a cada enemigo en una burbuja y explótala para superar la fase; junta E-X-T-E-N-D para una vida más.@"},
    {"m142", "La misma tecla no puede servir para dos acciones: @"},
    {"m143", "Jugador@"},
}};

// Option caption keys with their defaults, which carry no end marker. Nothing in this file reads
// them; ClavesOpciones returns them as they are.
const std::array<TLenguaje::TClaveOpcion, 33> Opciones = {{
    {"l1", "l_Online1", "información online"},
    {"l2", "l_Jugadores1", "jugadores"},
    {"l3", "l_Usuario", "usuario"},
    {"l4", "l_Contrasenya", "contraseña"},
    {"l5", "l_Recordar", "recordar contraseña"},
    {"l6", "l_Nueva", "nueva cont."},
    {"l7", "l_Confirmar", "confirmar"},
    {"l8", "l_Opciones1", "opciones"},
    {"l9", "l_Subir", "subir records de offline"},
    {"l10", "l_Pais", "pais"},
    {"l11", "l_Lenguaje1", "lenguaje"},
    {"l12", "l_Controles1", "controles"},
    {"l13", "l_Joystick", "joystick id"},
    {"l14", "l_Teclado", "teclado"},
    {"l16", "l_Izquierda", "izquierda"},
    {"l17", "l_Derecha", "derecha"},
    {"l18", "l_Disparo", "disparo"},
    {"l19", "l_Salto", "salto"},
    {"l21", "l_Musica", "musica"},
    {"l22", "l_Sonidos", "volumen sonidos"},
    {"l23", "l_Invertir", "invertir direc."},
    {"l24", "l_Puerto", "puerto TCP"},
    {"l25", "l_do3d", "do3D"},
    {"l26", "l_Alpha", "efectos de luces"},
    {"l27", "l_Transparencias", "objetos  transparentes"},
    {"l28", "l_Prioridad", "alta prioridad"},
    {"l29", "l_VTransparentes", "ventanas transparentes"},
    {"l30", "l_VolumenMusica", "volumen música"},
    {"b1", "sb_Guardar", "guardar"},
    {"b2", "sb_Cancelar", "cancelar"},
    {"b3", "sb_Cambiar", "cambiar contraseña"},
    {"b4", "sb_Registrarse", "click aquí para registrarse"},
    {"b5", "sb_Nuevo", "nuevo"},
}};

// Keys and file-form defaults of the two online sections. EscribirLenguaje carries these sections
// over when it rewrites a file, and ClavesConectarse and ClavesPartidasOnline expose them.
const std::array<TLenguaje::TClave, 7> Conectarse = {{
    {"l1", "información online@"},
    {"l2", "usuario@"},
    {"l3", "contraseña@"},
    {"l4", "recordar contraseña@"},
    {"l5", "click aquí para registrarse@"},
    {"b1", "conectarse@"},
    {"b2", "cancelar@"},
}};

const std::array<TLenguaje::TClave, 9> PartidasOnline = {{
    {"l1", "fase@"},
    {"l2", "nivel@"},
    {"l3", "servidor@"},
    {"l4", "sesión@"},
    {"l5", "jugadores@"},
    {"l6", "dirección IP@"},
    {"b1", "unirse@"},
    {"b2", "buscar@"},
    {"b3", "cancelar@"},
}};

// Built once, on first use, from Textos' keys. Those keys are lowercase, and Texto lowers the
// looked-up key with MinusculasAscii, so "M24" finds "m24".
const std::unordered_map<std::string, size_t>& IndicesClaves() {
  static const std::unordered_map<std::string, size_t> Indices = [] {
    std::unordered_map<std::string, size_t> M;
    for (size_t i = 0; i < Textos.size(); ++i) M.emplace(Textos[i].Clave, i);
    return M;
  }();
  return Indices;
}

// Indices 0..11 are the buttons and everything after is a message.
const char* SeccionDe(size_t Indice) { return Indice < NumBotones ? SeccionBotones : SeccionMensajes; }

// Only A..Z change, so UTF-8 multibyte sequences, whose bytes are all 0x80 or above, pass through
// untouched.
std::string MinusculasAscii(std::string_view Texto) {
  std::string S(Texto);
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C + 32);
  return S;
}

// Loads an INI file leniently: each line UTF-8 or the Windows code page, NUL bytes taken
// as blanks, broken section headers skipped. A missing, refused or oversized file leaves
// the INI empty.
bool LeerIni(const fs::path& Ruta, CSimpleIniA& Ini) {
  // RutaFichero gives an empty path for a rejected name; nothing is read then.
  if (Ruta.empty()) return false;
  const TResultadoFichero R = CargarIni(Ini, Ruta.string(), LargoMaximoFichero);
  // A missing file is normal for a new language and is not logged; other failures are logged and
  // leave the INI empty.
  if (R != TResultadoFichero::Correcto && R != TResultadoFichero::NoExiste)
    VLMLog().LogLine("Language file ignored: " + Ruta.filename().string() + " " + TextoResultado(R));
  return R == TResultadoFichero::Correcto;
}

// Values are UTF-8, a repeated key keeps one value, values stay on one line, and keys are written
// as key=value with no spaces around '='.
void PrepararIni(CSimpleIniA& Ini) {
  Ini.SetUnicode(true);
  Ini.SetMultiKey(false);
  Ini.SetMultiLine(false);
  Ini.SetSpaces(false);
}

// Blanks and control characters off the start, and off the end when RecortarFin.
std::string Recortar(const std::string& Texto, bool RecortarFin) {
  // Any byte up to ' ' counts, which covers control characters. UTF-8 bytes are all 0x80 or above,
  // so multibyte characters are never trimmed.
  size_t Inicio = 0;
  size_t Fin = Texto.size();
  while (Inicio < Fin && static_cast<unsigned char>(Texto[Inicio]) <= ' ') ++Inicio;
  while (RecortarFin && Fin > Inicio && static_cast<unsigned char>(Texto[Fin - 1]) <= ' ') --Fin;
  return Texto.substr(Inicio, Fin - Inicio);
}

// Replaces every Separador by Salto, keeping at most LargoPieza characters after each one,
// trimmed. Each piece runs to the end of the text, so only the text's own end is at stake.
std::string CambiarSaltos(const std::string& Texto, char Separador, char Salto, bool RecortarFin) {
  // The text before the first separator is left as is, and only piece starts and the text's end
  // are trimmed. Example with RecortarFin: "a| b |c@" becomes "a\rb \rc@", keeping the blank after
  // b.
  size_t Pos = Texto.find(Separador);
  if (Pos == std::string::npos) return Texto;
  std::string Salida = Texto.substr(0, Pos);
  std::string Resto = Texto.substr(Pos + 1);
  // Only the first piece is cut to the window: every later one lies inside it.
  size_t Fin = 0;
  // Counts characters, not bytes, through SiguienteCaracter. A 1500-character tail after the first
  // separator keeps its first 1000 characters, whatever breaks it holds.
  for (size_t i = 0; i < LargoPieza && Fin < Resto.size(); ++i) Fin = SiguienteCaracter(Resto, Fin);
  Resto.resize(Fin);
  for (;;) {
    Resto = Recortar(Resto, RecortarFin);
    Salida += Salto;
    Pos = Resto.find(Separador);
    if (Pos == std::string::npos) break;
    Salida.append(Resto, 0, Pos);
    Resto.erase(0, Pos + 1);
  }
  // The last piece, already trimmed, follows the final Salto.
  return Salida + Resto;
}

// Texts longer than this are cut when a language is loaded: each is drawn on screen.
constexpr size_t LargoMaximoTexto = 4096;

// Cuts at a character boundary, never past 4096 bytes. With 4095 bytes followed by a 2-byte
// character, the text keeps 4095 bytes.
std::string Acortar(std::string Texto) {
  if (Texto.size() <= LargoMaximoTexto) return Texto;
  size_t Fin = 0;
  while (Fin < Texto.size()) {
    const size_t Siguiente = SiguienteCaracter(Texto, Fin);
    if (Siguiente > LargoMaximoTexto) break;
    Fin = Siguiente;
  }
  Texto.erase(Fin);
  return Texto;
}

}  // namespace

// The user folder collapses into the program's Lenguajes folder when it is empty or is the same
// place. fs::equivalent reports false through Error when a path does not exist, so the lexical
// comparison also catches equal paths. Other methods then read FCarpetaUsuario != FCarpeta as
// meaning there is a separate user folder.
TLenguaje::TLenguaje(fs::path CarpetaPrograma, fs::path CarpetaUsuario)
    : FCarpeta(std::move(CarpetaPrograma) / "Lenguajes"), FCarpetaUsuario(std::move(CarpetaUsuario)) {
  std::error_code Error;
  if (FCarpetaUsuario.empty() || fs::equivalent(FCarpeta, FCarpetaUsuario, Error) ||
      FCarpetaUsuario.lexically_normal() == FCarpeta.lexically_normal())
    FCarpetaUsuario = FCarpeta;
}

// An unknown key gives a static empty string. The reference points into FTextos, so it shows the
// new text after a later load.
const std::string& TLenguaje::Texto(std::string_view Clave) const {
  static const std::string Vacio;
  const auto& Indices = IndicesClaves();
  const auto It = Indices.find(MinusculasAscii(Clave));
  return It == Indices.end() ? Vacio : FTextos[It->second];
}

// '|' becomes '\r' and the end is trimmed, then the last character, the marker, is removed. "a|b
// @" gives "a\rb ", because the marker keeps the blank from the trim; "" stays "".
std::string TLenguaje::LngATexto(const std::string& Valor) {
  std::string Texto = CambiarSaltos(Valor, '|', '\r', true);
  if (Texto.empty()) return Texto;
  // Drops the last character (the end marker). A byte that is not a UTF-8 continuation
  // always starts a character, so the walk to the last one starts at the last such byte.
  size_t Inicio = Texto.size() - 1;
  while (Inicio > 0 && (static_cast<unsigned char>(Texto[Inicio]) & 0xC0) == 0x80) --Inicio;
  size_t Ultimo = Inicio;
  for (size_t Pos = Inicio; Pos < Texto.size(); Pos = SiguienteCaracter(Texto, Pos)) Ultimo = Pos;
  Texto.erase(Ultimo);
  return Texto;
}

// Inverse of LngATexto: LF and CRLF become '\r', each '\r' becomes '|', and the marker is
// appended. Blanks at the start of each later line are lost: "a\r\n  b " becomes "a|b @".
std::string TLenguaje::TextoALng(const std::string& Texto) {
  // A line feed would end the INI line: it counts as a line break too.
  std::string Normal;
  Normal.reserve(Texto.size());
  for (size_t i = 0; i < Texto.size(); ++i) {
    // The LF of a CRLF is dropped so the pair makes one break.
    if (Texto[i] == '\n' && i > 0 && Texto[i - 1] == '\r') continue;
    Normal += Texto[i] == '\n' ? '\r' : Texto[i];
  }
  // Blanks at the end of the text stay: the end marker is there to keep them.
  return CambiarSaltos(std::move(Normal), '\r', '|', false) + "@";
}

// Matches names exactly, with case; an unlisted or misspelt name gets 1, the same value as the
// DEFAULT_CHARSET entry.
uint8_t TLenguaje::CharSetDeNombre(const std::string& Nombre) {
  static const std::pair<const char*, uint8_t> Tabla[] = {
      {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},   {"SYMBOL_CHARSET", 2},
      {"MAC_CHARSET", 77},        {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
      {"JOHAB_CHARSET", 130},     {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
      {"GREEK_CHARSET", 161},     {"TURKISH_CHARSET", 162},  {"HEBREW_CHARSET", 177},
      {"ARABIC_CHARSET", 178},    {"BALTIC_CHARSET", 186},   {"RUSSIAN_CHARSET", 204},
      {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255}};
  for (const auto& [Texto, Numero] : Tabla)
    if (Nombre == Texto) return Numero;
  return 1;
}

// Rejects empty, ".", ".." and names with a slash or backslash by returning an empty path.
// Otherwise it looks for a case-insensitive match, user folder first. When several files match,
// the lexicographically smallest path wins, so the choice stays the same between runs. A folder
// that cannot be listed is skipped.
fs::path TLenguaje::RutaFichero(const std::string& Nombre) const {
  if (Nombre.empty() || Nombre == "." || Nombre == ".." || Nombre.find_first_of("/\\") != std::string::npos)
    return {};
  const std::string Buscado = Minusculas(Nombre) + ".lng";
  for (const fs::path& Carpeta : {FCarpetaUsuario, FCarpeta}) {
    std::vector<fs::path> Coincidencias;
    std::error_code Error;
    for (fs::directory_iterator It(Carpeta, Error), Fin; !Error && It != Fin; It.increment(Error))
      if (Minusculas(It->path().filename().string()) == Buscado) Coincidencias.push_back(It->path());
    if (!Coincidencias.empty()) return *std::min_element(Coincidencias.begin(), Coincidencias.end());
  }
  // Nothing found: the path in the user folder with the name as given, where EscribirLenguaje
  // would create the file.
  return FCarpetaUsuario / (Nombre + ".lng");
}

// Every text is reset, even when the file is missing or unreadable: keys the file lacks take the
// built-in defaults. Loading an unknown name therefore gives the built-in Spanish texts. The
// charset callback runs even after an exception.
void TLenguaje::CargarLenguaje(const std::string& Nombre) {
  try {
    CSimpleIniA Ini;
    PrepararIni(Ini);
    LeerIni(RutaFichero(Nombre), Ini);
    FCharSetIdioma = CharSetDeNombre(Ini.GetValue("Idioma", "CharSet", "DEFAULT_CHARSET"));
    // The built-in texts, prepared once: most files leave some keys out.
    static const std::array<std::string, NumTextos> Defectos = [] {
      std::array<std::string, NumTextos> D;
      for (size_t i = 0; i < Textos.size(); ++i) D[i] = Acortar(LngATexto(Textos[i].Defecto));
      return D;
    }();
    for (size_t i = 0; i < Textos.size(); ++i) {
      const char* Valor = Ini.GetValue(SeccionDe(i), Textos[i].Clave, nullptr);
      // A key present with an empty value gives an empty text, not the default.
      FTextos[i] = Valor ? Acortar(LngATexto(Valor)) : Defectos[i];
    }
  } catch (const std::exception& E) {
    VLMLog().LogError(typeid(E).name(), E.what(), "cargando el lenguaje " + Nombre);
  }
  if (FAlCambiarCharSet) FAlCambiarCharSet(FCharSetIdioma);
}

// Loads the target file first, so its other sections and keys stay. Then it overwrites Botones and
// Mensajes from FTextos, the option captions from FProveedorOpciones, and the two online sections.
// When the file is found only in the program folder and the user folder is separate, nothing is
// written and the result is still true.
bool TLenguaje::EscribirLenguaje(const std::string& Nombre) {
  try {
    const fs::path Ruta = RutaFichero(Nombre);
    if (Ruta.empty()) {
      VLMLog().LogError("TLenguaje", "nombre de lenguaje no válido: " + Nombre, "escribiendo el lenguaje");
      return false;
    }
    // An installed copy's own language files are not the player's to rewrite.
    if (FCarpetaUsuario != FCarpeta && Ruta.parent_path() == FCarpeta) return true;
    CSimpleIniA Ini;
    PrepararIni(Ini);
    LeerIni(Ruta, Ini);

    // The online sections keep what the current language's file holds.
    CSimpleIniA OtroIni;
    PrepararIni(OtroIni);
    const fs::path RutaActual = RutaFichero(IdiomaActual());
    // When the target is the current language's own file, its online values come from the INI
    // already loaded and are not read twice.
    const bool MismoFichero = RutaActual == Ruta;
    if (!MismoFichero) LeerIni(RutaActual, OtroIni);
    const CSimpleIniA& Actual = MismoFichero ? Ini : OtroIni;
    auto Conservar = [&Actual](const char* Seccion, const auto& Claves) {
      TValores Valores;
      for (const TClave& C : Claves)
        Valores.emplace_back(C.Clave, TextoALng(LngATexto(Actual.GetValue(Seccion, C.Clave, C.Defecto))));
      return Valores;
    };
    const TValores ValoresConectarse = Conservar(SeccionConectarse, Conectarse);
    const TValores ValoresPartidas = Conservar(SeccionPartidasOnline, PartidasOnline);

    for (size_t i = 0; i < Textos.size(); ++i)
      Ini.SetValue(SeccionDe(i), Textos[i].Clave, TextoALng(FTextos[i]).c_str());
    if (FProveedorOpciones)
      for (const auto& [Clave, Titulo] : FProveedorOpciones())
        Ini.SetValue(SeccionOpciones, Clave.c_str(), TextoALng(Titulo).c_str());
    for (const auto& [Clave, Valor] : ValoresConectarse) Ini.SetValue(SeccionConectarse, Clave.c_str(), Valor.c_str());
    for (const auto& [Clave, Valor] : ValoresPartidas) Ini.SetValue(SeccionPartidasOnline, Clave.c_str(), Valor.c_str());

    std::string Error;
    std::error_code EC;
    // A failure to create the folder is not reported here; GuardarIni's failure is logged and
    // returns false.
    fs::create_directories(FCarpetaUsuario, EC);
    if (!GuardarIni(Ini, Ruta.string(), &Error)) {
      VLMLog().LogError("TLenguaje", Error, "escribiendo el lenguaje " + Ruta.filename().string());
      return false;
    }
    return true;
  } catch (const std::exception& E) {
    VLMLog().LogError(typeid(E).name(), E.what(), "escribiendo el lenguaje " + Nombre);
    return false;
  }
}

// Collects .lng files from both folders as lowercase names without the extension, sorted, so a
// language in both folders appears once.
void TLenguaje::CargarListaIdiomas(const std::string& Idioma) {
  FListaIdiomas.clear();
  for (const fs::path& Carpeta : {FCarpeta, FCarpetaUsuario}) {
    std::error_code Error;
    for (fs::directory_iterator It(Carpeta, Error), Fin; !Error && It != Fin; It.increment(Error)) {
      const std::string Fichero = It->path().filename().string();
      std::error_code E;
      // A name that could not be written back as Idioma= is not a language.
      if (Fichero.size() <= 4 || Minusculas(Fichero.substr(Fichero.size() - 4)) != ".lng" ||
          !NombreFicheroSimple(Fichero) || !NombreIniValido(Fichero) || !fs::is_regular_file(It->path(), E))
        continue;
      FListaIdiomas.push_back(Minusculas(Fichero.substr(0, Fichero.size() - 4)));
    }
  }
  std::sort(FListaIdiomas.begin(), FListaIdiomas.end());
  FListaIdiomas.erase(std::unique(FListaIdiomas.begin(), FListaIdiomas.end()), FListaIdiomas.end());
  if (FListaIdiomas.empty()) {
    // The index is zeroed before writing because EscribirLenguaje calls IdiomaActual, which gives
    // "Español" while the list is empty.
    FIndiceIdioma = 0;
    CargarLenguaje("Español");
    EscribirLenguaje("Español");
    FListaIdiomas.push_back(Minusculas("Español"));
  }
  // The wanted language is matched case-insensitively; an unknown one selects index 0.
  const auto It = std::find(FListaIdiomas.begin(), FListaIdiomas.end(), Minusculas(Idioma));
  FIndiceIdioma = It == FListaIdiomas.end() ? 0 : static_cast<int>(It - FListaIdiomas.begin());
}

void TLenguaje::EstablecerIndiceIdioma(int Indice) {
  // Out-of-range indices are ignored, so FIndiceIdioma stays valid for IdiomaActual.
  if (Indice >= 0 && Indice < static_cast<int>(FListaIdiomas.size())) FIndiceIdioma = Indice;
}

std::string TLenguaje::IdiomaActual() const {
  // The name is the lowercase file stem from the list, or "Español" before any list exists.
  return FListaIdiomas.empty() ? "Español" : FListaIdiomas[FIndiceIdioma];
}

// Takes the first non-empty of LC_ALL, LC_MESSAGES and LANG, keeping the part before '_', '.' or
// '@' in lowercase: "pt_BR.UTF-8" gives "pt". It then looks for a file whose [Idioma] Codigo
// matches, then a name starting with the code (the first in sorted order), else "Español". Each
// language's file is read once per call.
std::string TLenguaje::IdiomaDelSistema(const TEntorno& Entorno) const {
  std::string Locale;
  for (const char* Variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* V = Entorno(Variable); V && *V) {
      Locale = V;
      break;
    }
  const std::string Codigo = MinusculasAscii(Locale.substr(0, Locale.find_first_of("_.@")));
  if (Codigo.size() < 2 || Codigo == "c" || Codigo == "posix") return "Español";
  for (const std::string& Nombre : FListaIdiomas)
    if (MinusculasAscii(LeerValor(Nombre, "Idioma", "Codigo", "")) == Codigo) return Nombre;
  for (const std::string& Nombre : FListaIdiomas)
    if (Nombre.compare(0, Codigo.size(), Codigo) == 0) return Nombre;
  return "Español";
}

// Reads the whole file on each call; a missing file, section or key gives Defecto.
std::string TLenguaje::LeerValor(const std::string& Nombre, const char* Seccion, const char* Clave,
                                 const std::string& Defecto) const {
  try {
    CSimpleIniA Ini;
    PrepararIni(Ini);
    LeerIni(RutaFichero(Nombre), Ini);
    return Ini.GetValue(Seccion, Clave, Defecto.c_str());
  } catch (const std::exception& E) {
    VLMLog().LogError(typeid(E).name(), E.what(), "leyendo el lenguaje " + Nombre);
    return Defecto;
  }
}

// The built-in tables, for callers that need the keys or defaults.
const std::array<TLenguaje::TClave, TLenguaje::NumTextos>& TLenguaje::TextosPorDefecto() { return Textos; }
const std::array<TLenguaje::TClaveOpcion, 33>& TLenguaje::ClavesOpciones() { return Opciones; }
const std::array<TLenguaje::TClave, 7>& TLenguaje::ClavesConectarse() { return Conectarse; }
const std::array<TLenguaje::TClave, 9>& TLenguaje::ClavesPartidasOnline() { return PartidasOnline; }
