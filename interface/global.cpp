#include "interface/global.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cwctype>
#include <locale.h>

#include "web/md5.h"

namespace {

// Digest of the reserved chat name; the name itself is kept out of the program.
constexpr const char* DigestoReservado = "325c3a6ddcc2784f6c18e8066700c00e";

struct TNombreTecla {
  uint16_t Codigo;
  const char* Nombre;
};

// Keys whose display name is not the character of their code.
constexpr TNombreTecla NombresTeclas[] = {
    {8, "back space"},    {9, "tab"},            {12, "clear"},         {13, "enter"},
    {16, "shift"},        {17, "control"},       {18, "alt"},           {19, "pause"},
    {20, "caps lock"},    {27, "esc"},           {32, "space"},         {33, "page up"},
    {34, "page down"},    {35, "end"},           {36, "home"},          {37, "left"},
    {38, "up"},           {39, "right"},         {40, "down"},          {41, "select"},
    {43, "execute"},      {44, "print screen"},
    {45, "insert"},       {46, "delete"},        {47, "help"},          {91, "left super"},
    {92, "right super"},  {93, "menu"},          {95, "sleep"},         {96, "num 0"},         {97, "num 1"},
    {98, "num 2"},        {99, "num 3"},         {100, "num 4"},        {101, "num 5"},
    {102, "num 6"},       {103, "num 7"},        {104, "num 8"},        {105, "num 9"},
    {106, "num *"},       {107, "num +"},        {108, "num ,"},        {109, "num -"},
    {110, "num ."},       {111, "num /"},        {144, "num lock"},     {145, "scroll lock"},
    {160, "left shift"},  {161, "right shift"},  {162, "left control"}, {163, "right control"},
    {164, "left alt"},    {165, "right alt"},    {173, "mute"},         {174, "volume down"},
    {175, "volume up"},   {176, "next track"},   {177, "previous track"}, {178, "stop"},
    {179, "play"},        {166, "browser back"}, {167, "browser forward"}, {168, "browser refresh"},
    {169, "browser stop"}, {170, "browser search"}, {171, "browser favorites"}, {172, "browser home"},
    {180, "mail"},        {181, "media"},        {182, "app 1"},        {183, "app 2"},        {186, ";"},            {187, "="},            {188, ","},
    {189, "-"},           {190, "."},            {191, "/"},            {192, "`"},
    {219, "["},           {220, "\\"},           {221, "]"},            {222, "'"},
    {226, "<"},
};

locale_t LocaleUTF8() {
  static locale_t Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return Locale;
}

// Decodes the UTF-8 character at Pos; a stray byte decodes as itself with length 1.
char32_t Decodificar(const std::string& Texto, size_t Pos, size_t& Largo) {
  Largo = SiguienteCaracter(Texto, Pos) - Pos;
  const auto B0 = static_cast<unsigned char>(Texto[Pos]);
  if (Largo == 1) return B0;
  char32_t Codigo = B0 & (0xFF >> (Largo + 1));
  for (size_t k = 1; k < Largo; ++k) Codigo = (Codigo << 6) | (static_cast<unsigned char>(Texto[Pos + k]) & 0x3F);
  return Codigo;
}

void Codificar(char32_t C, std::string& Salida) {
  if (C < 0x80) {
    Salida += static_cast<char>(C);
  } else if (C < 0x800) {
    Salida += static_cast<char>(0xC0 | (C >> 6));
    Salida += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Salida += static_cast<char>(0xE0 | (C >> 12));
    Salida += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Salida += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Salida += static_cast<char>(0xF0 | (C >> 18));
    Salida += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Salida += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Salida += static_cast<char>(0x80 | (C & 0x3F));
  }
}

template <typename Conversion>
std::string Convertir(const std::string& Texto, Conversion Convertir) {
  std::string Salida;
  Salida.reserve(Texto.size());
  for (size_t Pos = 0; Pos < Texto.size();) {
    size_t Largo;
    const char32_t C = Decodificar(Texto, Pos, Largo);
    if (Largo == 1 && C >= 0x80)
      Salida += Texto[Pos];  // a stray byte stays as it was
    else
      Codificar(Convertir(C), Salida);
    Pos += Largo;
  }
  return Salida;
}

}  // namespace

size_t SiguienteCaracter(const std::string& Texto, size_t Pos) {
  if (Pos >= Texto.size()) return Texto.size();
  const auto B0 = static_cast<unsigned char>(Texto[Pos]);
  size_t Largo = B0 < 0x80 ? 1 : B0 >= 0xC2 && B0 <= 0xDF ? 2 : B0 >= 0xE0 && B0 <= 0xEF ? 3 : B0 >= 0xF0 && B0 <= 0xF4 ? 4 : 0;
  if (Largo == 0 || Pos + Largo > Texto.size()) return Pos + 1;
  for (size_t k = 1; k < Largo; ++k)
    if ((static_cast<unsigned char>(Texto[Pos + k]) & 0xC0) != 0x80) return Pos + 1;
  return Pos + Largo;
}

std::string CaracterUTF8(char32_t Codigo) {
  std::string Salida;
  Codificar(Codigo, Salida);
  return Salida;
}

size_t LargoCaracteres(const std::string& Texto) {
  size_t N = 0;
  for (size_t Pos = 0; Pos < Texto.size(); Pos = SiguienteCaracter(Texto, Pos)) ++N;
  return N;
}

std::string Minusculas(const std::string& Texto) {
  const locale_t L = LocaleUTF8();
  return Convertir(Texto, [L](char32_t C) -> char32_t {
    if (C < 0x80 || !L) return C >= 'A' && C <= 'Z' ? C + 32 : C;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(C), L));
  });
}

std::string Mayusculas(const std::string& Texto) {
  const locale_t L = LocaleUTF8();
  return Convertir(Texto, [L](char32_t C) -> char32_t {
    if (C < 0x80 || !L) return C >= 'a' && C <= 'z' ? C - 32 : C;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(C), L));
  });
}

std::string NombreTecla(uint16_t Tecla) {
  if (Tecla >= 112 && Tecla <= 135) return "f" + std::to_string(Tecla - 111);
  for (const TNombreTecla& N : NombresTeclas)
    if (N.Codigo == Tecla) return N.Nombre;
  if (Tecla == 0) return {};
  if (Tecla > 32 && Tecla < 127) return std::string(1, static_cast<char>(Tecla));
  // Codes without a printable character of their own.
  return "#" + std::to_string(Tecla);
}

std::string CentrarTexto(const std::string& Texto, int N) {
  if (N <= 0) return {};
  const auto L = static_cast<int>(LargoCaracteres(Texto));
  if (L > N) {
    const int Inicio = std::max(1, static_cast<int>(std::nearbyint((L - N) / 2.0)));
    size_t Desde = 0;
    for (int i = 1; i < Inicio; ++i) Desde = SiguienteCaracter(Texto, Desde);
    size_t Hasta = Desde;
    for (int i = 0; i < N; ++i) Hasta = SiguienteCaracter(Texto, Hasta);
    return Texto.substr(Desde, Hasta - Desde);
  }
  const int Izquierda = static_cast<int>(std::nearbyint((N - L) / 2.0));
  return std::string(Izquierda, ' ') + Texto + std::string(N - L - Izquierda, ' ');
}

double DistanciaPuntos(double X1, double Y1, double X2, double Y2) {
  const double DX = X2 - X1;
  const double DY = Y2 - Y1;
  return std::sqrt(DX * DX + DY * DY);
}

bool EsNombreReservado(const std::string& Texto) {
  return MD5Texto(Texto) == DigestoReservado;
}
