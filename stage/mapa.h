#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "stage/contexto_fase.h"
#include "stage/corrientes.h"
#include "stage/evento.h"
#include "stage/lista_objetos_mapa.h"
#include "engine/sprite_ref.h"

class TObjetoMapa;
class TLectorIni;

// The stage being played: its settings and description, the air currents, the
// scenery on the playfield and the enemy events. Created when a stage loads; the
// caller checks MapaCorrecto and frees the object when it is false.
class TMapa {
 public:
  // Loads Mapas/<NombreDirectorio>. Each failing step shows its message and leaves
  // MapaCorrecto false. An empty name builds nothing.
  TMapa(TContextoFase& _Contexto, const std::string& NombreDirectorio);
  ~TMapa();
  TMapa(const TMapa&) = delete;
  TMapa& operator=(const TMapa&) = delete;

  // (Re)builds the scenery from mapa.pmg; true when the whole file was read. On a
  // failure no object of the file stays on the playfield.
  bool LeerObjetosMapa();
  // Replaces the events with those of eventos.pme and prepares their graphics.
  void LeerEnemigos();
  // Prepares the graphics of one enemy ('N') or boss ('M') kind for this stage.
  void ComprobarYCrearGraficos(char16_t ClaseEnemigo, int16_t TipoEnemigo, char16_t SubTipoEnemigo);

  // The scenery test every actor uses: a point of the playfield on a solid object.
  bool Solido(double X, double Y) const { return ListaColision.Solido(X, Y); }

  // Folder of the stage on disk, and every problem met while loading it.
  const std::string& Carpeta() const { return FCarpeta; }
  const std::vector<TAvisoFase>& Avisos() const { return FAvisos; }
  // Line of eventos.pme each kept event came from, parallel to ListaEventosEnemigos.
  const std::vector<int>& LineasEventos() const { return FLineasEventos; }

  TCorrientes Corrientes{};
  std::string Identificador;
  std::string Nombre;
  std::string Autor;
  std::string emailAutor;
  std::string Version;
  std::string URL;
  double FechaCreacion = 0;
  double FechaActualizacion = 0;
  double Version_Editor = 1;
  std::string Observaciones;
  std::string CRC;
  int32_t MaxAncho = 999999;
  int32_t MaxAlto = 999999;
  TListaObjetosMapa ListaColision;
  TListaObjetosMapa ListaFondo;
  std::vector<TEvento> ListaEventosEnemigos;
  int32_t TiemHurryUp = 30000;
  int32_t TiemBallena = 45000;
  bool MapaCorrecto = false;
  int16_t FrutasAlAcabar = -1;
  int32_t VidaBurbujas = 20;
  int16_t VelocidadBurbujas = 1;
  int32_t Burbujas_X1 = 214;
  int32_t Burbujas_Y1 = 480;
  int32_t Burbujas_X2 = 394;
  int32_t Burbujas_Y2 = 480;
  int16_t BurbujasFuego = 0;
  int16_t BurbujasAgua = 0;
  int16_t BurbujasRayo = 0;
  int16_t BurbujasNormal = 0;
  std::string Tipo = "clasic";

 private:
  bool Crear(const std::string& NombreDirectorio);
  bool LeerConfiguracion();
  bool ComprobarIntegridad();
  bool CargarEnemigos();
  bool CargarGraficosFase();
  bool LeerCorrientes();
  void LeerInfoEnemigo(const TLectorIni& General, const TLectorIni& Fase, int Tipo, char SubTipo);
  bool PrepararGrafico(const std::string& Id, const std::string& IdRespaldo, const std::string& Fichero,
                       int32_t FramesH, int32_t FramesV);
  bool CrearObjetos(const struct TLineaMapa& Linea);
  void QuitarObjetos();

  // Shows a failure to the player and notes it; returns false for convenience.
  bool Fallo(const std::string& Clave, const std::string& Fichero, int Linea, const std::string& Detalle);
  void Aviso(const std::string& Fichero, int Linea, const std::string& Texto);
  std::string RutaFase(const std::string& Nombre) const;

  TContextoFase& FContexto;
  std::string FCarpeta;
  std::vector<TAvisoFase> FAvisos;
  std::vector<int> FLineasEventos;
  // Decorations (kinds other than 0 and 1) made by the last read of the map.
  std::vector<TVLMSpriteRef<TObjetoMapa>> FDecorados;
  int64_t FTeselas = 0;  // tiles the scenery draws, against the map's bound
};
