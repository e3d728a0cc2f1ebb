/*
 * Wraps SDL's game controller subsystem for up to 16 numbered pads. The constructor starts it and
 * adds this platform's mappings; Actualizar, once a tick, closes detached pads and opens new
 * devices into slots picked by HuecoPara; Leer turns one slot's axes and buttons into input
 * states, scaled by that input's TAjustesJoystick. When the subsystem fails to start, Actualizar
 * and the destructor return at once and no pad is ever opened.
 */
#include "input/mandos.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/fichero_seguro.h"
#include "engine/log.h"

namespace {

// Gamepad buttons in the order of their numbers (1-based).
constexpr SDL_GameControllerButton BotonesMando[] = {
    SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,           SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,  SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,     SDL_CONTROLLER_BUTTON_PADDLE2,    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,     SDL_CONTROLLER_BUTTON_TOUCHPAD};
// The 17 buttons above are numbers 1 to 17, so the left trigger is 18 and the right 19 (states 21
// and 22).
constexpr int BotonGatilloIzquierdo = 18;

bool MismoGUID(const SDL_JoystickGUID& A, const SDL_JoystickGUID& B) {
  // The GUID struct has no == in C++, so its bytes are compared.
  return std::memcmp(A.data, B.data, sizeof A.data) == 0;
}

// An axis scaled to -Rango..Rango, 0 inside the dead zone and rescaled beyond it, so a
// direction is on as soon as the stick leaves the dead zone.
int Escalar(Sint16 Valor, int ZonaMuerta, int Rango) {
  // A range below 1 becomes 1, so a stick past the dead zone always gives at least ±1.
  Rango = std::max(Rango, 1);
  const double Proporcion = std::clamp(Valor / 32767.0, -1.0, 1.0);
  const double Zona = std::clamp(ZonaMuerta, 0, 100) / 100.0;
  // A zone of 100% or more turns the axis off and keeps the division below from dividing by zero.
  if (std::fabs(Proporcion) <= Zona || Zona >= 1.0) return 0;
  // E.g. a reading of about 0.75 with a 50% zone and range 1000: (0.75 - 0.5) / 0.5 = 0.5, scaled
  // to 500.
  const double Fuera = (std::fabs(Proporcion) - Zona) / (1.0 - Zona);
  const int Escalado = static_cast<int>(std::nearbyint(Fuera * Rango));
  // Just past the zone the rounding gives 0; forcing ±1 turns the direction on there.
  return Proporcion < 0 ? -std::max(Escalado, 1) : std::max(Escalado, 1);
}

void Direcciones(int X, int Y, TEstadosEntrada& Estados) {
  if (X < 0) Estados.Incluir(EstIzquierda);
  if (X > 0) Estados.Incluir(EstDerecha);
  if (Y < 0) Estados.Incluir(EstArriba);
  if (Y > 0) Estados.Incluir(EstAbajo);
}

// The mappings file is a list kept by the community for every platform; SDL takes
// each mapping in time that grows with those already known, so a huge file would delay
// the start for minutes. Only this platform's lines are added, and at most so many.
constexpr size_t MaxBytesMapas = 2u << 20;
constexpr int MaxMapas = 2000;

}  // namespace

int AnyadirMapasMandos(const std::string& Datos) {
  const std::string Plataforma = std::string("platform:") + SDL_GetPlatform() + ",";
  int Anyadidos = 0;
  size_t Inicio = 0;
  // Stops at the end of the text or after MaxMapas accepted mappings; rejected lines don't count.
  while (Inicio < Datos.size() && Anyadidos < MaxMapas) {
    size_t Fin = Datos.find('\n', Inicio);
    if (Fin == std::string::npos) Fin = Datos.size();
    std::string Linea = Datos.substr(Inicio, Fin - Inicio);
    Inicio = Fin + 1;
    if (!Linea.empty() && Linea.back() == '\r') Linea.pop_back();
    if (Linea.empty() || Linea[0] == '#' || Linea.find(Plataforma) == std::string::npos) continue;
    // SDL gives 1 for a new mapping and 0 for one updated, both counted; -1 for a rejected line.
    if (SDL_GameControllerAddMapping(Linea.c_str()) >= 0) ++Anyadidos;
  }
  return Anyadidos;
}

TMandos::TMandos(const std::filesystem::path& CarpetaPrograma) {
  // On failure FIniciado stays false, so Actualizar never opens a pad and the destructor does not
  // quit the subsystem.
  FIniciado = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!FIniciado) {
    VLMLog().LogLine(std::string("Sin joysticks: ") + SDL_GetError());
    return;
  }
  if (CarpetaPrograma.empty()) return;
  const std::filesystem::path Mapas = CarpetaPrograma / "gamecontrollerdb.txt";
  std::string Datos;
  const TResultadoFichero R = LeerFicheroRegular(Mapas.string(), MaxBytesMapas, Datos);
  // A missing file is silent; any other failure is logged and no file mappings are added.
  if (R == TResultadoFichero::NoExiste) return;
  if (R != TResultadoFichero::Correcto) {
    VLMLog().LogLine("Cannot read the pad mappings of gamecontrollerdb.txt: " + std::string(TextoResultado(R)));
    return;
  }
  VLMLog().LogLine("Pad mappings read from gamecontrollerdb.txt: " + std::to_string(AnyadirMapasMandos(Datos)));
}

TMandos::~TMandos() {
  if (!FIniciado) return;
  for (TMando& M : FMandos) Cerrar(M);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void TMandos::Cerrar(TMando& Mando) {
  // A controller owns its joystick, so closing the controller closes both.
  if (Mando.Controlador)
    SDL_GameControllerClose(Mando.Controlador);
  else if (Mando.Joystick)
    SDL_JoystickClose(Mando.Joystick);
  // GUID and Usado stay, so HuecoPara can give this number back to the same pad.
  Mando.Controlador = nullptr;
  Mando.Joystick = nullptr;
  Mando.Instancia = -1;
}

int TMandos::HuecoPara(const SDL_JoystickGUID& GUID) const {
  // Its own old number, then a number never used, then any free one.
  for (int i = 0; i < MaxMandos; ++i)
    if (FMandos[i].Usado && !FMandos[i].Joystick && MismoGUID(FMandos[i].GUID, GUID)) return i;
  // E.g. pad A left slot 0 and pad B arrives: B gets never-used slot 1, keeping 0 for A; only when
  // every slot has been used does a pad take another's old number.
  for (int i = 0; i < MaxMandos; ++i)
    if (!FMandos[i].Usado) return i;
  for (int i = 0; i < MaxMandos; ++i)
    if (!FMandos[i].Joystick) return i;
  return -1;
}

void TMandos::Abrir(int Dispositivo, SDL_JoystickID Instancia) {
  const SDL_JoystickGUID GUID = SDL_JoystickGetDeviceGUID(Dispositivo);
  const int Numero = HuecoPara(GUID);
  // With no free slot the device is not marked as failed, so it is tried again on each Actualizar.
  if (Numero < 0) return;
  TMando& M = FMandos[Numero];
  // Devices SDL has a mapping for go through the controller API, the rest as raw joysticks.
  if (SDL_IsGameController(Dispositivo)) {
    M.Controlador = SDL_GameControllerOpen(Dispositivo);
    M.Joystick = M.Controlador ? SDL_GameControllerGetJoystick(M.Controlador) : nullptr;
  } else {
    M.Joystick = SDL_JoystickOpen(Dispositivo);
  }
  if (!M.Joystick) {
    VLMLog().LogLine("No se puede abrir el joystick " + std::to_string(Dispositivo) + ": " + SDL_GetError());
    Cerrar(M);
    // The instance is remembered so Actualizar does not retry it every tick.
    FFallidos.insert(Instancia);
    return;
  }
  M.GUID = GUID;
  M.Usado = true;
  M.Instancia = SDL_JoystickInstanceID(M.Joystick);
  const char* N = SDL_JoystickName(M.Joystick);
  VLMLog().LogLine("Joystick " + std::to_string(Numero) + " conectado: " + (N ? N : "?"));
}

void TMandos::Actualizar() {
  if (!FIniciado) return;
  for (int i = 0; i < MaxMandos; ++i) {
    TMando& M = FMandos[i];
    // Detached pads are closed before new devices are scanned, so their slots are free in this
    // same call.
    if (M.Joystick && !SDL_JoystickGetAttached(M.Joystick)) {
      Cerrar(M);
      VLMLog().LogLine("Joystick " + std::to_string(i) + " desconectado");
    }
  }
  const int Dispositivos = SDL_NumJoysticks();
  for (int d = 0; d < Dispositivos; ++d) {
    const SDL_JoystickID Instancia = SDL_JoystickGetDeviceInstanceID(d);
    // Skips invalid ids, pads already open and those that failed before.
    if (Instancia < 0 || NumeroDeInstancia(Instancia) >= 0 || FFallidos.count(Instancia)) continue;
    Abrir(d, Instancia);
  }
}

bool TMandos::Conectado(int Numero) const {
  return Numero >= 0 && Numero < MaxMandos && FMandos[Numero].Joystick;
}

std::string TMandos::Nombre(int Numero) const {
  if (!Conectado(Numero)) return {};
  const char* N = SDL_JoystickName(FMandos[Numero].Joystick);
  return N ? N : "";
}

int TMandos::NumeroDeInstancia(SDL_JoystickID Instancia) const {
  for (int i = 0; i < MaxMandos; ++i)
    if (FMandos[i].Joystick && FMandos[i].Instancia == Instancia) return i;
  return -1;
}

TLecturaJoystick TMandos::Leer(const TAjustesJoystick& Ajustes) const {
  TLecturaJoystick L;
  // An unconnected or out-of-range number gives no states and zero axes.
  if (!Conectado(Ajustes.ID)) return L;
  const TMando& M = FMandos[Ajustes.ID];
  auto Eje = [&Ajustes](int i, Sint16 Valor) { return Escalar(Valor, Ajustes.ZonaMuerta[i], Ajustes.Rango[i]); };
  if (M.Controlador) {
    SDL_GameController* C = M.Controlador;
    L.Ejes = {Eje(0, SDL_GameControllerGetAxis(C, SDL_CONTROLLER_AXIS_LEFTX)),
              Eje(1, SDL_GameControllerGetAxis(C, SDL_CONTROLLER_AXIS_LEFTY)),
              Eje(2, SDL_GameControllerGetAxis(C, SDL_CONTROLLER_AXIS_RIGHTX))};
    Direcciones(L.Ejes[0], L.Ejes[1], L.Estados);
    if (SDL_GameControllerGetButton(C, SDL_CONTROLLER_BUTTON_DPAD_UP)) L.Estados.Incluir(EstArriba);
    if (SDL_GameControllerGetButton(C, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) L.Estados.Incluir(EstAbajo);
    if (SDL_GameControllerGetButton(C, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) L.Estados.Incluir(EstIzquierda);
    if (SDL_GameControllerGetButton(C, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) L.Estados.Incluir(EstDerecha);
    int Numero = 1;
    for (SDL_GameControllerButton B : BotonesMando) {
      if (SDL_GameControllerGetButton(C, B)) L.Estados.Incluir(EstadoBoton(Numero));
      ++Numero;
    }
    // Triggers are axes from 0 up; past half their travel they count as pressed.
    if (SDL_GameControllerGetAxis(C, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384)
      L.Estados.Incluir(EstadoBoton(BotonGatilloIzquierdo));
    if (SDL_GameControllerGetAxis(C, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384)
      L.Estados.Incluir(EstadoBoton(BotonGatilloIzquierdo + 1));
    return L;
  }
  SDL_Joystick* J = M.Joystick;
  // At most three axes are read; a joystick with fewer leaves the rest at 0.
  const int Ejes = std::min(SDL_JoystickNumAxes(J), 3);
  for (int i = 0; i < Ejes; ++i) L.Ejes[i] = Eje(i, SDL_JoystickGetAxis(J, i));
  Direcciones(L.Ejes[0], L.Ejes[1], L.Estados);
  if (SDL_JoystickNumHats(J) > 0) {
    const Uint8 Hat = SDL_JoystickGetHat(J, 0);
    if (Hat & SDL_HAT_UP) L.Estados.Incluir(EstArriba);
    if (Hat & SDL_HAT_DOWN) L.Estados.Incluir(EstAbajo);
    if (Hat & SDL_HAT_LEFT) L.Estados.Incluir(EstIzquierda);
    if (Hat & SDL_HAT_RIGHT) L.Estados.Incluir(EstDerecha);
  }
  // Capped at 32 so button b + 1 stays within states 4 to 35.
  const int Botones = std::min(SDL_JoystickNumButtons(J), 32);
  for (int b = 0; b < Botones; ++b)
    if (SDL_JoystickGetButton(J, b)) L.Estados.Incluir(EstadoBoton(b + 1));
  return L;
}
