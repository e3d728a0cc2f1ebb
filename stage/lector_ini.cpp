/*
 * Wraps a CSimpleIniA with size and content checks and typed getters that fall back to the
 * caller's default. Cargar reads the file whole and hands it to CargarTexto. CargarTexto clears
 * the previous contents, refuses text that is oversized or holds NUL bytes, parses a prepared copy
 * and keeps the raw text in FDatos. Every getter asks the parser with a null default, so a missing
 * key is told apart from an empty value. LineaDe rescans FDatos instead of asking the parser.
 */
#include "stage/lector_ini.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <climits>
#include <list>

#include "stage/fecha.h"
#include "engine/texto_ini.h"

namespace {

// Each byte goes through unsigned char, because std::tolower on a negative char value is
// undefined.
std::string Minusculas(std::string T) {
  std::transform(T.begin(), T.end(), T.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return T;
}

}  // namespace

// UTF-8 data, one value per key and no multi-line values.
TLectorIni::TLectorIni() : FIni(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false) {}

TResultadoLectura TLectorIni::Cargar(const std::string& Ruta, size_t LimiteBytes) {
  // Cleared before reading, so a file that cannot be read leaves an empty reader rather than the
  // previous file's values.
  FIni.Reset();
  FDatos.clear();
  FAvisos.clear();
  std::string Datos;
  TResultadoLectura R = LeerFicheroEntero(Ruta, LimiteBytes, Datos);
  if (R != TResultadoLectura::Correcto) return R;
  R = CargarTexto(Datos);
  AvisarLineasIni(Ruta, FAvisos);
  return R;
}

TResultadoLectura TLectorIni::CargarTexto(const std::string& Datos) {
  FIni.Reset();
  FDatos.clear();
  FAvisos.clear();
  if (Datos.size() > LimiteFicheroIni) return TResultadoLectura::Enorme;
  // A settings file never holds NUL bytes: such a file is binary or damaged.
  if (Datos.find('\0') != std::string::npos) return TResultadoLectura::Ilegible;
  // A broken section header would swallow the keys after it; stray bytes are read per line.
  if (FIni.LoadData(PrepararTextoIni(Datos, &FAvisos)) < 0) return TResultadoLectura::Ilegible;
  FDatos = Datos;
  return TResultadoLectura::Correcto;
}

std::string TLectorIni::LeerTexto(const std::string& Seccion, const std::string& Clave,
                                  const std::string& PorDefecto) const {
  const char* V = FIni.GetValue(Seccion.c_str(), Clave.c_str(), nullptr);
  return V ? std::string(V) : PorDefecto;
}

long TLectorIni::LeerEntero(const std::string& Seccion, const std::string& Clave, long PorDefecto) const {
  const char* V = FIni.GetValue(Seccion.c_str(), Clave.c_str(), nullptr);
  long long N = 0;
  // Text such as "3000000000" or "12x" gives the default.
  if (!V || !::LeerEntero(V, N) || N < INT32_MIN || N > INT32_MAX) return PorDefecto;
  return static_cast<long>(N);
}

double TLectorIni::LeerReal(const std::string& Seccion, const std::string& Clave, double PorDefecto) const {
  const char* V = FIni.GetValue(Seccion.c_str(), Clave.c_str(), nullptr);
  if (!V) return PorDefecto;
  std::string T = Recortar(V);
  double R = 0;
  // The text is trimmed first. It must be consumed whole and be finite, so "1.5 m" or "inf" give
  // the default.
  auto [Fin, Error] = std::from_chars(T.data(), T.data() + T.size(), R);
  if (T.empty() || Error != std::errc() || Fin != T.data() + T.size() || !std::isfinite(R)) return PorDefecto;
  return R;
}

bool TLectorIni::LeerBool(const std::string& Seccion, const std::string& Clave, bool PorDefecto) const {
  const char* V = FIni.GetValue(Seccion.c_str(), Clave.c_str(), nullptr);
  if (!V) return PorDefecto;
  // Case is ignored for the words: "TRUE" is true, "2" is true, "0" is false and "yes" gives the
  // default.
  std::string T = Minusculas(Recortar(V));
  if (T == "true") return true;
  if (T == "false") return false;
  long long N = 0;
  if (!::LeerEntero(T, N)) return PorDefecto;
  return N != 0;
}

double TLectorIni::LeerFecha(const std::string& Seccion, const std::string& Clave) const {
  const char* V = FIni.GetValue(Seccion.c_str(), Clave.c_str(), nullptr);
  if (V) {
    if (auto F = InterpretarFecha(V)) return *F;
  }
  return Hoy();
}

bool TLectorIni::ExisteSeccion(const std::string& Seccion) const {
  return FIni.GetSection(Seccion.c_str()) != nullptr;
}

std::vector<std::string> TLectorIni::Secciones() const {
  CSimpleIniA::TNamesDepend Nombres;
  FIni.GetAllSections(Nombres);
  // Sorted by load order to follow the file. The unnamed section, which holds keys that come
  // before any header, is left out.
  Nombres.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> R;
  for (const auto& N : Nombres)
    if (N.pItem && *N.pItem) R.emplace_back(N.pItem);
  return R;
}

int TLectorIni::LineaDe(const std::string& Seccion, const std::string& Clave) const {
  std::vector<std::string> Lineas = PartirLineas(FDatos);
  std::string Sec = Minusculas(Seccion), Cla = Minusculas(Clave);
  bool Dentro = false;
  for (size_t i = 0; i < Lineas.size(); ++i) {
    std::string L = Recortar(Lineas[i]);
    if (!L.empty() && L.front() == '[') {
      size_t Fin = L.find(']');
      Dentro = Fin != std::string::npos && Minusculas(Recortar(L.substr(1, Fin - 1))) == Sec;
      if (Dentro && Cla.empty()) return static_cast<int>(i + 1);
      continue;
    }
    size_t Igual = L.find('=');
    if (Dentro && Igual != std::string::npos && Minusculas(Recortar(L.substr(0, Igual))) == Cla)
      return static_cast<int>(i + 1);
  }
  return 0;
}
