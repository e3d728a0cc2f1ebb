#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interface/banderas.h"
#include "interface/capa_dialogos.h"
#include "web/cuenta_web.h"
#include "interface/dialogos.h"
#include "interface/lenguaje.h"
#include "engine/plataforma.h"
#include "engine/sonido_engine.h"

struct ImGuiInputTextCallbackData;

// Program settings the options dialog edits besides the sound engine's.
struct TAjustesOpciones {
  bool AltaPrioridad = false;
  bool Transparencias = true;
  bool VTransparentes = true;
  int16_t Puerto = 6500;
};

// Everything the options dialog uses from the game around it.
struct TEntornoOpciones {
  std::string CarpetaPrograma;                  // ends with '/'; the shipped flags
  std::string CarpetaConfiguracion;             // ends with '/'; holds Jugadores (empty: CarpetaPrograma)
  const std::vector<std::string>& ListaPerfiles;  // upper-case profile names
  const std::vector<std::string>& ListaPaises;    // lower-case country codes with a flag
  TLenguaje& Lenguaje;
  TDialogos& Dialogos;
  TCapaDialogos& Capa;
  TPlataforma& Plataforma;
  TVLMSonidoEngine* MotorSonido = nullptr;  // null: the sound boxes only keep their state
  TCuentaWeb* Cuenta = nullptr;             // null: the web service cannot be reached
  TAjustesOpciones Ajustes;
  // Applies the settings and saves the configuration (priority included).
  std::function<void(const TAjustesOpciones&)> GuardarAjustes;
  // Virtual-key code of a pressed key (0: none).
  std::function<uint16_t(const SDL_Keysym&)> CodigoTecla;
};

// The options dialog: creates, edits and switches player profiles, changes the web
// account's password, picks the language by flag and edits the sound, priority and
// transparency settings. Modal inside the game window.
class TF_Opciones {
 public:
  enum class TResultado { OK, Cancel, ErrorFatal };
  // Field order of the text fields (Tab, Enter and the key fields move along it).
  enum TCampo {
    cNinguno = -1, cNombre, cContrasenya, cNueva, cConfirmar, cPais, cJoystick,
    cIzquierda, cDerecha, cDisparo, cSalto, cVolumen, cVolumenMusica, NumCampos
  };

  explicit TF_Opciones(TEntornoOpciones Entorno);
  ~TF_Opciones();

  // FormCreate and the modal loop until saved, cancelled or a fatal error.
  TResultado Mostrar();
  // FormCreate alone (Mostrar runs it); false after a fatal error.
  bool FormCreate();

  bool CargarDatosPerfil(const std::string& Nombre);
  bool GuardarDatosPerfil(const std::string& Nombre);
  void PonerTextosOpciones();

  void sb_GuardarClick();
  void sb_CancelarClick();
  void sb_NuevoClick();
  void sb_CambiarClick();
  void sb_RegistrarseClick();
  void i_BanderaClick(int K);  // K from 1 to 9
  void cb_JugadoresChange(int Indice);
  void e_NombreExit();
  void e_PaisExit();
  void e_JoystickExit();
  void e_VolumenExit();
  void e_VolumenMusicaExit();
  void e_PuertoExit();
  void bcb_MusicaClick();
  // A key pressed in one of the four key fields.
  void TeclaPulsada(TCampo Campo, uint16_t Codigo);

  // Field checks of the dialog, as pure functions.
  static std::string TextoJoystick(const std::string& Texto);  // 0..15, two digits; "00"
  static std::string TextoVolumen(const std::string& Texto);   // 0..100, three digits; "000"
  static std::string TextoPuerto(const std::string& Texto);    // 0..66000; "6500"

  // Texts of the fields and boxes (names of the form's controls).
  std::string e_Nombre, e_Contrasenya, e_Nueva, e_Confirmar, e_Pais, e_Joystick, e_Volumen, e_Puerto;
  std::string e_VolumenMusica;  // the music volume, with the sound volume's rules
  std::string e_Izquierda, e_Derecha, e_Disparo, e_Salto;
  bool bcb_Recordar = false, bcb_Subir = true, bcb_Teclado = true, bcb_Joystick = true, bcb_Invertir = false;
  bool bcb_Musica = true, bcb_Sonidos = true, bcb_Alpha = true, bcb_Transparencias = true;
  bool bcb_VTransparentes = true, bcb_Prioridad = false, bcb_do3D = false;
  std::vector<std::string> cb_Jugadores;
  int cb_JugadoresIndice = -1;  // -1: no entry selected
  std::string TituloDe(const std::string& Clave) const;  // caption of an "Opciones" key

  uint16_t TeclaDerecha = 39, TeclaIzquierda = 37, TeclaDisparo = 32, TeclaSalto = 38;
  std::string PerfilAnterior;
  bool CreandoJugador = false;
  TResultado Resultado() const { return FResultado; }
  bool Cerrado() const { return FCerrado; }
  // Language flags offered (at most nine).
  size_t NumBanderasIdioma() const { return FIdiomas.size(); }
  // The field that has the focus (from the last frame drawn).
  TCampo CampoActivo() const { return FCampoActivo; }

  // Stand-in shown in the masked field for a remembered password: the digest is kept, the
  // password itself is not known. Typing replaces it.
  static const std::string MarcadorContrasenya;

 private:
  struct TBanderaIdioma {
    std::string Nombre;  // lower case
    SDL_Texture* Textura = nullptr;
  };

  void Dibujar();
  void DibujarPerfil(float X, float Y);
  void DibujarCuenta(float X, float Y);
  void DibujarControles(float X, float Y);
  void DibujarAjustes(float X, float Y);
  void DibujarIdiomas(float X, float Y);
  void DibujarBotones(float Y);
  bool Campo(TCampo C, std::string& Valor, float X, float Y, float Ancho);
  bool Casilla(const char* Id, bool& Valor, const std::string& Titulo, float X, float Y);
  void Titulo(const std::string& Texto, float X, float Y);
  bool Evento(const SDL_Event& E);
  // Gives the field the focus on the next frame; names and passwords keep their text, with
  // the cursor at the end, while short fields come selected to be typed over.
  void Enfocar(TCampo C);
  void Avisar(const std::string& Clave);
  // The name of a key that two of the player's actions share, or "" when none does.
  std::string TeclaRepetida() const;
  // GuardarDatosPerfil, telling the player when the file cannot be written.
  bool Grabar(const std::string& Nombre);
  static int Filtro(ImGuiInputTextCallbackData* Datos);
  void FatalBandera(const std::string& Codigo);
  void Despues(std::function<void()> Accion) { FPendientes.push_back(std::move(Accion)); }
  std::string DigestoContrasenya() const;
  std::string Texto(const char* Clave) const { return FEntorno.Lenguaje.Texto(Clave); }
  // The folder holding Jugadores: the player's configuration folder.
  const std::string& CarpetaPerfiles() const {
    return FEntorno.CarpetaConfiguracion.empty() ? FEntorno.CarpetaPrograma : FEntorno.CarpetaConfiguracion;
  }

  TEntornoOpciones FEntorno;
  std::unique_ptr<TBanderas> FBanderas;
  std::map<std::string, std::string> FTitulos;
  std::vector<TBanderaIdioma> FIdiomas;
  SDL_Texture* FBanderaPais = nullptr;
  std::string FDigestoRecordado;
  std::string FMotivoError;  // why the last profile could not be written
  bool FMusicaAntes = true;
  TCampo FCampoEnCurso = cNinguno;  // the field being drawn (for its input filter)
  TCampo FActivoEsteFrame = cNinguno;
  bool FEnterPendiente = false;
  bool FListaAbierta = false;
  bool FEnfocarVentana = true;  // the profile list is open (drawn dark blue)  // Enter outside a text field activates the focused control
  bool FPerfilIlegible = false;  // the profile in the fields could not be read: never saved unasked
  TCampo FCampoActivo = cNinguno;
  TCampo FEnfocar = cNinguno;
  TCampo FCursorAlFinal = cNinguno;  // refocused after a message: the cursor goes to the end
  bool FComerTexto = false;  // the text of a key taken by a key field is not typed anywhere
  bool FCerrado = false;
  TResultado FResultado = TResultado::Cancel;
  std::vector<std::function<void()>> FPendientes;
};
