#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Scripted headless games for end-to-end tests: a throw-away program folder that
// borrows the built game's data, with its own profiles and small stages written by
// the test, and a run of the real game with --trace whose lines come back parsed.
//
//   TPartidaPrueba P("walk");
//   P.Perfil("ANA");
//   P.FaseConSuelo("UNO", Enemigo(300, 100));
//   auto R = P.Correr(400, Pulsar(5, "Return") + Pulsar(150, "F1"));
//   R.Trazas[...]["players"][0]["x"]
class TPartidaPrueba {
 public:
  explicit TPartidaPrueba(const std::string& Nombre);
  ~TPartidaPrueba();
  TPartidaPrueba(const TPartidaPrueba&) = delete;
  TPartidaPrueba& operator=(const TPartidaPrueba&) = delete;

  // False when the game's content is not built (the test should skip).
  bool Lista() const { return FLista; }
  const std::filesystem::path& Carpeta() const { return FCarpeta; }

  // A profile Jugadores/<Nombre>.ini; empty Contenido gives the default keys
  // (arrows to walk, Up to jump, space to shoot).
  void Perfil(const std::string& Nombre, const std::string& Contenido = "") const;
  // A signed stage folder Mapas/<Id>: mapa.pmg object lines over a 16 x 16 block
  // graphic "Bloque.bmp", eventos.pme lines, and [Datos] keys of Config.ini.
  void Fase(const std::string& Id, const std::string& LineasMapa, const std::string& Eventos = "",
            const std::string& Config = "") const;
  // The usual test stage: a floor whose top is at Y 450 across the playfield, side
  // walls left of X 64 and from X 576, a ceiling down to Y 32, plus LineasMapa.
  void FaseConSuelo(const std::string& Id, const std::string& Eventos = "", const std::string& Config = "",
                    const std::string& LineasMapa = "") const;
  // Makes the shipped stages the catalogue (instead of the test's own).
  void UsarFasesDelJuego() const;
  // Re-signs a stage after a test changed its files.
  void Firmar(const std::string& Id) const;

  struct TResultado {
    int Salida = -1;
    std::vector<nlohmann::json> Trazas;  // one per presented frame
    // The last line whose state is E (null when none).
    const nlohmann::json* UltimaEn(int Estado) const;
    // The first line at or after index Desde that satisfies the predicate, or -1.
    template <class P>
    int Buscar(P Pred, size_t Desde = 0) const {
      for (size_t i = Desde; i < Trazas.size(); ++i)
        if (Pred(Trazas[i])) return static_cast<int>(i);
      return -1;
    }
  };
  // TarvellaOnline.ini for the runs that follow; none by default (every run starts
  // from the defaults).
  void Configuracion(const std::string& Texto) { FConfiguracion = Texto; }

  // Bots for the runs that follow (--bots): they start a game by themselves.
  int Bots = 0;
  // Runs that look at no picture may skip drawing (--no-draw): they go much faster.
  bool SinDibujo = false;

  // Runs the game headless for Ticks presented frames with the input script.
  TResultado Correr(int64_t Ticks, const std::string& Guion, uint32_t Semilla = 1) const;

 private:
  std::filesystem::path FCarpeta;
  bool FLista = false;
  std::string FConfiguracion;
};

// Script helpers: press a key at tick T (released one tick later), hold it from T1 to T2.
std::string Pulsar(uint32_t T, const std::string& Tecla);
std::string Mantener(uint32_t T1, uint32_t T2, const std::string& Tecla);
// From the menu: OFFLINE at tick T (Return), then F<Puesto> at tick T2.
std::string EmpezarYUnirse(uint32_t T, uint32_t T2, int Puesto = 1);
// An event line of eventos.pme: an enemy of class N, kind 1A, slot Id, at (X, Y).
std::string Enemigo(int X, int Y, int Id = 1, int Tipo = 1, const std::string& Clase = "N");
// A map object line: Columnas x Lineas blocks of 16 x 16 at (X, Y), solid.
std::string Bloque(int X, int Y, int Columnas, int Lineas);
