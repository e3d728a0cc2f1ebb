/*
 * Keeps a table of named graphics, each reached by its position, and fills it from an INI graphics
 * list. Names are compared after Normalizar upper-cases them. FNombresGraficos, FGraficos and
 * FBorrados grow together, and a deleted slot keeps its name in FBorrados, so loading that name
 * again reuses the index. ReservarGrafico finds or adds a slot and puts a fresh TVLMGrafico in it;
 * CargarGrafico and InsertarGrafico fill it and empty the slot through Vaciar on failure.
 * CargarGraficosFicheroIni clears the table, then for each section finds the file in the list's
 * folder, loads it and applies the section's frame, blend and alpha keys.
 */
#include "engine/lista_graficos.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <list>
#include <typeinfo>

#include "engine/log.h"
#include "engine/texto_ini.h"

namespace fs = std::filesystem;

namespace {

// A graphics list is a few kilobytes; anything past this is not one.
constexpr std::uintmax_t kMaxTamanoLista = 16u << 20;

// INI integers as the platform's reader takes them: decimal, or hexadecimal after "$"
// or "0x"; anything else (or a value beyond 32 bits) gives the default.
long LeerEntero(const CSimpleIniA& Ini, const char* Seccion, const char* Clave, long Defecto) {
  // A missing key gives the default, and blanks around the value are trimmed before it is parsed.
  const char* v = Ini.GetValue(Seccion, Clave, nullptr);
  if (!v) return Defecto;
  std::string s(v);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  s = s.substr(i);
  if (s.empty()) return Defecto;
  bool negativo = false;
  size_t p = 0;
  // The sign comes before any prefix: "-$10" gives -16, while "0x" alone has no digit left and
  // gives the default.
  if (s[p] == '-' || s[p] == '+') negativo = s[p++] == '-';
  int base = 10;
  if (p < s.size() && s[p] == '$') {
    base = 16;
    ++p;
  } else if (p + 1 < s.size() && s[p] == '0' && (s[p + 1] == 'x' || s[p + 1] == 'X')) {
    base = 16;
    p += 2;
  }
  // Requiring a digit here refuses what strtoll would otherwise accept, such as "- 5" or a second
  // sign in "--5".
  if (p >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[p]))) return Defecto;
  errno = 0;
  char* fin = nullptr;
  long long n = std::strtoll(s.c_str() + p, &fin, base);
  // An overflow (errno set) or trailing text such as "12px" gives the default.
  if (errno != 0 || *fin != '\0') return Defecto;
  if (negativo) n = -n;
  // The value must fit in 32 bits: "0xFFFFFFFF" is 4294967295 and gives the default.
  if (n < INT32_MIN || n > INT32_MAX) return Defecto;
  return static_cast<long>(n);
}

bool LeerBool(const CSimpleIniA& Ini, const char* Seccion, const char* Clave, bool Defecto) {
  // Any nonzero integer counts as true; a word such as "yes" is not an integer, so it gives the
  // default.
  return LeerEntero(Ini, Seccion, Clave, Defecto ? 1 : 0) != 0;
}

// Negative values become 0, so a bad frame or skip size cannot wrap to a huge unsigned one.
uint32_t NoNegativo(long v) { return v < 0 ? 0u : static_cast<uint32_t>(v); }

bool EsFichero(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The data files come from a case-insensitive file system: when the exact path is
// missing, each part of it is matched without regard to case.
std::string ResolverRuta(const std::string& Ruta) {
  // The exact path is tried first, so the directory scans run only when it is missing.
  if (EsFichero(Ruta)) return Ruta;
  fs::path p(Ruta);
  fs::path actual = p.has_root_path() ? p.root_path() : fs::path();
  // A part that exists is kept as it is; otherwise the folder built so far is scanned for an entry
  // with the same normalized name, and the first match in directory order wins. A part found
  // nowhere gives "".
  for (const auto& parte : p.relative_path()) {
    fs::path candidato = actual / parte;
    std::error_code ec;
    if (!fs::exists(candidato, ec)) {
      const std::string buscado = TVLMListaGraficos::Normalizar(parte.string());
      bool hallado = false;
      // While no part has been added to a relative path, the current directory is searched.
      const fs::path carpeta = actual.empty() ? fs::path(".") : actual;
      for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        if (TVLMListaGraficos::Normalizar(it->path().filename().string()) == buscado) {
          candidato = actual / it->path().filename();
          hallado = true;
          break;
        }
      }
      if (!hallado) return "";
    }
    actual = candidato;
  }
  // The result must be a regular file, so a folder whose name matches is refused.
  return EsFichero(actual) ? actual.string() : "";
}

}  // namespace

TVLMListaGraficos::TVLMListaGraficos(TSDLPantalla* _SDLPantalla, TOnError _OnError, void* _Datos)
    : FSDLPantalla(_SDLPantalla), OnError(_OnError), FDatos(_Datos) {}

TVLMListaGraficos::~TVLMListaGraficos() { BorrarGraficos(); }

// Upper-cases ASCII a-z and the two-byte UTF-8 forms of Latin-1 lower-case letters, leaving every
// other byte alone, so "café" becomes "CAFÉ". The ++i steps over the second byte so that it is
// never read as a lead byte.
std::string TVLMListaGraficos::Normalizar(const std::string& Id) {
  std::string r = Id;
  for (size_t i = 0; i < r.size(); ++i) {
    const auto c = static_cast<unsigned char>(r[i]);
    if (c >= 'a' && c <= 'z') {
      r[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      // Latin-1 lower-case letters à..þ (except ÷) are U+00E0..U+00FE: C3 A0..C3 BE.
      const auto d = static_cast<unsigned char>(r[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = static_cast<char>(d - 0x20);
      ++i;
    }
  }
  return r;
}

void TVLMListaGraficos::ReportarError(const std::string& Texto) {
  LogLine(Texto);
  // The callback, when one was given, receives the context pointer passed to the constructor, the
  // value 3 and the text.
  if (OnError) OnError(FDatos, 3, Texto);
}

int32_t TVLMListaGraficos::Buscar(const std::string& Normalizado) const {
  // A deleted graphic keeps its position: loading the same name again reuses it.
  for (size_t i = 0; i < FNombresGraficos.size(); ++i)
    if (FNombresGraficos[i] == Normalizado) return static_cast<int32_t>(i);
  // FBorrados[i] holds the name of a graphic deleted at i and is empty otherwise; live names are
  // searched first.
  for (size_t i = 0; i < FBorrados.size(); ++i)
    if (FBorrados[i] == Normalizado) return static_cast<int32_t>(i);
  return -1;
}

int32_t TVLMListaGraficos::ReservarGrafico(const std::string& Id,
                                           std::unique_ptr<TVLMGrafico>& Anterior) {
  const std::string nombre = Normalizar(Id);
  // A name that normalizes to empty gets no slot; the callers treat -1 as nothing to do.
  if (nombre.empty()) return -1;
  try {
    int32_t pos = Buscar(nombre);
    if (pos < 0) {
      // The three vectors grow together, so the new position is valid in each of them.
      FNombresGraficos.push_back(nombre);
      FBorrados.emplace_back();
      FGraficos.resize(FNombresGraficos.size());
      pos = static_cast<int32_t>(FNombresGraficos.size()) - 1;
    } else if (static_cast<size_t>(pos) < FGraficos.size()) {
      // The old graphic is moved out to the caller instead of being destroyed here, and the name
      // is set again, which also revives a slot found through FBorrados.
      Anterior = std::move(FGraficos[static_cast<size_t>(pos)]);
      FNombresGraficos[static_cast<size_t>(pos)] = nombre;
      FBorrados[static_cast<size_t>(pos)].clear();
    }
    if (static_cast<size_t>(pos) >= FGraficos.size()) {
      ReportarError("Imge Index Out Of Range");
      return -1;
    }
    // make_unique can throw; that is caught below and reported as -1.
    FGraficos[static_cast<size_t>(pos)] = std::make_unique<TVLMGrafico>(FSDLPantalla);
    return pos;
  } catch (const std::exception& e) {
    VLMLog().LogLine("ERROR " + NombreClase(e) + " : " + e.what());
    ReportarError("Error Creating Graphic");
    return -1;
  }
}

void TVLMListaGraficos::Vaciar(int32_t Pos) {
  const auto p = static_cast<size_t>(Pos);
  FGraficos[p].reset();
  // The name moves into FBorrados, so Buscar still finds this index for it but Get by name no
  // longer does.
  if (!FNombresGraficos[p].empty()) FBorrados[p] = FNombresGraficos[p];
  FNombresGraficos[p].clear();
}

bool TVLMListaGraficos::CargarGrafico(const std::string& Id, const std::string& sArchivo,
                                      bool Transparent) {
  std::unique_ptr<TVLMGrafico> anterior;
  const int32_t pos = ReservarGrafico(Id, anterior);
  // The replaced graphic is destroyed before the new file is loaded.
  anterior.reset();
  // A name or slot that cannot be used still returns true; only a failed load returns false.
  if (pos < 0) return true;
  try {
    if (!FGraficos[static_cast<size_t>(pos)]->CargarSurface(sArchivo, Transparent)) {
      Vaciar(pos);
      ReportarError("Can not Load Graphic File: " + sArchivo);
      return false;
    }
  } catch (const std::exception& e) {
    VLMLog().LogLine("ERROR " + NombreClase(e) + " : " + e.what());
    ReportarError("Error Loading Graphic File: " + sArchivo);
  }
  return true;
}

bool TVLMListaGraficos::InsertarGrafico(const std::string& Id, const TVLMGrafico* _Grafico) {
  // _Grafico may be the graphic now stored under Id: it stays alive until copied.
  std::unique_ptr<TVLMGrafico> anterior;
  const int32_t pos = ReservarGrafico(Id, anterior);
  if (pos < 0) return true;
  try {
    // On failure the slot is emptied and its name kept in FBorrados, so the index is not lost.
    if (!FGraficos[static_cast<size_t>(pos)]->CopiarGrafico(_Grafico)) {
      Vaciar(pos);
      ReportarError("Can not make Graphic : " + Id);
      return false;
    }
  } catch (const std::exception& e) {
    VLMLog().LogLine("ERROR " + NombreClase(e) + " : " + e.what());
    ReportarError("Error making Graphic : " + Id);
  }
  return true;
}

TVLMGrafico* TVLMListaGraficos::Get(int16_t Indice) const {
  // An index out of range, or one whose slot was emptied, gives null.
  if (Indice < 0 || static_cast<size_t>(Indice) >= FGraficos.size()) return nullptr;
  return FGraficos[static_cast<size_t>(Indice)].get();
}

TVLMGrafico* TVLMListaGraficos::Get(const std::string& Id) const {
  const std::string nombre = Normalizar(Id);
  if (nombre.empty()) return nullptr;
  // Only live names match; names kept in FBorrados are not found here.
  for (size_t i = 0; i < FNombresGraficos.size(); ++i)
    if (FNombresGraficos[i] == nombre) return FGraficos[i].get();
  return nullptr;
}

bool TVLMListaGraficos::ExisteGrafico(int16_t Indice) const { return Get(Indice) != nullptr; }
bool TVLMListaGraficos::ExisteGrafico(const std::string& Id) const { return Get(Id) != nullptr; }

void TVLMListaGraficos::BorrarGrafico(int16_t Indice) {
  if (Indice < 0 || static_cast<size_t>(Indice) >= FGraficos.size()) return;
  Vaciar(Indice);
}

void TVLMListaGraficos::BorrarGrafico(const std::string& Id) {
  const std::string nombre = Normalizar(Id);
  if (nombre.empty()) return;
  // Every slot holding that name is emptied.
  for (size_t i = 0; i < FNombresGraficos.size(); ++i)
    if (FNombresGraficos[i] == nombre) Vaciar(static_cast<int32_t>(i));
}

void TVLMListaGraficos::BorrarGraficos() {
  // FBorrados is cleared too, so old indices are forgotten and names loaded afterwards are
  // numbered again from 0.
  FGraficos.clear();
  FNombresGraficos.clear();
  FBorrados.clear();
}

bool TVLMListaGraficos::CargarGraficosFicheroIni(const std::string& FicheroIni,
                                                 const std::string& RutaFicheros) {
  BorrarGraficos();
  std::string carpeta = RutaFicheros;
  // A blank RutaFicheros means the list's own folder: "gfx/list.ini" gives "gfx/", and a bare file
  // name gives "./". A folder that is given gets a trailing slash unless it already ends in one.
  const auto primero = carpeta.find_first_not_of(" \t\r\n");
  if (primero == std::string::npos) {
    const fs::path padre = fs::path(FicheroIni).parent_path();
    carpeta = padre.empty() ? std::string("./") : padre.string() + "/";
  } else if (carpeta.back() != '/' && carpeta.back() != '\\') {
    carpeta += '/';
  }

  CSimpleIniA ini;
  ini.SetUnicode(true);
  ini.SetMultiKey(false);
  // A list that cannot be read is an empty list (the platform's INI reader behaves so).
  const TResultadoFichero leido = CargarIni(ini, FicheroIni, kMaxTamanoLista);
  // A missing file gives an empty list; any other read failure is logged and still returns true,
  // with an empty table.
  if (leido != TResultadoFichero::Correcto && leido != TResultadoFichero::NoExiste) {
    LogLine("Graphics list could not be read: " + FicheroIni + " " + TextoResultado(leido));
    return true;
  }

  bool correcto = true;
  std::string ruta;
  try {
    CSimpleIniA::TNamesDepend secciones;
    ini.GetAllSections(secciones);
    // Sections are put back in file order, so indices follow the order of the list.
    secciones.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& entrada : secciones) {
      const std::string seccion = entrada.pItem;
      if (seccion.empty()) continue;  // keys before the first section belong to no graphic
      // The Fichero key defaults to the section name itself.
      std::string fichero = ini.GetValue(seccion.c_str(), "Fichero", seccion.c_str());
      if (fichero.empty()) continue;
      ruta = carpeta + fichero;
      // The list names files inside its own folder, never a path out of it.
      if (!NombreFicheroSimple(fichero)) {
        ReportarError("Not a plain file name in " + FicheroIni + ": " + fichero);
        correcto = false;
        continue;
      }
      // The joined path is resolved with matching that ignores case, part by part; an empty result
      // means no such regular file.
      const std::string real = ResolverRuta(ruta);
      if (real.empty()) {
        ReportarError("File not exist: " + ruta);
        correcto = false;
        continue;
      }
      const char* s = seccion.c_str();
      // CargarGrafico has already reported a failed load, so the section's other keys are just
      // skipped.
      if (!CargarGrafico(seccion, real, LeerBool(ini, s, "Transparent", true))) continue;
      TVLMGrafico* g = Get(seccion);
      if (!g || !g->Surface()) continue;
      const long anchoImagen = g->Surface()->w, altoImagen = g->Surface()->h;

      // SeparadorSprite overrides SkipWidth and SkipHeight with a 1-pixel gap.
      if (LeerBool(ini, s, "SeparadorSprite", false)) {
        g->SetSkipWidth(1);
        g->SetSkipHeight(1);
      } else {
        g->SetSkipWidth(NoNegativo(LeerEntero(ini, s, "SkipWidth", 0)));
        g->SetSkipHeight(NoNegativo(LeerEntero(ini, s, "SkipHeight", 0)));
      }
      const long skipW = g->SkipWidth(), skipH = g->SkipHeight();
      const long framesH = LeerEntero(ini, s, "FramesH", 0);
      // FramesH derives the frame width from the count: an image 320 wide with 4 frames and a skip
      // of 1 gives 320 / 4 - 1 = 79. Otherwise PatternWidth is used, defaulting to the full width
      // less the skip.
      g->SetPatternWidth(NoNegativo(framesH >= 1 ? anchoImagen / framesH - skipW
                                                 : LeerEntero(ini, s, "PatternWidth",
                                                              anchoImagen - skipW)));
      const long framesV = LeerEntero(ini, s, "FramesV", 0);
      g->SetPatternHeight(NoNegativo(framesV >= 1 ? altoImagen / framesV - skipH
                                                  : LeerEntero(ini, s, "PatternHeight",
                                                               altoImagen - skipH)));
      // TipoDraw 1 to 3 picks a blend mode; any other value keeps the graphic's current one.
      switch (LeerEntero(ini, s, "TipoDraw", 0)) {
        case 1: g->SetBlendMode(VLMbmBlend); break;
        case 2: g->SetBlendMode(VLMbmAdd); break;
        case 3: g->SetBlendMode(VLMbmSub); break;
        default: break;
      }
      // Clamped to 0..255, so 300 gives 255 and -5 gives 0.
      const long alpha = std::clamp<long>(LeerEntero(ini, s, "Alpha", 255), 0, 255);
      g->SetAlpha(static_cast<uint8_t>(alpha));
      // An alpha below 255 on a graphic still in VLMbmDraw switches it to VLMbmBlend.
      if (alpha < 255 && g->BlendMode() == VLMbmDraw) g->SetBlendMode(VLMbmBlend);
    }
    // The list file is not written back: loading never
    // rewrites game data, which may sit in a read-only folder or be covered by a digest.
  } catch (const std::exception& e) {
    // An exception stops the rest of the list; ruta names the last file tried, and the graphics
    // already loaded stay in the table.
    VLMLog().LogError(NombreClase(e), e.what(), "Error Loading Graphics List: " + ruta);
    ReportarError("Error Loading Graphics List: " + ruta);
    return false;
  }
  // False when any section was refused for its file name or a missing file; a failed image load
  // does not change it.
  return correcto;
}
