#pragma once
#include <map>
#include <string>
#include <vector>

// The official stages: a stage folder (the game's Mapas) whose digests are the ones a
// record must carry to reach the public tables, and whose order (by stage name, as the
// game's catalogue sorts) the records page follows.
struct TFaseOficial {
  std::string Identificador;  // folder name in upper case
  std::string Nombre;
  std::string CRC;
};

class TCatalogo {
 public:
  // Reads every stage below Carpeta; false with Motivo when the folder cannot be read.
  bool Cargar(const std::string& Carpeta, std::string& Motivo);

  bool Vacio() const { return FFases.empty(); }
  const std::vector<TFaseOficial>& Fases() const { return FFases; }
  // Null when the stage is not in the catalogue.
  const TFaseOficial* Buscar(const std::string& Identificador) const;

 private:
  std::vector<TFaseOficial> FFases;
  std::map<std::string, size_t> FIndice;
};
