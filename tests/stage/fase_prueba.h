#pragma once
#include <cstdint>
#include <string>

// A throw-away program folder for stage tests: an Enemigos folder with small
// enemy and boss graphics, and helpers to write stage folders into Mapas.
class TFasePrueba {
 public:
  TFasePrueba();
  ~TFasePrueba();

  const std::string& Programa() const { return FPrograma; }
  std::string Fase(const std::string& Nombre) const { return FPrograma + "/Mapas/" + Nombre; }

  void Escribir(const std::string& Fase, const std::string& Fichero, const std::string& Contenido) const;
  // A W x H image of Frames frames side by side; with Hueco, a key-coloured hole
  // (the bottom-left pixel's colour) fills the left half of every frame.
  void Imagen(const std::string& Ruta, int W, int H, bool Hueco = false) const;
  // Stores the right digest in the stage's Info.ini.
  void Firmar(const std::string& Fase) const;
  // A fresh stage folder: mapa.pmg with the header and the given object lines, eventos.pme, a signed Info.ini
  // and an opaque 16 x 16 one-frame Bloque.bmp.
  void Crear(const std::string& Fase, const std::string& LineasMapa = "", const std::string& Eventos = "") const;

 private:
  std::string FPrograma;
};
