/*
 * Two small lookups. NombreTecla turns a virtual-key code into its display name through, in order,
 * the function-key range, a table of named keys and a printable-character fallback.
 * EsNombreReservado compares the MD5 digest of a text with one stored digest.
 */
#include "interface/global.h"

#include "engine/md5.h"

namespace {

// Digest of the reserved chat name; the name itself is kept out of the program.
constexpr const char* DigestoReservado = "325c3a6ddcc2784f6c18e8066700c00e";

// One row of the key-name table: a key code and the name shown for it.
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

}  // namespace

// Order matters. The range 112..135 comes first (112 gives "f1", 135 gives "f24"), then the table,
// so listed codes such as 32 ("space") or 186 (";") never reach the character rule.
std::string NombreTecla(uint16_t Tecla) {
  if (Tecla >= 112 && Tecla <= 135) return "f" + std::to_string(Tecla - 111);
  for (const TNombreTecla& N : NombresTeclas)
    if (N.Codigo == Tecla) return N.Nombre;
  // Checked before the fallback, which would otherwise give "#0".
  if (Tecla == 0) return {};
  // Codes 33..126 show as their ASCII character, for example 65 gives "A"; other codes such as 200
  // give "#200".
  if (Tecla > 32 && Tecla < 127) return std::string(1, static_cast<char>(Tecla));
  // Codes without a printable character of their own.
  return "#" + std::to_string(Tecla);
}

// The text is hashed exactly as given, so any difference in case or spacing gives a different
// digest and no match.
bool EsNombreReservado(const std::string& Texto) {
  return MD5Texto(Texto) == DigestoReservado;
}
