// Collects every graphic the drawing code makes, then writes the image files, the
// graphics lists and the review sheet.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/assets/hoja.h"
#include "tools/assets/rejillas.h"

namespace assets {

enum class Lista { Juego, Enemigos };

class Catalogo {
 public:
  // Fuentes is the repository's data folder.
  explicit Catalogo(std::string Fuentes);

  const std::string& Fuentes() const { return FFuentes; }

  // A new graphic of the given list; the caller adds its frames.
  Hoja& Nueva(Lista L, const std::string& Nombre, int AnchoFrame, int AltoFrame);
  bool Existe(const std::string& Nombre) const;
  // A picture written as a BMP outside the lists; clear pixels take Fondo.
  void Suelto(const std::string& Ruta, const Lienzo& L, Color Fondo);

  // A grid file under the data folder, loaded once; null (and a recorded failure) when unreadable.
  const LibroRejillas* Rejillas(const std::string& Ruta);

  // A named colour of graficos/colores.txt or enemigos/colores.txt ("name rrggbb" per
  // line); a missing
  // name is recorded as a failure and answers magenta-free grey.
  Color ColorNombrado(const std::string& Nombre);

  // Drawing code records what went wrong here; the tool fails when anything was recorded.
  void Fallo(const std::string& Texto);
  const std::vector<std::string>& Fallos() const { return FFallos; }

  // Writes the images and both Graficos.ini files under the program folder Salida.
  bool Escribir(const std::string& Salida, std::string& Error) const;
  // One PNG with every graphic, its name and numbered frames.
  bool HojaContactos(const std::string& Fichero, std::string& Error);

 private:
  struct Entrada {
    Lista L;
    Hoja H;
  };
  struct Suelta {
    std::string Ruta;
    Lienzo L;
    Color Fondo;
  };
  std::string FFuentes;
  std::deque<Entrada> FHojas;
  std::vector<Suelta> FSueltas;
  std::map<std::string, std::unique_ptr<LibroRejillas>> FLibros;
  std::vector<std::string> FFallos;
  std::map<std::string, Color> FColores;
  bool FColoresLeidos = false;
};

}  // namespace assets
