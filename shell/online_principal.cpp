// The menu's online entries: the "Conectarse" and "PartidasOnline" dialogs, and the
// announcement of a session this computer serves on the records service.
#include "engine/log.h"
#include "engine/texto_utf8.h"
#include "interface/conectarse.h"
#include "interface/partidas_online.h"
#include "interface/perfil.h"
#include "shell/principal.h"
#include "web/pagina_web.h"

TEntornoOnline TF_Principal::EntornoOnline() {
  if (FJuego.ClienteWeb && !FServicioSesiones)
    FServicioSesiones = std::make_unique<TServicioSesionesCliente>(*FJuego.ClienteWeb);
  return {*FLenguaje, *FDialogos, *FCapa, FPlataforma, FServicioSesiones.get(),
          FJuego.FicheroConfiguracion.VTransparentes};
}

TF_Principal::TConexionOnline TF_Principal::ConectarseOnline(const char* Espera) {
  // The account of the profile the game last used.
  TPerfil perfil;
  std::string ruta;
  const auto& perfiles = FJuego.ListaPerfiles;
  if (FJuego.IndicePerfil >= 0 && FJuego.IndicePerfil < static_cast<int>(perfiles.size())) {
    ruta = RutaPerfil(FJuego.Carpetas.Configuracion(), perfiles[FJuego.IndicePerfil]);
    if (!LeerPerfil(ruta, perfil)) ruta.clear();
  }
  TF_Conectarse d(EntornoOnline(), perfil.Nombre, perfil.ContrasenyaMD5, Espera);
  d.AbrirRegistro = [this] {
    AbrirPaginaWeb(PaginaRegistro);
    return true;
  };
  TConexionOnline r;
  switch (d.Mostrar()) {
    case TF_Conectarse::TResultado::Cancelado: return r;
    case TF_Conectarse::TResultado::SinConexion: r.Seguir = true; return r;
    case TF_Conectarse::TResultado::Conectado: break;
  }
  r.Seguir = true;
  r.Cuenta = d.Cuenta();
  // The profile remembers the password of its own account as the box says, like the
  // options dialog does.
  if (!ruta.empty() && Mayusculas(perfil.Nombre) == Mayusculas(d.e_Usuario) && !Repitiendo() && !FJuego.Demo) {
    const std::string digesto = d.bcb_Recordar ? r.Cuenta->ContrasenyaMD5 : "";
    if (digesto != perfil.ContrasenyaMD5) {
      perfil.ContrasenyaMD5 = digesto;
      std::string motivo;
      if (!EscribirPerfil(ruta, perfil, &motivo)) LogLine("ERROR saving the profile " + ruta + ": " + motivo, true);
    }
  }
  return r;
}

void TF_Principal::MenuUnirseOnline() {
  const bool antes = FSDLTimer.Enabled();
  FSDLTimer.SetEnabled(false);
  const TConexionOnline c = ConectarseOnline("m57");
  if (c.Seguir) {
    TF_PartidasOnline d(EntornoOnline(), c.Cuenta, VersionSesionOnline(), static_cast<uint16_t>(FJuego.FicheroConfiguracion.Puerto));
    if (d.Mostrar() == TF_PartidasOnline::TResultado::Unirse) UnirseOnline(d.Direccion());
  }
  if (FDialogos->AlCerrarMensaje) FDialogos->AlCerrarMensaje();
  FSDLTimer.SetEnabled(antes);
}

void TF_Principal::MenuCrearOnline() {
  const bool antes = FSDLTimer.Enabled();
  FSDLTimer.SetEnabled(false);
  const TConexionOnline c = ConectarseOnline("m56");
  if (c.Seguir) CrearOnline(c.Cuenta);
  if (FDialogos->AlCerrarMensaje) FDialogos->AlCerrarMensaje();
  FSDLTimer.SetEnabled(antes);
}

std::string TF_Principal::VersionSesionOnline() { return "1"; }

void TF_Principal::UnirseOnline(const std::string& Direccion) { LogLine("online: joining " + Direccion); }

void TF_Principal::CrearOnline(const std::optional<TCredencialesWeb>& Cuenta) {
  LogLine(std::string("online: creating a session") + (Cuenta ? " as " + Cuenta->Nombre : " without the list"));
}
