/*
 * Builds a windowless game environment and loads stages through it. The constructor creates an
 * off-screen 640 x 480 surface with graphics lists and a sprite engine on it, and wires them into
 * FContexto. Cargar then passes FContexto to each TMapa it builds.
 */
#include "tools/stage/entorno_fase.h"

#include <filesystem>

#include "interface/lenguaje.h"

// Unknown keys come back unchanged, and a known key's line breaks become spaces so its text fits
// on one line.
std::string TextoDeClave(const std::string& Clave) {
  for (const auto& T : TLenguaje::TextosPorDefecto()) {
    if (Clave != T.Clave) continue;
    std::string Texto = TLenguaje::LngATexto(T.Defecto);
    for (char& C : Texto)
      if (C == '\r' || C == '\n') C = ' ';
    return Texto;
  }
  return Clave;
}

TEntornoFase::TEntornoFase(const std::string& CarpetaPrograma) {
  // Error notices from the frame are discarded.
  FFrame.EstablecerAvisoError([](const std::string&) {});
  FCorrecto = FFrame.CrearEnSuperficie(640, 480);
  TSDLPantalla* P = FFrame.SDLPantalla();
  FGraficosFase = std::make_unique<TVLMListaGraficos>(P);
  FGraficosEnemigos = std::make_unique<TVLMListaGraficos>(P);
  FMotor = std::make_unique<TVLMSpriteEngine>(P, 640, 480);
  FContexto.MotorSprites = FMotor.get();
  FContexto.GraficosFase = FGraficosFase.get();
  FContexto.GraficosEnemigos = FGraficosEnemigos.get();
  FContexto.InfoEnemigos = &FInfoEnemigos;
  FContexto.InfoBosses = &FInfoBosses;
  FContexto.CarpetaPrograma = CarpetaPrograma;
  FContexto.Texto = TextoDeClave;
  // Messages collect here, and Cargar clears them at the start of each load.
  FContexto.Mensaje = [this](const std::string& Clave, const std::string& Texto) {
    Mensajes.push_back(Clave + ": " + Texto);
  };
}

TEntornoFase::~TEntornoFase() {
  // The sprite engine is released before the graphics lists. All three go before FFrame, the first
  // member, which is destroyed last.
  FMotor.reset();
  FGraficosFase.reset();
  FGraficosEnemigos.reset();
}

std::unique_ptr<TMapa> TEntornoFase::Cargar(const std::string& CarpetaFase) {
  namespace fs = std::filesystem;
  Mensajes.clear();
  fs::path Ruta = fs::absolute(fs::path(CarpetaFase)).lexically_normal();
  // A trailing slash leaves an empty file name. Example: "fases/A1/" gives CarpetaMapas
  // ".../fases" and the stage name "A1".
  if (Ruta.filename().empty()) Ruta = Ruta.parent_path();
  FContexto.CarpetaMapas = Ruta.parent_path().string();
  auto Mapa = std::make_unique<TMapa>(FContexto, Ruta.filename().string());
  // Events are read only for a map that loaded correctly.
  if (Mapa->MapaCorrecto) Mapa->LeerEnemigos();
  return Mapa;
}
