// The main window's side of the web service: the client, record uploads, the options
// dialog's account requests and the pages of the web site.
#include <SDL.h>

#include "engine/fichero_seguro.h"
#include "engine/texto_utf8.h"
#include "engine/log.h"
#include "web/cuenta_web_cliente.h"
#include "web/pagina_web.h"
#include "shell/principal.h"

namespace {
constexpr size_t LimiteCAFile = 1024 * 1024;
// How long closing waits for uploads still on their way before abandoning them.
constexpr int32_t PlazoSubidasAlCerrar = 3000;
}  // namespace

void TF_Principal::CrearClienteWeb() {
  const auto& c = FJuego.FicheroConfiguracion;
  TAjustesConexion ajustes;
  // Headless runs are tests and scripts: they never reach out beyond this computer.
  ajustes.SoloEsteEquipo = FPlataforma.Headless();
  if (!c.CAFile.empty()) {
    // A relative name is beside the configuration file.
    const std::string ruta = c.CAFile.front() == '/' ? c.CAFile : FJuego.Carpetas.Configuracion() + c.CAFile;
    const TResultadoFichero r = LeerFicheroRegular(ruta, LimiteCAFile, ajustes.CertificadosCA);
    if (r != TResultadoFichero::Correcto) {
      ajustes.CertificadosCA.clear();
      LogLine("ERROR reading CAFile " + ruta + " : " + TextoResultado(r) + "; only the system's certificates are trusted");
    }
  }
  FJuego.ClienteWeb = std::make_unique<TClienteWeb>(c.URL, std::move(ajustes));
  // The options dialog's password change and registration button.
  FCuentaWeb = std::make_unique<TCuentaWebCliente>(*FJuego.ClienteWeb, [this] {
    AbrirPaginaWeb(PaginaRegistro);
    return true;  // opened, or its address shown
  });
}

void TF_Principal::CerrarClienteWeb() {
  FCuentaWeb.reset();
  FServicioSesiones.reset();
  FPublicacion.reset();
  if (FJuego.ClienteWeb) FJuego.ClienteWeb->Finalizar(PlazoSubidasAlCerrar);
  FJuego.ClienteWeb.reset();
}

bool TF_Principal::SubirRecord(TRecord Record) {
  // A replay sends nothing (the record went out when the game was played), and bots'
  // scores in the menu's demo are nobody's records.
  if (!FJuego.ClienteWeb || Repitiendo() || FJuego.Demo) return true;
  auto& c = FJuego.FicheroConfiguracion;
  Record.Idioma = Minusculas(FLenguaje->IdiomaActual());
  Record.IndiC = static_cast<int32_t>(c.LeerEntero("Configuracion", "IndiC", 0));
  Record.Invulnerable = c.Invulnerable;
  // A record of a network session says so, with the session's version.
  Record.Online = FRed != nullptr;
  if (Record.Online) Record.VersionOnline = VersionSesionOnline();
  return ::SubirRecord(*FJuego.ClienteWeb, Record, [this] { FJuego.Chat.EscribirChat("CPU", FLenguaje->Texto("m96")); });
}

void TF_Principal::AbrirPaginaWeb(const std::string& Pagina) {
  const std::string direccion = DireccionPagina(FJuego.FicheroConfiguracion.URLWeb, Pagina);
  TAccionesPagina acciones;
  acciones.SalirPantallaCompleta = [this] {
    if (FJuego.FicheroConfiguracion.PantallaCompleta) PonerPantallaCompleta(false);
  };
  acciones.AbrirNavegador = [this](const std::string& d) {
    // A headless run has no desktop to open a browser on; a replay opens none either, but
    // goes on as the recorded run did.
    if (Repitiendo()) return FGrabacion->Respuesta(0) != 0;
    const bool abierto = !FPlataforma.Headless() && SDL_OpenURL(d.c_str()) == 0;
    return FGrabacion ? FGrabacion->Respuesta(abierto) != 0 : abierto;
  };
  acciones.MostrarDireccion = [this](const std::string& d) {
    const bool antes = FSDLTimer.Enabled();
    FSDLTimer.SetEnabled(false);
    FDialogos->MostrarMensaje(d, "", FLenguaje->Texto("b1"), "");
    FSDLTimer.SetEnabled(antes);
  };
  ::AbrirPaginaWeb(direccion, acciones);
}
