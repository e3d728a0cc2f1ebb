#pragma once
#include <map>
#include <string>
#include <vector>

// A stage source: the readable text a stage author writes, compiled by the stage
// tool into a stage folder. Sections:
//   [Fase]        settings and description (Nombre, Autor, TiempoHurryUp, Fondo, ...)
//   [Graficos]    File.png = generator option=value ...   the stage's own graphics
//   [Leyenda]     c = File.png [solido|fondo|decorado] [z=N] [velocidad=N] [plano=N]
//   [Actores]     c = enemigo 1A | jefe 4A | regalo especial | regalo tiempo, options
//   [Mapa]        30 lines of 40 cells of 16 x 16 pixels ('.' is empty)
//   [Corrientes]  14 lines of 16 current cells (optional)
// Lines starting with ';' are comments.
class TFuenteFase {
 public:
  static constexpr int Columnas = 40;
  static constexpr int Filas = 30;
  static constexpr int Celda = 16;
  // Y of the grid's top edge. Two pixels down puts a floor in the bottom rows at Y 450:
  // players start at Y 410 and stand there with their feet in the floor (Y + 41) and
  // their sides (Y + 38) free to walk.
  static constexpr int Arriba = 2;

  struct TGrafico {
    std::string Fichero;
    std::string Generador;
    std::map<std::string, std::string> Opciones;
    int Linea = 0;
  };
  struct TSimbolo {
    char Simbolo = 0;
    std::string Grafico;
    int Tipo = 0;  // 0 solid, 1 background, 2 decoration
    int Z = 5;
    int Velocidad = 10;
    int Plano = 0;
    bool Unico = false;  // one object per cell, no merging
    int Linea = 0;
  };
  struct TActor {
    char Simbolo = 0;
    char Clase = 'N';
    int Tipo = 1;
    char SubTipo = 'A';
    int Velocidad = 32;
    int Disparo = 0;
    bool Derecha = true;
    bool Capsula = false;
    bool Fin = false;
    int Z = 7;
    int Id = 0;  // 0: the next free slot
    int Linea = 0;
  };
  struct TAjuste {
    std::string Clave, Valor;
    int Linea = 0;
  };

  // Reads and checks a source; every problem goes to Errores as "file:line: text".
  bool Leer(const std::string& Ruta, std::vector<std::string>& Errores);

  std::string Ruta;
  std::vector<TAjuste> Ajustes;
  std::vector<TGrafico> Graficos;
  std::vector<TSimbolo> Leyenda;
  std::vector<TActor> Actores;
  std::vector<std::string> Mapa;
  int LineaMapa = 0;
  std::vector<std::string> Corrientes;
  int LineaCorrientes = 0;

  const TSimbolo* BuscarSimbolo(char C) const;
  const TActor* BuscarActor(char C) const;
  const TGrafico* BuscarGrafico(const std::string& Fichero) const;
  std::string Ajuste(const std::string& Clave, const std::string& PorDefecto = "") const;

 private:
  bool LeerGrafico(const std::string& Clave, const std::string& Valor, int Linea, std::vector<std::string>& E);
  bool LeerSimbolo(const std::string& Clave, const std::string& Valor, int Linea, std::vector<std::string>& E);
  bool LeerActor(const std::string& Clave, const std::string& Valor, int Linea, std::vector<std::string>& E);
  void Comprobar(std::vector<std::string>& E);
  std::string Donde(int Linea) const;
};
