#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/grafico.h"
#include "engine/sdl_pantalla.h"

// A set of graphics under case-insensitive names, loaded one by one or from a
// graphics-list INI file. The list owns its graphics; callers borrow them.
// Positions never shift: a deleted graphic leaves an empty slot and a blank name.
class TVLMListaGraficos {
 public:
  // Reports go to OnError with CodError 3 (and to the log); Datos is passed back.
  TVLMListaGraficos(TSDLPantalla* _SDLPantalla, TOnError _OnError = nullptr,
                    void* _Datos = nullptr);
  ~TVLMListaGraficos();
  TVLMListaGraficos(const TVLMListaGraficos&) = delete;
  TVLMListaGraficos& operator=(const TVLMListaGraficos&) = delete;

  // Replaces the whole content by the graphics of FicheroIni; files are looked up in
  // RutaFicheros (the INI's own folder when empty). True when every listed file was
  // found and nothing failed; the graphics that could load are there either way.
  bool CargarGraficosFicheroIni(const std::string& FicheroIni, const std::string& RutaFicheros);
  // Loads one image under Id (replacing a graphic of that name); an empty Id does nothing.
  bool CargarGrafico(const std::string& Id, const std::string& sArchivo, bool Transparent);
  // Stores under Id a copy of _Grafico sharing its pixels (TVLMGrafico::CopiarGrafico).
  bool InsertarGrafico(const std::string& Id, const TVLMGrafico* _Grafico);

  bool ExisteGrafico(int16_t Indice) const;
  bool ExisteGrafico(const std::string& Id) const;
  // The graphic, or nullptr for an unknown name, an empty slot or an index out of range.
  TVLMGrafico* Get(int16_t Indice) const;
  TVLMGrafico* Get(const std::string& Id) const;
  void BorrarGrafico(int16_t Indice);
  void BorrarGrafico(const std::string& Id);
  void BorrarGraficos();

  // Upper-cased names parallel to the graphics (blank where one was deleted).
  const std::vector<std::string>& NombresGraficos() const { return FNombresGraficos; }
  int32_t Count() const { return static_cast<int32_t>(FGraficos.size()); }
  TSDLPantalla* SDLPantalla() const { return FSDLPantalla; }
  void SetOnError(TOnError _OnError, void* _Datos = nullptr) {
    OnError = _OnError;
    FDatos = _Datos;
  }

  // Name as stored: upper case (ASCII and Latin-1 letters written in UTF-8).
  static std::string Normalizar(const std::string& Id);

 private:
  void ReportarError(const std::string& Texto);
  // The slot for Id with a new empty graphic; the graphic it held goes to Anterior, so that
  // a caller copying from it (InsertarGrafico under the same name) finishes first.
  int32_t ReservarGrafico(const std::string& Id, std::unique_ptr<TVLMGrafico>& Anterior);
  int32_t Buscar(const std::string& Normalizado) const;
  void Vaciar(int32_t Pos);

  std::vector<std::unique_ptr<TVLMGrafico>> FGraficos;
  TSDLPantalla* FSDLPantalla = nullptr;
  TOnError OnError = nullptr;
  void* FDatos = nullptr;
  std::vector<std::string> FNombresGraficos;
  // Name once held by each blanked position, so that loading it again reuses the slot.
  std::vector<std::string> FBorrados;
};
