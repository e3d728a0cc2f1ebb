#pragma once
#include <string>
#include <vector>

class TEntornoFase;

// Loads stage folders exactly as the game does and lists every problem an author
// should fix, each with its file and line.
class TComprobadorFase {
 public:
  explicit TComprobadorFase(TEntornoFase& Entorno) : FEntorno(Entorno) {}

  // Problems of one stage folder, as "folder/file:line: text"; empty when it is fine.
  // Avisos, when given, gets what deserves a look but does not stop the stage (a shaft
  // open from a floor gap to the ceiling), in the same form.
  std::vector<std::string> Comprobar(const std::string& Carpeta, std::vector<std::string>* Avisos = nullptr);

 private:
  void Cargar(const std::string& Carpeta, const std::string& Nombre, std::vector<std::string>& P, bool& Firma,
              std::vector<std::string>* Avisos);
  TEntornoFase& FEntorno;
};
