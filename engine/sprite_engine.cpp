#include "engine/sprite_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

// Counts a running pass; the outermost one, when it ends, tidies what hooks asked for
// meanwhile (positions emptied by QuitarSprite, a Dead pass called from a hook).
class TVLMSpriteEngine::TPasada {
 public:
  explicit TPasada(TVLMSpriteEngine& E) : FE(E) { ++FE.FPasadas; }
  ~TPasada() {
    if (--FE.FPasadas == 0) FE.TerminarPasada();
  }

 private:
  TVLMSpriteEngine& FE;
};

TVLMSpriteEngine::TVLMSpriteEngine(TSDLPantalla* _SDLPantalla, int32_t ancho, int32_t alto,
                                   TOnError _OnError, void* _Datos)
    : FWidth(static_cast<int16_t>(ancho)), FHeight(static_cast<int16_t>(alto)),
      FSDLPantalla(_SDLPantalla), OnError(_OnError), FDatos(_Datos) {
  AplicarTamanoLogico();
  CalcularVisible();
}

TVLMSpriteEngine::~TVLMSpriteEngine() { LiberarSprites(); }

void TVLMSpriteEngine::ReportarError(const std::string& Texto) {
  // The main form installs no callback: the log is where these reports can be read.
  LogLine(Texto);
  if (OnError) OnError(FDatos, 9, Texto);
}

void TVLMSpriteEngine::AplicarTamanoLogico() {
  if (FSDLPantalla && FSDLPantalla->Renderer)
    SDL_RenderSetLogicalSize(FSDLPantalla->Renderer, FWidth, FHeight);
}

void TVLMSpriteEngine::CalcularVisible() {
  const double hw = FWidth / 2.0, hh = FHeight / 2.0;
  const double dx = FX - hw, dy = FY - hh;
  FXVisible = hw + dx * FCoseno - dy * FSeno;
  FYVisible = hh + dx * FSeno + dy * FCoseno;
}

void TVLMSpriteEngine::SetX(double Value) {
  FX = Value;
  CalcularVisible();
}

void TVLMSpriteEngine::SetY(double Value) {
  FY = Value;
  CalcularVisible();
}

void TVLMSpriteEngine::SetAngle(double Value) {
  if (!std::isfinite(Value)) Value = 0;
  Value = std::fmod(Value, 360.0);
  if (Value < 0) Value += 360.0;
  if (Value >= 360.0) Value = 0;
  FAngle = Value;
  const double a = Value * M_PI / 180.0;
  FCoseno = std::cos(a);
  FSeno = std::sin(a);
  CalcularVisible();
}

void TVLMSpriteEngine::SetWidth(int32_t Value) {
  FWidth = static_cast<int16_t>(Value);
  AplicarTamanoLogico();
}

void TVLMSpriteEngine::SetHeight(int32_t Value) {
  FHeight = static_cast<int16_t>(Value);
  AplicarTamanoLogico();
}

TVLMSprite* TVLMSpriteEngine::Sprite(int32_t Indice) const {
  if (Indice < 0 || static_cast<size_t>(Indice) >= FListaSprites.size()) return nullptr;
  return FListaSprites[static_cast<size_t>(Indice)].get();
}

TVLMSprite* TVLMSpriteEngine::AnyadirSprite(std::unique_ptr<TVLMSprite> Sprite) {
  if (!Sprite) return nullptr;
  ReordenarZ = true;
  Sprite->SpriteEngine = this;
  if (Sprite->Deaded()) FHayMuertos = true;
  TVLMSprite* s = Sprite.get();
  FListaSprites.push_back(std::move(Sprite));
  return s;
}

std::unique_ptr<TVLMSprite> TVLMSpriteEngine::QuitarSprite(TVLMSprite* Sprite) {
  if (!Sprite) return nullptr;
  auto it = std::find_if(FListaSprites.begin(), FListaSprites.end(),
                         [Sprite](const auto& p) { return p.get() == Sprite; });
  if (it == FListaSprites.end()) return nullptr;
  std::unique_ptr<TVLMSprite> r = std::move(*it);
  // A pass walks positions: removing one now would shift the sprites it has yet to meet.
  if (FPasadas > 0 || FEnDead)
    FHayHuecos = true;
  else
    FListaSprites.erase(it);
  return r;
}

void TVLMSpriteEngine::Compactar() {
  FHayHuecos = false;
  FListaSprites.erase(std::remove(FListaSprites.begin(), FListaSprites.end(), nullptr),
                      FListaSprites.end());
}

void TVLMSpriteEngine::TerminarPasada() {
  if (FHayHuecos && !FEnDead) Compactar();
  if (FDeadPendiente) {
    FDeadPendiente = false;
    Dead();
  }
}

void TVLMSpriteEngine::Move(int32_t LagCount) {
  TPasada pasada(*this);
  const size_t n = FListaSprites.size();
  for (size_t i = 0; i < n; ++i) {
    TVLMSprite* s = i < FListaSprites.size() ? FListaSprites[i].get() : nullptr;
    if (!s) {
      ReportarError("Can not move sprite index " + std::to_string(i));
      continue;
    }
    s->MoverSprite(LagCount);
  }
}

void TVLMSpriteEngine::NoMove() {
  TPasada pasada(*this);
  const size_t n = FListaSprites.size();
  for (size_t i = 0; i < n; ++i) {
    TVLMSprite* s = i < FListaSprites.size() ? FListaSprites[i].get() : nullptr;
    if (!s) {
      ReportarError("Can not nomove sprite index " + std::to_string(i));
      continue;
    }
    // Nothing moves, but a sprite made since the last pass (a stage just loaded) still
    // shows where it stands, not at the corner.
    s->ColocarVisible();
  }
}

void TVLMSpriteEngine::Draw() {
  TPasada pasada(*this);
  if (ReordenarZ) OrdenarZ();
  if (!Dibujar) return;
  const size_t n = FListaSprites.size();
  for (size_t i = 0; i < n; ++i) {
    TVLMSprite* s = i < FListaSprites.size() ? FListaSprites[i].get() : nullptr;
    if (!s) {
      ReportarError("Can not draw sprite index " + std::to_string(i));
      continue;
    }
    s->DibujarSprite();
  }
}

void TVLMSpriteEngine::OrdenarZ() {
  ReordenarZ = false;
  // Stable, so sprites of equal Z keep the order in which they were added.
  std::stable_sort(FListaSprites.begin(), FListaSprites.end(),
                   [](const std::unique_ptr<TVLMSprite>& a, const std::unique_ptr<TVLMSprite>& b) {
                     if (!a || !b) return !a && b;
                     return a->FZ < b->FZ;
                   });
}

void TVLMSpriteEngine::Dead() {
  if (FPasadas > 0) {
    FDeadPendiente = true;
    return;
  }
  if (FEnDead) return;  // called from a destructor: the running pass loops again
  FEnDead = true;
  while (FHayMuertos || FHayHuecos) {
    FHayMuertos = false;
    FHayHuecos = false;
    TVLMSpriteList muertos;
    size_t w = 0;
    for (size_t r = 0; r < FListaSprites.size(); ++r) {
      std::unique_ptr<TVLMSprite>& p = FListaSprites[r];
      if (!p) continue;
      if (p->FDeaded) {
        muertos.push_back(std::move(p));
      } else {
        if (w != r) FListaSprites[w] = std::move(p);
        ++w;
      }
    }
    FListaSprites.resize(w);
    // Handles stop reaching a sprite before its destructor starts; destructors may add
    // sprites or mark others dead, which this loop then picks up.
    for (auto& m : muertos)
      if (m->FVida) m->FVida->Sprite = nullptr;
    for (auto& m : muertos) m.reset();
  }
  FEnDead = false;
}

void TVLMSpriteEngine::LiberarSprites() {
  if (FPasadas > 0 || FEnDead) {
    for (auto& p : FListaSprites)
      if (p) p->FDeaded = true;
    FHayMuertos = true;
    if (FPasadas > 0) FDeadPendiente = true;
    return;
  }
  while (!FListaSprites.empty()) {
    TVLMSpriteList lista = std::move(FListaSprites);
    FListaSprites.clear();
    for (auto& p : lista)
      if (p && p->FVida) p->FVida->Sprite = nullptr;
    for (auto& p : lista) p.reset();
  }
  FHayMuertos = false;
  FHayHuecos = false;
}
