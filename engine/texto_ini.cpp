/*
 * Reads INI files leniently and writes them back so that they read the same. CargarIni goes
 * through LeerFicheroRegular, then PrepararTextoIni, then AvisarLineasIni, then SimpleIni's
 * LoadData. PrepararTextoIni turns raw bytes into newline-ended UTF-8 lines and uses EsUTF8,
 * WindowsAUTF8 and CabeceraRota on each line. GuardarIni calls TextoDeIni first; that drops or
 * cleans, inside Ini itself, every name or value NombreIniValido or LimpiarValorIni rejects, and
 * only then serialises the text for EscribirFicheroAtomico.
 */
#include "engine/texto_ini.h"

#include <algorithm>
#include <list>

#include "engine/log.h"
#include "engine/texto_utf8.h"

namespace {

// Bytes from 0x80 up are never control bytes, so the bytes of multi-byte UTF-8 characters pass
// through untouched.
bool EsControl(unsigned char C) { return C < 0x20 || C == 0x7F; }

// A section header that SimpleIni would run on into the next lines.
bool CabeceraRota(std::string_view Linea) {
  // Only leading blanks and tabs are skipped: "  [Fase" is broken, while "[Fase]" and "x[" are
  // not.
  size_t i = 0;
  while (i < Linea.size() && (Linea[i] == ' ' || Linea[i] == '\t')) ++i;
  return i < Linea.size() && Linea[i] == '[' && Linea.find(']', i) == std::string_view::npos;
}

}  // namespace

std::string WindowsAUTF8(std::string_view Texto) {
  static const char16_t Altos[32] = {
      0x20AC, u'?', 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, u'?', 0x017D, u'?', u'?', 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, u'?', 0x017E, 0x0178};
  std::string Salida;
  // The extra quarter allows for high bytes, which grow to two or three bytes each.
  Salida.reserve(Texto.size() + Texto.size() / 4);
  for (const char C : Texto) {
    const auto B = static_cast<unsigned char>(C);
    // Bytes 0x80..0x9F index the 32-entry table at B - 0x80. Bytes 0xA0..0xFF become the code
    // point of the same value, so 0xE9 becomes U+00E9, written as C3 A9.
    AnadirUTF8(Salida, B < 0x80 ? B : B < 0xA0 ? Altos[B - 0x80] : B);
  }
  return Salida;
}

std::string PrepararTextoIni(std::string_view Datos, std::vector<std::string>* Avisos) {
  // The mark is dropped only at the very start of the data.
  if (Datos.substr(0, 3) == "\xEF\xBB\xBF") Datos.remove_prefix(3);
  std::string Salida;
  Salida.reserve(Datos.size() + 16);
  std::string Linea;
  int Numero = 0;
  // Each call counts one line, so warnings carry the file's own line numbers. A broken header
  // still ends in '\n', which keeps later lines numbered right. Decoding per line keeps UTF-8
  // lines and Windows lines that sit in the same file.
  auto Cerrar = [&] {
    ++Numero;
    std::replace(Linea.begin(), Linea.end(), '\0', ' ');
    if (CabeceraRota(Linea)) {
      if (Avisos) Avisos->push_back("line " + std::to_string(Numero) + ": section header without \"]\" skipped");
      Linea.clear();
    } else if (!EsUTF8(Linea)) {
      Linea = WindowsAUTF8(Linea);
    }
    Salida += Linea;
    Salida += '\n';
    Linea.clear();
  };
  // A line ends at LF, CR or CR LF; a last line without its end counts when not empty.
  for (size_t i = 0; i < Datos.size();) {
    const size_t Fin = Datos.find_first_of("\r\n", i);
    Linea.assign(Datos.substr(i, Fin == std::string_view::npos ? std::string_view::npos : Fin - i));
    Cerrar();
    if (Fin == std::string_view::npos) break;
    i = Fin + 1;
    if (Datos[Fin] == '\r' && i < Datos.size() && Datos[i] == '\n') ++i;
  }
  return Salida;
}

bool NombreIniValido(std::string_view Nombre) {
  // A name starting with ';' or '#' would be read back as a comment.
  if (Nombre.empty() || Nombre.front() == ';' || Nombre.front() == '#') return false;
  // A name opening with a byte-order mark would lose it when it came first in the file.
  if (Nombre.substr(0, 3) == "\xEF\xBB\xBF") return false;
  // '=' would split a key from its value, and brackets would look like a section header.
  for (unsigned char C : Nombre)
    if (EsControl(C) || C == '[' || C == ']' || C == '=') return false;
  return true;
}

// Each control byte becomes one blank, so the length never changes.
std::string LimpiarValorIni(std::string_view Valor) {
  std::string S(Valor);
  for (char& C : S)
    if (EsControl(static_cast<unsigned char>(C))) C = ' ';
  return S;
}

void AvisarLineasIni(const std::string& Ruta, const std::vector<std::string>& Avisos) {
  // A binary file can hold thousands of them: the first few tell the story.
  constexpr size_t AvisosEnLog = 10;
  for (size_t i = 0; i < Avisos.size() && i < AvisosEnLog; ++i) LogLine("WARNING in " + Ruta + " : " + Avisos[i]);
  if (Avisos.size() > AvisosEnLog)
    LogLine("WARNING in " + Ruta + " : " + std::to_string(Avisos.size() - AvisosEnLog) + " more broken lines skipped");
}

TResultadoFichero CargarIni(CSimpleIniA& Ini, const std::string& Ruta, size_t Limite,
                            std::vector<std::string>* Avisos) {
  // Reset comes first so that every failing return leaves Ini empty.
  Ini.Reset();
  std::string Datos;
  const TResultadoFichero R = LeerFicheroRegular(Ruta, Limite, Datos);
  if (R != TResultadoFichero::Correcto) return R;
  // A skipped line is never silent: the caller reports it, or the log does.
  std::vector<std::string> Propios;
  // Propios fills only when the caller gave no Avisos. Otherwise it stays empty and
  // AvisarLineasIni logs nothing.
  const std::string Texto = PrepararTextoIni(Datos, Avisos ? Avisos : &Propios);
  AvisarLineasIni(Ruta, Propios);
  if (Ini.LoadData(Texto) < 0) {
    Ini.Reset();
    return TResultadoFichero::Ilegible;
  }
  return TResultadoFichero::Correcto;
}

// Changes Ini itself: bad sections are deleted whole, bad keys are deleted, and values are
// replaced by their cleaned form.
bool TextoDeIni(CSimpleIniA& Ini, std::string& Texto) {
  CSimpleIniA::TNamesDepend Secciones;
  Ini.GetAllSections(Secciones);
  for (const auto& S : Secciones) {
    const std::string Seccion = S.pItem;
    // The unnamed section (keys before the first header) is written without a header.
    if (!Seccion.empty() && !NombreIniValido(Seccion)) {
      Ini.Delete(Seccion.c_str(), nullptr);
      continue;
    }
    CSimpleIniA::TNamesDepend Claves;
    Ini.GetAllKeys(Seccion.c_str(), Claves);
    for (const auto& K : Claves) {
      const std::string Clave = K.pItem;
      const char* Valor = Ini.GetValue(Seccion.c_str(), Clave.c_str(), "");
      if (!NombreIniValido(Clave)) {
        Ini.Delete(Seccion.c_str(), Clave.c_str());
      } else if (const std::string Limpio = LimpiarValorIni(Valor); Limpio != Valor) {
        Ini.SetValue(Seccion.c_str(), Clave.c_str(), Limpio.c_str());
      }
    }
  }
  // Emptied first so that the text holds only this Ini.
  Texto.clear();
  return Ini.Save(Texto) >= 0;
}

bool GuardarIni(CSimpleIniA& Ini, const std::string& Ruta, std::string* Motivo) {
  std::string Texto;
  // Serialising happens before the disk is touched, so a failure here leaves the file as it was.
  if (!TextoDeIni(Ini, Texto)) {
    if (Motivo) *Motivo = "cannot serialise " + Ruta;
    return false;
  }
  return EscribirFicheroAtomico(Ruta, Texto, Motivo);
}
