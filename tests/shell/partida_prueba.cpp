/*
 * Builds and runs the throw-away game folders of the scripted tests. The constructor makes a
 * per-process temp folder named after the test and links the built game's data into it. Perfil,
 * Fase and FaseConSuelo write profiles and stages there, and Fase signs each stage through Firmar.
 * Correr and Repetir fill a TOpcionesJuego that points at this folder and hand it to Ejecutar,
 * which runs the game to its end and then parses the trace file line by line; the destructor
 * deletes the folder.
 */
#include "tests/shell/partida_prueba.h"

#include <SDL.h>

#include <fstream>
#include <gtest/gtest.h>

#include "tests/common/carpeta_programa.h"
#include "stage/crc_fase.h"
#include "stage/evento.h"
#include "shell/principal.h"

namespace fs = std::filesystem;

TPartidaPrueba::TPartidaPrueba(const std::string& Nombre) {
  // The pid keeps concurrent test processes apart, and remove_all clears what an earlier run with
  // the same name left behind.
  FCarpeta = fs::temp_directory_path() / ("tarvella_partida_" + Nombre + "_" + std::to_string(::getpid()));
  fs::remove_all(FCarpeta);
  fs::create_directories(FCarpeta / "Mapas");
  fs::create_directories(FCarpeta / "Jugadores");
  FLista = EnlazarDatosJuego(FCarpeta, {"Mapas"});
}

TPartidaPrueba::~TPartidaPrueba() {
  std::error_code E;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(FCarpeta, E);
}

void TPartidaPrueba::Perfil(const std::string& Nombre, const std::string& Contenido) const {
  std::ofstream(FCarpeta / "Jugadores" / (Nombre + ".ini"))
      << (Contenido.empty() ? "[Perfil]\nSubirOffline=0\n" : Contenido);
}

void TPartidaPrueba::Fase(const std::string& Id, const std::string& LineasMapa, const std::string& Eventos,
                          const std::string& Config) const {
  const fs::path F = FCarpeta / "Mapas" / Id;
  fs::remove_all(F);
  fs::create_directories(F / "Graficos");
  // mapa.pmg holds a leading 1, then the stage id, then the object lines.
  std::ofstream(F / "mapa.pmg") << "1\n" << Id << "\n" << LineasMapa;
  std::ofstream(F / "eventos.pme") << Eventos;
  std::ofstream(F / "Config.ini") << "[Datos]\n" << Config << "\n[Configuracion]\nVersionEditor=1\n";
  std::ofstream(F / "Graficos.ini") << "[Bloque.bmp]\nTransparent=0\n";
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(S, nullptr, SDL_MapRGB(S->format, 90, 160, 70));
  SDL_SaveBMP(S, (F / "Graficos" / "Bloque.bmp").c_str());
  SDL_FreeSurface(S);
  // Signing comes last because the CRC covers the files just written; a test that edits them
  // afterwards must call Firmar again, or the stage no longer matches its Info.ini.
  Firmar(Id);
}

void TPartidaPrueba::FaseConSuelo(const std::string& Id, const std::string& Eventos, const std::string& Config,
                                  const std::string& LineasMapa) const {
  // Blocks are 16 px: Bloque(0, 450, 40, 2) gives a floor 640 px wide and 32 px deep, the walls
  // are 4 columns (64 px) wide at X 0 and X 576, and the ceiling spans 32 columns from X 64 to X
  // 576.
  Fase(Id, Bloque(0, 450, 40, 2) + Bloque(0, 0, 4, 28) + Bloque(576, 0, 4, 28) + Bloque(64, 0, 32, 2) + LineasMapa,
       Eventos, Config);
}

void TPartidaPrueba::UsarFasesDelJuego() const {
  fs::remove_all(FCarpeta / "Mapas");
  // After this call Mapas is a link to the shipped stages, so every later stage lookup goes to the
  // game's own folder.
  fs::create_directory_symlink(fs::path(TARVELLA_GAME_DIR) / "Mapas", FCarpeta / "Mapas");
}

void TPartidaPrueba::Firmar(const std::string& Id) const {
  const fs::path F = FCarpeta / "Mapas" / Id;
  std::string CRC, Motivo;
  // On failure, ASSERT_TRUE returns from this void function, so no Info.ini is written.
  ASSERT_TRUE(CalcularCRCFase(F.string(), CRC, Motivo)) << Motivo;
  std::ofstream(F / "Info.ini") << "[Datos]\nNombre=" << Id << "\n[Configuracion]\nCRC=" << CRC << "\n";
}

const nlohmann::json* TPartidaPrueba::TResultado::UltimaEn(int Estado) const {
  // The walk runs from the end, so the latest matching line is the one returned.
  for (auto It = Trazas.rbegin(); It != Trazas.rend(); ++It)
    if ((*It)["state"] == Estado) return &*It;
  return nullptr;
}

TPartidaPrueba::TResultado TPartidaPrueba::Correr(int64_t Ticks, const std::string& Guion, uint32_t Semilla) const {
  TOpcionesJuego O;
  O.Plataforma.Headless = true;
  O.Plataforma.Ticks = Ticks;
  O.Semilla = Semilla;
  O.CarpetaPrograma = FCarpeta.string() + "/";
  O.Plataforma.Guion = (FCarpeta / "guion.txt").string();
  O.Traza = (FCarpeta / "traza.jsonl").string();
  O.Bots = Bots;
  O.Plataforma.SinDibujo = SinDibujo;
  std::ofstream(O.Plataforma.Guion) << Guion;
  O.Grabar = Grabacion;
  // Removing the file when no text is set keeps a run from picking up the previous run's settings.
  if (FConfiguracion.empty())
    fs::remove(FCarpeta / "TarvellaOnline.ini");
  else
    std::ofstream(FCarpeta / "TarvellaOnline.ini") << FConfiguracion;
  return Ejecutar(O);
}

TPartidaPrueba::TResultado TPartidaPrueba::Repetir(const std::string& Fichero) const {
  TOpcionesJuego O;
  O.Plataforma.Headless = true;
  O.CarpetaPrograma = FCarpeta.string() + "/";
  O.Traza = (FCarpeta / "traza.jsonl").string();
  O.Repetir = Fichero;
  // Removing the old trace first leaves R.Trazas with only the replay's lines.
  fs::remove(O.Traza);
  return Ejecutar(O);
}

TPartidaPrueba::TResultado TPartidaPrueba::Ejecutar(TOpcionesJuego& O) const {
  TResultado R;
  {
    // The trace is read only once TF_Principal has gone out of scope, so it holds everything the
    // run wrote.
    TF_Principal P(O);
    R.Salida = P.Ejecutar();
  }
  std::ifstream T(O.Traza);
  // Each line is one JSON object; a malformed line makes parse throw.
  for (std::string Linea; std::getline(T, Linea);) R.Trazas.push_back(nlohmann::json::parse(Linea));
  return R;
}

// For example, Pulsar(10, "Z") gives "10 key down Z" followed by "11 key up Z".
std::string Pulsar(uint32_t T, const std::string& Tecla) { return Mantener(T, T + 1, Tecla); }

std::string Mantener(uint32_t T1, uint32_t T2, const std::string& Tecla) {
  return std::to_string(T1) + " key down " + Tecla + "\n" + std::to_string(T2) + " key up " + Tecla + "\n";
}

std::string EmpezarYUnirse(uint32_t T, uint32_t T2, int Puesto) {
  return Pulsar(T, "Z") + Pulsar(T2, "F" + std::to_string(Puesto));
}

std::string Enemigo(int X, int Y, int Id, int Tipo, const std::string& Clase) {
  TEvento E;
  E.XEnemigo = X;
  E.YEnemigo = Y;
  E.IDEnemigo = Id;
  E.TipoEnemigo = static_cast<int16_t>(Tipo);
  E.ClaseEnemigo = Clase;
  // Every enemy made here moves at speed 24.
  E.VelocidadEnemigo = 24;
  return EscribirLineaEvento(E) + "\n";
}

std::string Bloque(int X, int Y, int Columnas, int Lineas) {
  return std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(Columnas) + "," + std::to_string(Lineas) +
         ",5,Bloque.bmp,0,10,0,\n";
}
