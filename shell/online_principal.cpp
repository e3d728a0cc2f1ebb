// The menu's online entries: the "Conectarse" and "PartidasOnline" dialogs, and the
// announcement of a session this computer serves on the records service.
#include <algorithm>

#include "engine/log.h"
#include "engine/texto_utf8.h"
#include "interface/conectarse.h"
#include "interface/partidas_online.h"
#include "interface/perfil.h"
#include "net/paquete.h"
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
    TF_PartidasOnline d(EntornoOnline(), c.Cuenta, VersionSesionOnline(), PuertoSesion());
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

uint16_t TF_Principal::PuertoSesion() const {
  // The configuration keeps it as a signed 16-bit number.
  const int puerto = FJuego.FicheroConfiguracion.Puerto;
  return static_cast<uint16_t>(puerto > 0 ? puerto : 6500);
}

std::string TF_Principal::VersionSesionOnline() { return std::to_string(VersionProtocolo); }

void TF_Principal::UnirseOnline(const std::string& Direccion) {
  FDialogos->MostrarEspera(FLenguaje->Texto("m57"));
  std::string error;
  const bool unido = UnirseSesion(Direccion, error);
  FDialogos->OcultarEspera();
  if (!unido) Mensaje(FLenguaje->Texto("m35") + (error.empty() ? "" : "\r\r" + error));
}

TAnuncioSesion TF_Principal::AnuncioSesion(const TResumenSesion& R, const std::string& Cuenta) const {
  TAnuncioSesion a;
  // The session bears the name of the account that made it.
  a.Nombre = Cuenta;
  a.Fase = R.Fase;
  a.Nivel = R.Nivel;
  a.Puerto = R.Puerto;
  // Before the game starts, each computer in brings at least its own player.
  a.Jugadores = std::min(8, std::max(static_cast<int>(R.Jugadores.size()), R.EnJuego ? 0 : R.Equipos));
  a.Version = VersionSesionOnline();
  return a;
}

void TF_Principal::CrearOnline(const std::optional<TCredencialesWeb>& Cuenta) {
  FDialogos->MostrarEspera(FLenguaje->Texto("m56"));
  std::string error;
  const bool creada = CrearSesion(PuertoSesion(), error);
  FDialogos->OcultarEspera();
  if (!creada) {
    Mensaje(FLenguaje->Texto("m34") + (error.empty() ? "" : "\r\r" + error));
    return;
  }
  // The session goes on without the list when the service cannot be reached: its address
  // is then given to the players by hand.
  if (!Cuenta || !FJuego.ClienteWeb) {
    AvisoPublicacion("m38");
    return;
  }
  FPublicacion = std::make_unique<TPublicacionSesion>(*FJuego.ClienteWeb, *Cuenta);
  FAvisoPublicacion = false;
  FPublicacion->Publicar(AnuncioSesion(ResumenSesion(), Cuenta->Nombre), FPlataforma.Reloj());
}

void TF_Principal::ActualizarPublicacion() {
  if (!FPublicacion) return;
  const TResumenSesion r = ResumenSesion();
  if (!r.Activa || !r.Servidor || !FJuego.ClienteWeb) {
    // The session is over, or another computer serves it now: off the list.
    FPublicacion.reset();
    return;
  }
  const bool cambio = FPublicacion->Actualizar(AnuncioSesion(r, FPublicacion->Cuenta().Nombre), FPlataforma.Reloj());
  if (cambio && !FAvisoPublicacion && *FPublicacion->ClaveAviso()) {
    FAvisoPublicacion = true;
    AvisoPublicacion(FPublicacion->ClaveAviso());
  }
}

void TF_Principal::AvisoPublicacion(const char* Clave) {
  // In the lobby a message (the session keeps answering meanwhile); once the game runs, a
  // chat line, as a message box would hold the game of every computer.
  if (ResumenSesion().EnJuego) return AvisoRed(FLenguaje->Texto(Clave));
  LogLine(FLenguaje->Texto(Clave));
  Mensaje(FLenguaje->Texto(Clave));
}
