#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The interface texts of the current language, read from and written to Lenguajes/<name>.lng.
// Built-in Spanish texts stand in for a missing file, section or key.
class TLenguaje {
 public:
  static constexpr size_t NumTextos = 148;  // b1..b12 and the 136 message keys

  // A key with its built-in value as stored in a file ("|" line breaks, "@" end marker).
  struct TClave {
    const char* Clave;
    const char* Defecto;
  };
  // A key of the options dialog: its control and the control's caption as designed.
  struct TClaveOpcion {
    const char* Clave;
    const char* Control;
    const char* Titulo;
  };
  using TValores = std::vector<std::pair<std::string, std::string>>;
  // The options dialog's current (key, caption) pairs; unset while no options dialog exists.
  using TProveedorOpciones = std::function<TValores()>;
  // Told the character set after each load, to apply it to the windows' controls.
  using TAlCambiarCharSet = std::function<void(uint8_t CharSet)>;

  // Languages are read from Lenguajes below the program folder and from CarpetaUsuario (a
  // Lenguajes folder of the player's own; empty: the same folder), which wins on equal
  // names and is the only one written to.
  explicit TLenguaje(std::filesystem::path CarpetaPrograma, std::filesystem::path CarpetaUsuario = {});

  // Text of a key ("b1", "m24", "m42a"; any case); empty for an unknown key or before the first load.
  const std::string& Texto(std::string_view Clave) const;
  uint8_t CharSetIdioma() const { return FCharSetIdioma; }

  // Replaces all 124 texts and the character set from the language's file. A missing or
  // unreadable file reads as an empty one (every text its default); never fails.
  void CargarLenguaje(const std::string& Nombre);
  // Writes the current texts into the language's file, keeping every other entry of it.
  // False (and logged) when the file cannot be written; the texts stay as they are.
  bool EscribirLenguaje(const std::string& Nombre);

  // Lower-case names of Lenguajes/*.lng (both folders), sorted; with no file at all, "español" created
  // from the built-in texts. Idioma (the configured language) selects IndiceIdioma.
  void CargarListaIdiomas(const std::string& Idioma);
  const std::vector<std::string>& ListaIdiomas() const { return FListaIdiomas; }
  int IndiceIdioma() const { return FIndiceIdioma; }
  void EstablecerIndiceIdioma(int Indice);
  // ListaIdiomas()[IndiceIdioma()], or "Español" while the list is empty.
  std::string IdiomaActual() const;
  // For a first start: the listed language of the system's locale (the first of LC_ALL,
  // LC_MESSAGES and LANG that is set: "en" of "en_GB.UTF-8"), found by the file's
  // [Idioma] Codigo, else by the first letters of its name; "Español" when none matches.
  using TEntorno = std::function<const char*(const char* Nombre)>;
  std::string IdiomaDelSistema(const TEntorno& Entorno) const;

  void EstablecerProveedorOpciones(TProveedorOpciones Proveedor) { FProveedorOpciones = std::move(Proveedor); }
  void EstablecerAlCambiarCharSet(TAlCambiarCharSet Aviso) { FAlCambiarCharSet = std::move(Aviso); }

  // The file of a language: an existing file whose name matches without regard to case (the
  // player's folder first), else <the player's folder>/<Nombre>.lng. Names holding a path
  // separator are refused (empty path).
  std::filesystem::path RutaFichero(const std::string& Nombre) const;

  // Reads one value of a language file as the INI reader gives it, or Defecto when the
  // file, section or key is missing. For the options dialog and the flag pictures.
  std::string LeerValor(const std::string& Nombre, const char* Seccion, const char* Clave,
                        const std::string& Defecto) const;

  static std::string LngATexto(const std::string& Valor);
  static std::string TextoALng(const std::string& Texto);
  // Character-set number of a "CharSet" name (exact, upper case); 1 for anything else.
  static uint8_t CharSetDeNombre(const std::string& Nombre);

  static const std::array<TClave, NumTextos>& TextosPorDefecto();
  static const std::array<TClaveOpcion, 33>& ClavesOpciones();
  static const std::array<TClave, 7>& ClavesConectarse();
  static const std::array<TClave, 9>& ClavesPartidasOnline();

 private:
  std::filesystem::path FCarpeta;         // Lenguajes below the program folder
  std::filesystem::path FCarpetaUsuario;  // where language files are written
  std::array<std::string, NumTextos> FTextos;
  uint8_t FCharSetIdioma = 1;
  std::vector<std::string> FListaIdiomas;
  int FIndiceIdioma = 0;
  TProveedorOpciones FProveedorOpciones;
  TAlCambiarCharSet FAlCambiarCharSet;
};
