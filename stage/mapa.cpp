/*
 * Loads one stage folder into a TMapa and tears it down again. Crear runs the steps in a fixed
 * order: name check, settings, editor version, digest, enemies, graphics, air currents and map
 * objects. Each step except the last runs inside Paso, so an exception counts as a failure, and
 * the first failure stops the load. Failures go through Fallo, which records a warning, logs it,
 * shows the context's message and returns false, so a step can end with return Fallo(...). The
 * destructor releases the objects, graphics and actors that the load placed in the shared context.
 */
#include "stage/mapa.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "stage/crc_fase.h"
#include "stage/fichero_texto.h"
#include "engine/texto_utf8.h"
#include "engine/imagen_segura.h"
#include "stage/lector_ini.h"
#include "engine/lista_graficos.h"
#include "engine/log.h"
#include "stage/objeto_mapa.h"
#include "stage/ruta_fase.h"
#include "engine/sprite_engine.h"

namespace {

// Runs one creation step; an exception counts as the step failing.
template <class F>
bool Paso(const char* Que, F&& Cuerpo) {
  try {
    return Cuerpo();
  } catch (const std::exception& Ex) {
    VLMLog().LogError("exception", Ex.what(), Que);
  } catch (...) {
    VLMLog().LogError("exception", "unknown", Que);
  }
  return false;
}

const char* TextoResultado(TResultadoLectura R) {
  switch (R) {
    case TResultadoLectura::NoExiste: return "the file is missing";
    case TResultadoLectura::Ilegible: return "the file cannot be read or is not text";
    case TResultadoLectura::Enorme: return "the file is too big";
    // Correcto maps to an empty text; callers pass only the failing results.
    default: return "";
  }
}

}  // namespace

TMapa::TMapa(TContextoFase& _Contexto, const std::string& NombreDirectorio) : FContexto(_Contexto) {
  Corrientes = CorrientesPorDefecto();
  Identificador = NombreDirectorio;
  MapaCorrecto = false;
  // An empty name gives an unloaded map with no warning at all.
  if (NombreDirectorio.empty()) return;
  MapaCorrecto = Crear(NombreDirectorio);
}

bool TMapa::Crear(const std::string& NombreDirectorio) {
  if (!EsNombreDeFaseValido(NombreDirectorio)) {
    Aviso("", 0, "\"" + NombreDirectorio + "\" is not a stage folder name");
    LogLine("Stage refused: \"" + NombreDirectorio + "\" is not a stage folder name");
    return false;
  }
  const std::string Mapas = FContexto.CarpetaMapas.empty() ? ResolverRuta(FContexto.CarpetaPrograma, "Mapas")
                                                           : FContexto.CarpetaMapas;
  FCarpeta = ResolverRuta(Mapas, NombreDirectorio);

  if (!Paso("reading the stage settings", [&] { return LeerConfiguracion(); })) {
    // LeerConfiguracion reports its own failures through Fallo. An empty warning list here
    // therefore means Paso caught an exception.
    if (FAvisos.empty()) Fallo("m16", "", 0, "error reading the settings");
    return false;
  }
  // The editor version is known only after the settings are read. A version of 0 stops the load
  // with m13, and 2 stops it with m14.
  if (Version_Editor < 1) return Fallo("m13", fichero_fase::Config, 0, "VersionEditor below 1");
  if (Version_Editor > 1) return Fallo("m14", fichero_fase::Config, 0, "VersionEditor above 1");
  // The digest is compared before any stage content is loaded, so a changed stage is refused
  // before its enemies or graphics are read.
  if (!Paso("checking the stage digest", [&] { return ComprobarIntegridad(); })) return false;
  if (!Paso("loading the stage enemies", [&] { return CargarEnemigos(); })) return false;
  if (!Paso("loading the stage graphics", [&] { return CargarGraficosFase(); })) return false;
  if (!Paso("reading the air currents", [&] { return LeerCorrientes(); })) return false;
  if (!LeerObjetosMapa()) return false;
  if (FContexto.TipoFrutaFinal) *FContexto.TipoFrutaFinal = -1;
  return true;
}

TMapa::~TMapa() {
  // Wrapped in try because an exception leaving a destructor would end the program.
  try {
    if (FContexto.NombreFase) FContexto.NombreFase->clear();
    // The object lists go first. MatarTodos only marks the objects dead and empties the lists; the
    // engine frees the objects later.
    ListaColision.MatarTodos();
    ListaFondo.MatarTodos();
    ListaEventosEnemigos.clear();
    if (FContexto.GraficosFase) FContexto.GraficosFase->BorrarGraficos();
    // Every piece of scenery still alive goes, whichever read of the map made it.
    if (FContexto.MotorSprites) {
      for (const auto& S : FContexto.MotorSprites->ListaSprites()) {
        if (auto* O = dynamic_cast<TObjetoMapa*>(S.get()); O && !O->Deaded()) {
          O->Visible = false;
          O->Dead();
        }
      }
    }
    FDecorados.clear();
    if (FContexto.LimpiarActores) FContexto.LimpiarActores();
  } catch (const std::exception& Ex) {
    VLMLog().LogError("exception", Ex.what(), "freeing the stage " + Identificador);
  }
}

std::string TMapa::RutaFase(const std::string& Nombre) const { return ResolverRuta(FCarpeta, Nombre); }

void TMapa::Aviso(const std::string& Fichero, int Linea, const std::string& Texto) {
  FAvisos.push_back({Fichero, Linea, Texto});
  // With Fichero "mapa.pmg" and Linea 12, the log reads "Stage ABC mapa.pmg:12: text". With Linea
  // 0 the number is left out, and with no file the whole place is left out.
  std::string Donde = Fichero.empty() ? "" : " " + Fichero + (Linea > 0 ? ":" + std::to_string(Linea) : "");
  LogLine("Stage " + Identificador + Donde + ": " + Texto);
}

bool TMapa::Fallo(const std::string& Clave, const std::string& Fichero, int Linea, const std::string& Detalle) {
  // The player sees the text the context gives for Clave, or the key itself when there is none.
  // The log gets the detail with the key in brackets.
  std::string Texto = FContexto.Texto ? FContexto.Texto(Clave) : std::string();
  Aviso(Fichero, Linea, Detalle + " [" + Clave + "]");
  if (FContexto.Mensaje) FContexto.Mensaje(Clave, Texto.empty() ? Clave : Texto);
  return false;
}

bool TMapa::LeerConfiguracion() {
  for (const char* F : {fichero_fase::Config, fichero_fase::Info})
    if (EsEnlace(RutaFase(F))) return Fallo("m16", F, 0, "is a symbolic link: not followed");
  TLectorIni Config, Info;
  TResultadoLectura R = Config.Cargar(RutaFase(fichero_fase::Config));
  if (R != TResultadoLectura::Correcto && R != TResultadoLectura::NoExiste)
    return Fallo("m16", fichero_fase::Config, 0, TextoResultado(R));
  R = Info.Cargar(RutaFase(fichero_fase::Info));
  if (R != TResultadoLectura::Correcto && R != TResultadoLectura::NoExiste)
    return Fallo("m16", fichero_fase::Info, 0, TextoResultado(R));

  // Converts seconds to milliseconds in 64 bits, then clamps. For example, 30 gives 30000, while
  // 3000000 would give 3000000000 and is held at INT32_MAX.
  auto Ms = [](long Segundos) {
    long long V = static_cast<long long>(Segundos) * 1000;
    return static_cast<int32_t>(std::clamp<long long>(V, INT32_MIN, INT32_MAX));
  };
  // Clamps to the 16-bit range: 40000 becomes 32767.
  auto Corto = [](long V) { return static_cast<int16_t>(std::clamp<long>(V, INT16_MIN, INT16_MAX)); };
  Version = Config.LeerTexto("Datos", "Version", "1");
  TiemHurryUp = Ms(Config.LeerEntero("Datos", "TiempoHurryUp", 30));
  TiemBallena = Ms(Config.LeerEntero("Datos", "TiempoBallena", 45));
  FrutasAlAcabar = Corto(Config.LeerEntero("Datos", "FrutasAlAcabar", -1));
  VidaBurbujas = Config.LeerEntero("Datos", "VidaBurbujas", 20);
  VelocidadBurbujas = Corto(Config.LeerEntero("Datos", "VelocidadBurbujas", 1));
  Burbujas_X1 = Config.LeerEntero("Datos", "Burbujas_X1", 214);
  Burbujas_Y1 = Config.LeerEntero("Datos", "Burbujas_Y1", 480);
  Burbujas_X2 = Config.LeerEntero("Datos", "Burbujas_X2", 394);
  Burbujas_Y2 = Config.LeerEntero("Datos", "Burbujas_Y2", 480);
  BurbujasFuego = Corto(Config.LeerEntero("Datos", "BurbujaFuego", 0));
  BurbujasAgua = Corto(Config.LeerEntero("Datos", "BurbujaAgua", 0));
  BurbujasRayo = Corto(Config.LeerEntero("Datos", "BurbujaRayo", 0));
  BurbujasNormal = Corto(Config.LeerEntero("Datos", "BurbujaNormal", 0));
  Tipo = Config.LeerTexto("Datos", "Tipo", "clasic");
  Version_Editor = Config.LeerEntero("Configuracion", "VersionEditor", 1);
  MaxAncho = Config.LeerEntero("Tamanyo", "MaxAncho", 999999);
  MaxAlto = Config.LeerEntero("Tamanyo", "MaxAlto", 999999);

  Nombre = Info.LeerTexto("Datos", "Nombre", "");
  FechaCreacion = Info.LeerFecha("Datos", "FechaCreacion");
  FechaActualizacion = Info.LeerFecha("Datos", "FechaActualizacion");
  Autor = Info.LeerTexto("Autor", "Nombre", "Desconocido");
  emailAutor = Info.LeerTexto("Autor", "email", "Desconocido");
  URL = Info.LeerTexto("Info", "URL", "");
  Observaciones = Info.LeerTexto("Info", "Observaciones", "");
  // Kept for the digest comparison; CRC itself receives the computed value.
  CRC = Info.LeerTexto("Configuracion", "CRC", "");
  return true;
}

bool TMapa::ComprobarIntegridad() {
  // Esperado keeps the digest read from Info.ini before CalcularCRCFase overwrites CRC with the
  // computed one. When the two differ, an empty stored digest gets its own message.
  std::string Esperado = CRC, Motivo;
  if (!CalcularCRCFase(FCarpeta, CRC, Motivo)) return Fallo("m16", "", 0, Motivo);
  if (CRC != Esperado)
    return Fallo("m15", fichero_fase::Info, 0,
                 Esperado.empty() ? "no digest in Info.ini" : "the digest does not match the stage files");
  return true;
}

bool TMapa::CargarGraficosFase() {
  namespace fs = std::filesystem;
  TVLMListaGraficos* Lista = FContexto.GraficosFase;
  if (!Lista) return Fallo("m19", "", 0, "no stage graphics list");
  // Graphics of a previous stage are dropped first.
  Lista->BorrarGraficos();
  TLectorIni Opciones;
  TResultadoLectura R = Opciones.Cargar(RutaFase(fichero_fase::Graficos));
  if (R != TResultadoLectura::Correcto && R != TResultadoLectura::NoExiste)
    return Fallo("m19", fichero_fase::Graficos, 0, TextoResultado(R));

  std::vector<fs::path> Ficheros;
  std::error_code Error;
  // An error in listing the graphics folder, including a missing folder, ends the listing without
  // failing the step.
  for (fs::directory_iterator It(RutaFase(fichero_fase::CarpetaGraficos), Error), Fin; !Error && It != Fin;
       It.increment(Error)) {
    std::string Ext = Minusculas(It->path().extension().string());
    if (Ext == ".bmp" || Ext == ".dib" || Ext == ".png") Ficheros.push_back(It->path());
  }
  // Sorted so that graphics load in the same order on every system.
  std::sort(Ficheros.begin(), Ficheros.end());
  for (const fs::path& Ruta : Ficheros) {
    std::string F = Ruta.filename().string();
    if (EsEnlace(Ruta.string())) {
      Aviso(std::string(fichero_fase::CarpetaGraficos) + "/" + F, 0, "is a symbolic link: not followed");
      continue;
    }
    // Per-graphic options live in a section named after the file; Transparent defaults to true.
    bool Transparente = Opciones.LeerBool(F, "Transparent", true);
    if (!Lista->CargarGrafico(F, Ruta.string(), Transparente)) {
      // The game carries on without it; a map line naming it is reported there.
      const std::string Motivo = MotivoRechazoImagen(Ruta.string());
      Aviso(std::string(fichero_fase::CarpetaGraficos) + "/" + F, 0,
            "the graphic cannot be loaded" + (Motivo.empty() ? "" : ": it " + Motivo));
      continue;
    }
    TVLMGrafico* G = Lista->Get(F);
    if (!G) continue;
    // Frame counts below 1 become 1. A 256-pixel-wide graphic with FramesH=4 gets 64-pixel frames.
    // With FramesH=300 the division gives 0, and the frame width is held at 1.
    long FramesH = std::max(1L, Opciones.LeerEntero(F, "FramesH", 1));
    long FramesV = std::max(1L, Opciones.LeerEntero(F, "FramesV", 1));
    const uint32_t Ancho = G->Surface() ? static_cast<uint32_t>(G->Surface()->w) : G->Width();
    const uint32_t Alto = G->Surface() ? static_cast<uint32_t>(G->Surface()->h) : G->Height();
    G->SetPatternWidth(std::max<uint32_t>(1, Ancho / static_cast<uint32_t>(FramesH)));
    G->SetPatternHeight(std::max<uint32_t>(1, Alto / static_cast<uint32_t>(FramesV)));
  }
  return true;
}

bool TMapa::LeerCorrientes() {
  std::string Ruta = RutaFase(fichero_fase::Corrientes);
  if (EsEnlace(Ruta)) return Fallo("m22", fichero_fase::Corrientes, 0, "is a symbolic link: not followed");
  // Without the file the default currents are used; this is not an error.
  if (!ExisteFichero(Ruta)) {
    Corrientes = CorrientesPorDefecto();
    return true;
  }
  std::string Texto, Motivo;
  TResultadoLectura R = LeerFicheroEntero(Ruta, LimiteFicheroDatos, Texto);
  if (R != TResultadoLectura::Correcto) return Fallo("m22", fichero_fase::Corrientes, 0, TextoResultado(R));
  int Linea = 0;
  // A parse failure is reported with the line that InterpretarCorrientes names.
  if (!InterpretarCorrientes(Texto, Corrientes, Motivo, Linea))
    return Fallo("m22", fichero_fase::Corrientes, Linea, Motivo);
  return true;
}
