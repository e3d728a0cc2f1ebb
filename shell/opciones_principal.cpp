// The options dialog as the main window opens it: on the first run and from the menu.
#include <sys/resource.h>

#include "shell/principal.h"
#include "input/teclas.h"

TF_Opciones::TResultado TF_Principal::MostrarOpciones() {
  auto& c = FJuego.FicheroConfiguracion;
  // Without the web client (the program is closing) requests answer "no contact".
  if (!FCuentaWeb) FCuentaWeb = std::make_unique<TCuentaWebSinConexion>();
  TEntornoOpciones e{.CarpetaPrograma = FJuego.CarpetaPrograma,
                     .CarpetaConfiguracion = FJuego.Carpetas.Configuracion(),
                     .ListaPerfiles = FJuego.ListaPerfiles,
                     .ListaPaises = FJuego.ListaPaises,
                     .Lenguaje = *FLenguaje,
                     .Dialogos = *FDialogos,
                     .Capa = *FCapa,
                     .Plataforma = FPlataforma,
                     .MotorSonido = FJuego.MotorSonido.get(),
                     .Cuenta = FCuentaWeb.get(),
                     .Ajustes = {AltaPrioridad, c.Transparencias, c.VTransparentes, c.Puerto},
                     .GuardarAjustes = {},
                     .CodigoTecla = {}};
  e.GuardarAjustes = [this, &c](const TAjustesOpciones& a) {
    AltaPrioridad = a.AltaPrioridad;
    c.Transparencias = a.Transparencias;
    c.VTransparentes = a.VTransparentes;
    c.Puerto = a.Puerto;
    FDialogos->VTransparentes = a.VTransparentes;
    GrabarConfiguracion();
    setpriority(PRIO_PROCESS, 0, AltaPrioridad ? -5 : 0);
  };
  e.CodigoTecla = [](const SDL_Keysym& k) { return VKDeEvento(k); };
  TF_Opciones opciones(std::move(e));
  const TF_Opciones::TResultado r = opciones.Mostrar();
  // The press that closed the dialog must not act again in the menu.
  if (FDialogos->AlCerrarMensaje) FDialogos->AlCerrarMensaje();
  if (c.PantallaCompleta && !FPlataforma.Headless()) SDL_ShowCursor(SDL_DISABLE);
  return r;
}
