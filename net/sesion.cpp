#include "net/sesion.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int CanalPartida = 0;
constexpr size_t MaxPares = 16;
// A computer that does not answer for this long is gone (ENet's own timeout, in ms).
constexpr uint32_t TiempoMuerto = 2500;
// In the game every computer sends its input many times a second: one silent for this long
// has stopped (ENet's own timeout backs off, and would take longer to say so).
constexpr uint32_t SilencioMaximo = 2000;
constexpr uint32_t MaxAdelanto = 1024;  // ticks of input a computer may send ahead
constexpr uint32_t Historia = 512;      // ticks of input kept after they ran
constexpr int MaxRetardo = 12;          // ticks: beyond this the game no longer feels like one
constexpr uint32_t CadaHuella = 256;

bool EnetIniciada() {
  static const bool Ok = enet_initialize() == 0;
  return Ok;
}

}  // namespace

TSesion::~TSesion() {
  if (!FHost) return;
  for (size_t i = 0; i < FHost->peerCount; ++i)
    if (FHost->peers[i].state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&FHost->peers[i], 0);
  enet_host_flush(FHost);
  enet_host_destroy(FHost);
}

bool TSesion::Abrir(uint16_t Puerto, std::string& Error) {
  if (!EnetIniciada()) {
    Error = "the network library cannot start";
    return false;
  }
  ENetAddress Dir{};
  Dir.host = ENET_HOST_ANY;
  Dir.port = Puerto;
  FHost = enet_host_create(&Dir, MaxPares, 1, 0, 0);
  if (!FHost) {
    Error = "UDP port " + std::to_string(Puerto) + " cannot be opened (is it in use?)";
    return false;
  }
  return true;
}

uint64_t TSesion::BytesEnRed() const {
  return FHost ? static_cast<uint64_t>(FHost->totalSentData) + 28ull * FHost->totalSentPackets : 0;
}

uint16_t TSesion::Puerto() const { return FHost ? FHost->address.port : 0; }

int TSesion::NumEquipos() const {
  return static_cast<int>(std::count_if(FEquipos.begin(), FEquipos.end(), [](const TEquipo& E) { return E.Presente; }));
}

std::unique_ptr<TSesion> TSesion::Crear(uint16_t Puerto, const TAjustes& A, std::string& Error) {
  std::unique_ptr<TSesion> S(new TSesion());
  if (!S->Abrir(Puerto, Error)) return nullptr;
  S->FAjustes = A;
  S->FYo = S->FServidor = 0;
  S->FEquipos[0].Presente = S->FEquipos[0].Listo = true;
  S->FEquipos[0].Bots = A.Bots;
  S->FFase = TFase::Sala;
  S->ComprobarInicio();
  return S;
}

std::unique_ptr<TSesion> TSesion::Unirse(const std::string& Host, uint16_t Puerto, const TAjustes& A,
                                         std::string& Error) {
  std::unique_ptr<TSesion> S(new TSesion());
  if (!S->Abrir(0, Error)) return nullptr;
  S->FAjustes = A;
  ENetAddress Dir{};
  Dir.port = Puerto;
  if (enet_address_set_host(&Dir, Host.c_str()) != 0) {
    Error = "the address " + Host + " cannot be found";
    return nullptr;
  }
  S->FAlServidor = enet_host_connect(S->FHost, &Dir, 1, 0);
  if (!S->FAlServidor) {
    Error = "cannot connect to " + Host;
    return nullptr;
  }
  enet_peer_timeout(S->FAlServidor, 0, TiempoMuerto, TiempoMuerto);
  return S;
}

int TSesion::EquipoDe(_ENetPeer* P) const {
  for (size_t i = 0; i < FEquipos.size(); ++i)
    if (FEquipos[i].Par == P && FEquipos[i].Presente) return static_cast<int>(i);
  return -1;
}

void TSesion::Enviar(_ENetPeer* P, const TPaquete& Q) {
  if (!P) return;
  const std::string B = EscribirPaquete(Q);
  ENetPacket* K = enet_packet_create(B.data(), B.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(P, CanalPartida, K) != 0) enet_packet_destroy(K);
  else FBytesEnviados += B.size();
}

void TSesion::EnviarATodos(const TPaquete& Q) {
  for (size_t i = 0; i < FEquipos.size(); ++i)
    if (i != FYo && FEquipos[i].Presente && FEquipos[i].Par && !FEquipos[i].Perdido) Enviar(FEquipos[i].Par, Q);
}

void TSesion::Atender(uint32_t EsperaMs) {
  if (!FHost) return;
  ENetEvent E;
  int r = enet_host_service(FHost, &E, EsperaMs);
  while (r > 0) {
    switch (E.type) {
      case ENET_EVENT_TYPE_CONNECT: Conectado(E.peer); break;
      case ENET_EVENT_TYPE_DISCONNECT: Desconectado(E.peer, E.data); break;
      case ENET_EVENT_TYPE_RECEIVE: {
        if (const int De = EquipoDe(E.peer); De >= 0) FEquipos[static_cast<size_t>(De)].UltimaNoticia = enet_time_get();
        const auto Q = LeerPaquete(std::string_view(reinterpret_cast<const char*>(E.packet->data), E.packet->dataLength));
        enet_packet_destroy(E.packet);
        if (Q) Recibido(E.peer, *Q);
        else Descartar();
        break;
      }
      default: break;
    }
    if (!FHost) return;
    r = enet_host_check_events(FHost, &E);
  }
  if (FFase == TFase::EnJuego) {
    const uint32_t Ahora = enet_time_get();
    for (size_t i = 0; i < FEquipos.size(); ++i) {
      TEquipo& Q = FEquipos[i];
      if (i == FYo || !Q.Presente || !Q.Par || Q.Perdido || Q.UltimoTick) continue;
      if (!Q.UltimaNoticia) Q.UltimaNoticia = Ahora;
      if (Ahora - Q.UltimaNoticia <= SilencioMaximo) continue;
      _ENetPeer* Par = Q.Par;
      Desconectado(Par, 0);
      enet_peer_reset(Par);
      if (!FHost) return;
    }
  }
  // The round trip to the slowest computer sets how far ahead inputs go.
  uint32_t Rtt = 0;
  for (size_t i = 0; i < FEquipos.size(); ++i)
    if (i != FYo && FEquipos[i].Presente && FEquipos[i].Par && !FEquipos[i].Perdido)
      Rtt = std::max(Rtt, FEquipos[i].Par->roundTripTime);
  FIdaVuelta = Rtt;
  enet_host_flush(FHost);
}

void TSesion::Conectado(_ENetPeer* P) {
  enet_peer_timeout(P, 0, TiempoMuerto, TiempoMuerto);
  if (P == FAlServidor) {
    Enviar(P, TPaquete{.Tipo = TTipoPaquete::Hola, .Texto = FAjustes.Version});
    return;
  }
  // A computer we were sent to meet: say who we are.
  if (EquipoDe(P) >= 0) {
    Enviar(P, TPaquete{.Tipo = TTipoPaquete::Presentacion, .Equipo = FYo});
    ComprobarListo();
    return;
  }
  // Someone who has not said who it is yet: a joiner (to the server) or a computer of the session.
  FPorPresentar.push_back(P);
}

// Once connected to every computer it was given, a joiner tells the server.
void TSesion::ComprobarListo() {
  if (FYo == 0 || FFase != TFase::Sala) return;
  for (size_t i = 0; i < FEquipos.size(); ++i)
    if (i != FYo && FEquipos[i].Presente && (!FEquipos[i].Par || FEquipos[i].Par->state != ENET_PEER_STATE_CONNECTED))
      return;
  Enviar(FEquipos[0].Par, TPaquete{.Tipo = TTipoPaquete::Listo, .Equipo = FYo, .Tick = FAjustes.Bots});
}

// A computer that says goodbye leaves with this word; a silent one times out.
constexpr uint32_t DatoDespedida = 1;

void TSesion::Desconectado(_ENetPeer* P, uint32_t Dato) {
  std::erase(FPorPresentar, P);
  if (P == FAlServidor && FFase == TFase::Conectando) {
    FAlServidor = nullptr;
    Terminar(TAviso::SinConexion);
    return;
  }
  const int E = EquipoDe(P);
  if (E < 0) return;
  FEquipos[static_cast<size_t>(E)].Par = nullptr;
  if (FFase == TFase::Sala) {
    FEquipos[static_cast<size_t>(E)] = TEquipo{};
    FAvisos.push_back({TAviso::Salio, static_cast<uint8_t>(E), ""});
    if (static_cast<uint8_t>(E) == FServidor) Terminar(TAviso::Perdida);
    return;
  }
  if (Dato == DatoDespedida && FEquipos[static_cast<size_t>(E)].Motivo == TMotivo::Caido)
    FEquipos[static_cast<size_t>(E)].Motivo = TMotivo::Salio;
  Perder(static_cast<uint8_t>(E));
}

// Contact with E is lost mid-game: what we have of its input goes to the others, and the
// server settles the last tick it plays as the furthest any computer has.
void TSesion::Perder(uint8_t E) {
  TEquipo& Q = FEquipos[E];
  if (Q.Perdido || Q.UltimoTick || FFase != TFase::EnJuego) return;
  Q.Perdido = true;
  for (auto& [T, Entrada] : Q.Reenviadas)
    if (T >= FTick) Q.Entradas.try_emplace(T, std::move(Entrada));
  Q.Reenviadas.clear();
  uint32_t Ultimo = FTick ? FTick - 1 : 0;
  if (!Q.Entradas.empty()) Ultimo = std::max(Ultimo, Q.Entradas.rbegin()->first);
  const bool SinNada = Q.Entradas.empty() && FTick == 0;
  // Forward its input (in packets of up to 64 ticks) so that nobody lacks what another has.
  TPaquete Reenvio{.Tipo = TTipoPaquete::Entradas, .Equipo = E};
  for (auto It = Q.Entradas.lower_bound(FTick > Historia ? FTick - Historia : 0); It != Q.Entradas.end();) {
    Reenvio.Tick = It->first;
    Reenvio.Ticks.clear();
    while (It != Q.Entradas.end() && It->first == Reenvio.Tick + Reenvio.Ticks.size() &&
           Reenvio.Ticks.size() < MaxTicksPaquete)
      Reenvio.Ticks.push_back((It++)->second);
    EnviarATodos(Reenvio);
  }
  if (E == FServidor) ComprobarServidor();
  TPaquete Informe{.Tipo = TTipoPaquete::Perdido, .Equipo = E, .Tick = SinNada ? 0 : Ultimo};
  Q.Informes[FYo] = Informe.Tick;
  if (Servidor()) {
    Decidir(E);
  } else {
    Enviar(FEquipos[FServidor].Par, Informe);
  }
}

// The server's choice once every computer told what it has of E's input.
void TSesion::Decidir(uint8_t E) {
  TEquipo& Q = FEquipos[E];
  if (!Q.Perdido || Q.UltimoTick) return;
  uint32_t Ultimo = 0;
  for (size_t i = 0; i < FEquipos.size(); ++i) {
    if (i == E || !FEquipos[i].Presente || FEquipos[i].Perdido) continue;
    const auto It = Q.Informes.find(static_cast<uint8_t>(i));
    if (It == Q.Informes.end()) return;  // still waiting for that computer's word
    Ultimo = std::max(Ultimo, It->second);
  }
  TPaquete Baja{.Tipo = TTipoPaquete::Baja, .Equipo = E, .Tick = Ultimo, .Motivo = Q.Motivo};
  EnviarATodos(Baja);
  Recibido(nullptr, Baja);
}

// A computer of the game met late: it gets our input so far, as the others did.
void TSesion::Ponerse(uint8_t E) {
  const TEquipo& Yo = FEquipos[FYo];
  TPaquete P{.Tipo = TTipoPaquete::Entradas, .Equipo = FYo};
  for (auto It = Yo.Entradas.begin(); It != Yo.Entradas.end();) {
    if (FPendiente.size() && It->first >= FPrimeroPendiente) break;  // these go out with the rest
    P.Tick = It->first;
    P.Ticks.clear();
    while (It != Yo.Entradas.end() && It->first == P.Tick + P.Ticks.size() && P.Ticks.size() < MaxTicksPaquete &&
           !(FPendiente.size() && It->first >= FPrimeroPendiente))
      P.Ticks.push_back((It++)->second);
    Enviar(FEquipos[E].Par, P);
  }
}

// The lowest-numbered computer in the game other than E.
int TSesion::Sucesor(uint8_t E) const {
  for (size_t i = 0; i < FEquipos.size(); ++i)
    if (i != E && FEquipos[i].Presente && !FEquipos[i].UltimoTick && (!FEquipos[i].Perdido || i == FYo))
      return static_cast<int>(i);
  return -1;
}

// When the server is gone, the lowest-numbered computer left takes over.
void TSesion::ComprobarServidor() {
  for (size_t i = 0; i < FEquipos.size(); ++i) {
    const TEquipo& Q = FEquipos[i];
    if (!Q.Presente || Q.Perdido || Q.UltimoTick) continue;
    if (i == FServidor) return;
    FServidor = static_cast<uint8_t>(i);
    if (Servidor()) {
      FAvisos.push_back({TAviso::SomosServidor, FYo, ""});
      EnviarATodos(TPaquete{.Tipo = TTipoPaquete::Servidor, .Equipo = FYo});
      // Reports that reached the old server are asked again by the lost computers' forwarding.
      for (size_t j = 0; j < FEquipos.size(); ++j)
        if (FEquipos[j].Perdido) Decidir(static_cast<uint8_t>(j));
    } else {
      FAvisos.push_back({TAviso::NuevoServidor, FServidor, ""});
      // Tell the new server what we have of every computer still being settled.
      for (size_t j = 0; j < FEquipos.size(); ++j) {
        const TEquipo& L = FEquipos[j];
        if (!L.Perdido || L.UltimoTick) continue;
        const uint32_t U = L.Entradas.empty() ? (FTick ? FTick - 1 : 0) : L.Entradas.rbegin()->first;
        Enviar(FEquipos[FServidor].Par, TPaquete{.Tipo = TTipoPaquete::Perdido, .Equipo = static_cast<uint8_t>(j), .Tick = U});
      }
    }
    return;
  }
}

void TSesion::EmpezarYa() {
  FAjustes.EquiposParaEmpezar = 1;
  ComprobarInicio();
}

void TSesion::ComprobarInicio() {
  if (!Servidor() || FFase != TFase::Sala) return;
  int Listos = 0;
  for (const TEquipo& Q : FEquipos)
    if (Q.Presente) {
      if (!Q.Listo) return;
      ++Listos;
    }
  if (Listos < FAjustes.EquiposParaEmpezar) return;
  TPaquete Inicio{.Tipo = TTipoPaquete::Empezar, .Semilla = FAjustes.Semilla, .MsTick = FAjustes.MsTick,
                  .Invulnerable = FAjustes.Invulnerable};
  for (size_t i = 0; i < FEquipos.size(); ++i)
    if (FEquipos[i].Presente) Inicio.Equipos.push_back({static_cast<uint8_t>(i), 0, 0, FEquipos[i].Bots});
  EnviarATodos(Inicio);
  Recibido(nullptr, Inicio);
}

void TSesion::ComprobarCatalogo(const TPaquete& Q) {
  for (const auto& Fase : Q.Fases) {
    const std::string& Id = Fase.first;
    const std::string& Crc = Fase.second;
    const auto It = std::find_if(FAjustes.Catalogo.begin(), FAjustes.Catalogo.end(),
                                 [&Id](const auto& F) { return F.first == Id; });
    const bool Falta = It == FAjustes.Catalogo.end();
    if (Falta || It->second != Crc) {
      const TMotivo M = Falta ? TMotivo::SinFase : TMotivo::FaseAlterada;
      Enviar(FAlServidor, TPaquete{.Tipo = TTipoPaquete::Rechazo, .Motivo = M, .Texto = Id});
      FAvisos.push_back({Falta ? TAviso::SinFase : TAviso::FaseAlterada, FYo, Id});
      enet_peer_disconnect_later(FAlServidor, 0);
      FFase = TFase::Terminada;
      return;
    }
  }
  FCatalogo = Q.Fases;
  // Our catalogue plays the server's: ask to be let in.
  Enviar(FAlServidor, TPaquete{.Tipo = TTipoPaquete::Listo});
}

void TSesion::Recibido(_ENetPeer* P, const TPaquete& Q) {
  const int De = P ? EquipoDe(P) : FYo;
  const bool Nuevo = P && De < 0;
  switch (Q.Tipo) {
    case TTipoPaquete::Hola: {
      if (!Nuevo || !Servidor()) return Descartar();
      TMotivo M{};
      if (Q.Texto != FAjustes.Version) M = TMotivo::Version;
      else if (FFase != TFase::Sala) M = TMotivo::Empezada;
      else if (NumEquipos() >= static_cast<int>(MaxEquipos)) M = TMotivo::Llena;
      if (M != TMotivo{}) {
        Enviar(P, TPaquete{.Tipo = TTipoPaquete::Rechazo, .Motivo = M});
        enet_peer_disconnect_later(P, 0);
        return;
      }
      TPaquete C{.Tipo = TTipoPaquete::Catalogo};
      C.Fases.assign(FAjustes.Catalogo.begin(), FAjustes.Catalogo.begin() +
                                                    static_cast<long>(std::min(FAjustes.Catalogo.size(), MaxFasesCatalogo)));
      Enviar(P, C);
      return;
    }
    case TTipoPaquete::Catalogo:
      if (P != FAlServidor || FFase != TFase::Conectando) return Descartar();
      return ComprobarCatalogo(Q);
    case TTipoPaquete::Rechazo:
      if (P == FAlServidor && FFase == TFase::Conectando) {
        FAvisos.push_back({TAviso::Rechazada, 0, Q.Motivo == TMotivo::Version ? "version" : ""});
        FFase = TFase::Terminada;
        return;
      }
      if (Nuevo && Servidor()) {  // a joiner lacks a stage: the server's players are told
        FAvisos.push_back({Q.Motivo == TMotivo::SinFase ? TAviso::SinFase : TAviso::FaseAlterada, MaxEquipos, Q.Texto});
        return;
      }
      return Descartar();
    case TTipoPaquete::Listo: {
      if (Servidor() && Nuevo && FFase == TFase::Sala && std::count(FPorPresentar.begin(), FPorPresentar.end(), P)) {
        // A joiner whose catalogue matches: give it a number and the computers to meet.
        size_t N = 1;
        while (N < MaxEquipos && FEquipos[N].Presente) ++N;
        if (N >= MaxEquipos) return Descartar();
        TPaquete B{.Tipo = TTipoPaquete::Bienvenida, .Equipo = static_cast<uint8_t>(N)};
        for (size_t i = 0; i < FEquipos.size(); ++i)
          if (i != FYo && FEquipos[i].Presente)
            B.Equipos.push_back({static_cast<uint8_t>(i), FEquipos[i].Ip, FEquipos[i].PuertoRed, 0});
        std::erase(FPorPresentar, P);
        TEquipo& Q2 = FEquipos[N];
        Q2 = TEquipo{};
        Q2.Par = P;
        Q2.Presente = true;
        Q2.Ip = P->address.host;
        Q2.PuertoRed = P->address.port;
        Enviar(P, B);
        FAvisos.push_back({TAviso::Unido, static_cast<uint8_t>(N), ""});
        return;
      }
      if (Servidor() && De > 0 && FFase == TFase::Sala) {  // a joiner met everyone
        FEquipos[static_cast<size_t>(De)].Listo = true;
        FEquipos[static_cast<size_t>(De)].Bots = static_cast<uint8_t>(std::min<uint32_t>(Q.Tick, 8));
        ComprobarInicio();
        return;
      }
      return Descartar();
    }
    case TTipoPaquete::Bienvenida: {
      if (P != FAlServidor || FFase != TFase::Conectando || Q.Equipo == 0) return Descartar();
      FYo = Q.Equipo;
      FServidor = 0;
      FFase = TFase::Sala;
      FEquipos[FYo].Presente = FEquipos[FYo].Listo = true;
      FEquipos[0] = TEquipo{};
      FEquipos[0].Par = P;
      FEquipos[0].Presente = true;
      for (const TEquipoRed& R : Q.Equipos) {
        if (R.Numero == 0 || R.Numero == FYo) continue;
        ENetAddress Dir{R.Ip, R.Puerto};
        TEquipo& O = FEquipos[R.Numero];
        O = TEquipo{};
        O.Presente = true;
        O.Par = enet_host_connect(FHost, &Dir, 1, 0);
        if (O.Par) enet_peer_timeout(O.Par, 0, TiempoMuerto, TiempoMuerto);
      }
      FAvisos.push_back({TAviso::Unido, FYo, ""});
      [[fallthrough]];
    }
    case TTipoPaquete::Presentacion: {
      if (Q.Tipo == TTipoPaquete::Presentacion) {
        if (!Nuevo || FFase == TFase::Conectando || FFase == TFase::Terminada || Q.Equipo == FYo || Q.Equipo == 0 ||
            Servidor())
          return Descartar();
        // A computer that joined after us introduces itself. The game may have started
        // already (the server's word can come first): then it is one of the computers the
        // game started with, and it gets what we sent the others so far.
        TEquipo& O = FEquipos[Q.Equipo];
        if ((O.Presente && O.Par && O.Par != P) || (FFase == TFase::EnJuego && !O.Presente)) return Descartar();
        O.Presente = true;
        O.Par = P;
        std::erase(FPorPresentar, P);
        if (FFase == TFase::EnJuego) return Ponerse(Q.Equipo);
        FAvisos.push_back({TAviso::Unido, Q.Equipo, ""});
      }
      return ComprobarListo();
    }
    case TTipoPaquete::Empezar: {
      if (De != FServidor || FFase != TFase::Sala) return Descartar();
      FSemilla = Q.Semilla;
      FMsTick = Q.MsTick;
      FInvulnerable = Q.Invulnerable;
      FEquiposInicio = Q.Equipos;
      // The computers the game starts with, whether or not they introduced themselves yet.
      for (size_t i = 0; i < FEquipos.size(); ++i)
        FEquipos[i].Presente =
            std::any_of(Q.Equipos.begin(), Q.Equipos.end(), [&](const TEquipoRed& R) { return R.Numero == i; });
      FFase = TFase::EnJuego;
      return;
    }
    case TTipoPaquete::Entradas: {
      if (De < 0 || FFase != TFase::EnJuego || Q.Equipo == FYo) return Descartar();
      TEquipo& O = FEquipos[Q.Equipo];
      if (!O.Presente || Q.Tick + Q.Ticks.size() > FTick + MaxAdelanto) return Descartar();
      // Another's input forwarded by a computer that lost contact with it: kept aside until
      // we lose it too, so that a computer still talking to us is never spoken for.
      if (Q.Equipo != De && !O.Perdido && !O.UltimoTick) {
        for (size_t i = 0; i < Q.Ticks.size() && O.Reenviadas.size() < 2 * Historia; ++i)
          O.Reenviadas.try_emplace(Q.Tick + static_cast<uint32_t>(i), Q.Ticks[i]);
        return;
      }
      for (size_t i = 0; i < Q.Ticks.size(); ++i) {
        const uint32_t T = Q.Tick + static_cast<uint32_t>(i);
        if (T >= FTick && (!O.UltimoTick || T <= *O.UltimoTick)) O.Entradas.try_emplace(T, Q.Ticks[i]);
      }
      return;
    }
    case TTipoPaquete::Huella:
      if (De < 0 || De == FYo || FFase != TFase::EnJuego) return Descartar();
      return ComprobarHuella(static_cast<uint8_t>(De), Q.Tick, Q.Huella);
    case TTipoPaquete::Chat:
      if (De < 0 || De == FYo) return Descartar();
      FChat.push_back({static_cast<uint8_t>(De), Q.Nombre, Q.Texto});
      return;
    case TTipoPaquete::Perdido: {
      if (De < 0 || Q.Equipo == FYo || FFase != TFase::EnJuego) return Descartar();
      // Kept by everyone: a computer that becomes the server later decides with them.
      TEquipo& L = FEquipos[Q.Equipo];
      L.Informes[static_cast<uint8_t>(De)] = Q.Tick;
      if (!Servidor()) return;
      if (!L.Perdido && !L.UltimoTick) {
        // Another computer lost it first: the server drops it too.
        if (L.Par) enet_peer_disconnect(L.Par, 0);
        Perder(Q.Equipo);
      }
      return Decidir(Q.Equipo);
    }
    case TTipoPaquete::Baja: {
      if (Q.Equipo == FYo || FFase != TFase::EnJuego) return Descartar();
      // From the server, or, about the server itself, from the one who takes over from it
      // (it may learn that the server is gone before we do).
      if (De != FServidor && !(P && Q.Equipo == FServidor && De == Sucesor(Q.Equipo))) return Descartar();
      TEquipo& L = FEquipos[Q.Equipo];
      if (L.UltimoTick) return;
      for (auto& [T, Entrada] : L.Reenviadas)
        if (T >= FTick) L.Entradas.try_emplace(T, std::move(Entrada));
      L.Reenviadas.clear();
      L.UltimoTick = std::max(Q.Tick, FTick ? FTick - 1 : 0);
      L.Motivo = Q.Motivo;
      L.Perdido = true;
      for (auto It = L.Entradas.upper_bound(*L.UltimoTick); It != L.Entradas.end();) It = L.Entradas.erase(It);
      if (L.Par) enet_peer_disconnect(L.Par, 0);
      L.Par = nullptr;
      if (Q.Equipo == FServidor) ComprobarServidor();
      return;
    }
    case TTipoPaquete::Expulsar:
      if (De != FServidor) return Descartar();
      FAvisos.push_back({TAviso::Expulsado, FYo, ""});
      Salir();
      return;
    case TTipoPaquete::Servidor:
      if (De < 0 || Q.Equipo != De) return Descartar();
      if (FServidor != De) {
        FServidor = static_cast<uint8_t>(De);
        FAvisos.push_back({TAviso::NuevoServidor, FServidor, ""});
      }
      return;
    case TTipoPaquete::Desincronizado:
      if (De < 0) return Descartar();
      Terminar(TAviso::Desincronizada);
      return;
  }
}

void TSesion::ComprobarHuella(uint8_t E, uint32_t Tick, uint64_t H) {
  if (Tick % CadaHuella) return Descartar();
  const auto It = FHuellas.find(Tick);
  if (It == FHuellas.end()) {
    if (FHuellasAjenas.size() < 64) FHuellasAjenas[Tick][E] = H;
    return;
  }
  if (It->second != H) {
    EnviarATodos(TPaquete{.Tipo = TTipoPaquete::Desincronizado, .Tick = Tick, .Huella = It->second});
    Terminar(TAviso::Desincronizada);
  }
}

bool TSesion::TickListo() const {
  if (FFase != TFase::EnJuego) return false;
  for (size_t i = 0; i < FEquipos.size(); ++i) {
    const TEquipo& Q = FEquipos[i];
    if (!Q.Presente || (Q.UltimoTick && *Q.UltimoTick < FTick)) continue;
    if (!Q.Entradas.count(FTick)) return false;
  }
  return true;
}

const TEntradaTick* TSesion::EntradaDe(uint8_t E) const {
  if (E >= MaxEquipos) return nullptr;
  const auto It = FEquipos[E].Entradas.find(FTick);
  return It == FEquipos[E].Entradas.end() ? nullptr : &It->second;
}

std::vector<std::pair<uint8_t, TMotivo>> TSesion::BajasAhora() {
  std::vector<std::pair<uint8_t, TMotivo>> R;
  for (size_t i = 0; i < FEquipos.size(); ++i) {
    TEquipo& Q = FEquipos[i];
    if (Q.Presente && Q.UltimoTick && *Q.UltimoTick + 1 == FTick) {
      R.emplace_back(static_cast<uint8_t>(i), Q.Motivo);
      Q.Presente = false;
    }
  }
  return R;
}

void TSesion::EnviarLocal(const TEntradaTick& Entrada) {
  if (FFase != TFase::EnJuego) return;
  const int64_t Hasta = static_cast<int64_t>(FTick) + FRetardo;
  if (FEnviadoHasta >= Hasta) {
    // The delay shrank: the ticks already promised stay as they are; commands wait.
    if (!FComandosPendientes.empty() || FPendiente.size() >= 2) EnviarPendiente();
    return;
  }
  TEquipo& Yo = FEquipos[FYo];
  for (int64_t T = FEnviadoHasta + 1; T <= Hasta; ++T) {
    TEntradaTick E = Entrada;
    if (T == Hasta) E.Comandos = std::exchange(FComandosPendientes, {});
    if (FPendiente.empty()) FPrimeroPendiente = static_cast<uint32_t>(T);
    FPendiente.push_back(E);
    Yo.Entradas.emplace(static_cast<uint32_t>(T), std::move(E));
  }
  FEnviadoHasta = Hasta;
  // Two ticks to a packet halves what the headers cost; a command goes at once.
  const bool Comandos = !FPendiente.back().Comandos.empty();
  if (FPendiente.size() >= 2 || Comandos || NumEquipos() <= 1 || FTick == 0) EnviarPendiente();
}

void TSesion::EnviarPendiente() {
  while (!FPendiente.empty()) {
    const size_t N = std::min(FPendiente.size(), MaxTicksPaquete);
    TPaquete P{.Tipo = TTipoPaquete::Entradas, .Equipo = FYo, .Tick = FPrimeroPendiente};
    P.Ticks.assign(FPendiente.begin(), FPendiente.begin() + static_cast<long>(N));
    FPendiente.erase(FPendiente.begin(), FPendiente.begin() + static_cast<long>(N));
    FPrimeroPendiente += static_cast<uint32_t>(N);
    EnviarATodos(P);
  }
  if (FHost) enet_host_flush(FHost);
}

void TSesion::TickHecho(std::optional<uint64_t> H) {
  if (H) {
    FHuellas[FTick] = *H;
    EnviarATodos(TPaquete{.Tipo = TTipoPaquete::Huella, .Equipo = FYo, .Tick = FTick, .Huella = *H});
    if (const auto It = FHuellasAjenas.find(FTick); It != FHuellasAjenas.end()) {
      for (const auto& [E, Otra] : It->second) ComprobarHuella(E, FTick, Otra);
      FHuellasAjenas.erase(It);
    }
    while (FHuellas.size() > 16) FHuellas.erase(FHuellas.begin());
  }
  ++FTick;
  for (TEquipo& Q : FEquipos)
    while (!Q.Entradas.empty() && Q.Entradas.begin()->first + Historia < FTick) Q.Entradas.erase(Q.Entradas.begin());
  // The delay follows the round trip every 32 ticks: half of it, in whole ticks, at least one.
  if (FTick % 32 == 0 && FMsTick) {
    const int Ideal = static_cast<int>(std::ceil(FIdaVuelta / 2.0 / FMsTick));
    FRetardo = std::clamp(Ideal, 1, MaxRetardo);
  }
}

bool TSesion::Comando(TComando C) {
  TPaquete P{.Tipo = TTipoPaquete::Entradas, .Tick = 0, .Ticks = {TEntradaTick{}}};
  P.Ticks[0].Comandos.push_back(C);
  if (!LeerPaquete(EscribirPaquete(P)) || FComandosPendientes.size() >= 16) return false;
  FComandosPendientes.push_back(std::move(C));
  return true;
}

void TSesion::EnviarChat(const std::string& Nombre, const std::string& Texto, std::optional<uint8_t> SoloEquipo) {
  TPaquete P{.Tipo = TTipoPaquete::Chat, .Equipo = FYo, .Texto = Texto.substr(0, MaxTexto), .Nombre = Nombre.substr(0, MaxNombre),
             .Privado = SoloEquipo.has_value()};
  if (!LeerPaquete(EscribirPaquete(P))) return;  // nothing that the others would refuse
  if (!SoloEquipo) return EnviarATodos(P);
  if (*SoloEquipo < MaxEquipos && *SoloEquipo != FYo && FEquipos[*SoloEquipo].Par) Enviar(FEquipos[*SoloEquipo].Par, P);
}

void TSesion::Expulsar(uint8_t E) {
  if (!Servidor() || E == FYo || E >= MaxEquipos || !FEquipos[E].Presente) return;
  FEquipos[E].Motivo = TMotivo::Expulsado;
  Enviar(FEquipos[E].Par, TPaquete{.Tipo = TTipoPaquete::Expulsar, .Equipo = E});
  if (FEquipos[E].Par) enet_peer_disconnect_later(FEquipos[E].Par, 0);
  if (FFase == TFase::EnJuego) Perder(E);
}

void TSesion::Salir() {
  if (!FHost) return;
  // What is promised goes out first: the others may still need these ticks to reach ours.
  EnviarPendiente();
  size_t Conectados = 0;
  for (size_t i = 0; i < FHost->peerCount; ++i)
    if (FHost->peers[i].state == ENET_PEER_STATE_CONNECTED) {
      enet_peer_disconnect_later(&FHost->peers[i], DatoDespedida);
      ++Conectados;
    }
  // A short wait for the goodbyes to be acknowledged; a peer that does not answer is left.
  ENetEvent E;
  for (int Vueltas = 0; Conectados > 0 && Vueltas < 50; ++Vueltas)
    while (Conectados > 0 && enet_host_service(FHost, &E, 4) > 0) {
      if (E.type == ENET_EVENT_TYPE_DISCONNECT) --Conectados;
      if (E.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(E.packet);
    }
  if (FFase != TFase::Terminada) Terminar(TAviso::Cerrada);
}

void TSesion::Terminar(TAviso::TTipo Tipo) {
  if (FFase == TFase::Terminada) return;
  FFase = TFase::Terminada;
  FAvisos.push_back({Tipo, FYo, ""});
}
