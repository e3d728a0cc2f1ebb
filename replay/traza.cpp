/*
 * Builds one JSON line describing the game world at a tick (state, stage, players, enemies,
 * bubbles, objects and shot counts) and can write it to a trace file. TJsonTraza appends to a
 * string and keeps, for each open object or list, whether a comma is needed before the next
 * member. TTraza owns the FILE and reuses one TJsonTraza, so the line Componer returns is
 * overwritten by its next call.
 */
#include "replay/traza.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "actors/burbuja.h"
#include "actors/disparo_burbuja.h"
#include "world/mundo.h"
#include "actors/jugador.h"

namespace {

void Escapar(std::string& S, const std::string& T) {
  S += '"';
  for (unsigned char C : T) {
    switch (C) {
      case '"': S += "\\\""; break;
      case '\\': S += "\\\\"; break;
      case '\n': S += "\\n"; break;
      case '\r': S += "\\r"; break;
      case '\t': S += "\\t"; break;
      default:
        if (C < 0x20) {
          char U[8];
          std::snprintf(U, sizeof U, "\\u%04x", C);
          S += U;
        } else {
          S += static_cast<char>(C);
        }
    }
  }
  S += '"';
}


}  // namespace

// The top of FPrimero says whether the current container is still empty; a null key writes a bare
// value, as list elements and the outer object need.
void TJsonTraza::Clave(const char* C) {
  if (!FPrimero.back()) FSalida += ',';
  FPrimero.back() = false;
  if (C) {
    Escapar(FSalida, C);
    FSalida += ':';
  }
}

void TJsonTraza::AbrirObjeto(const char* C) {
  Clave(C);
  FSalida += '{';
  FPrimero.push_back(true);
}

// Never pops the last entry, so back() in Clave always has one to read.
void TJsonTraza::CerrarObjeto() {
  FSalida += '}';
  if (FPrimero.size() > 1) FPrimero.pop_back();
}

void TJsonTraza::AbrirLista(const char* C) {
  Clave(C);
  FSalida += '[';
  FPrimero.push_back(true);
}

void TJsonTraza::CerrarLista() {
  FSalida += ']';
  if (FPrimero.size() > 1) FPrimero.pop_back();
}

void TJsonTraza::Entero(const char* C, int64_t Valor) {
  Clave(C);
  FSalida += std::to_string(Valor);
}

// %.10g keeps up to 10 significant digits, so 1.0/3 prints 0.3333333333; NaN also becomes 0.
void TJsonTraza::Numero(const char* C, double Valor) {
  Clave(C);
  if (!std::isfinite(Valor)) Valor = 0;  // JSON has no infinity
  char B[32];
  std::snprintf(B, sizeof B, "%.10g", Valor);
  FSalida += B;
}

void TJsonTraza::Texto(const char* C, const std::string& Valor) {
  Clave(C);
  Escapar(FSalida, Valor);
}

void TJsonTraza::Booleano(const char* C, bool Valor) {
  Clave(C);
  FSalida += Valor ? "true" : "false";
}

TTraza::~TTraza() { Cerrar(); }

bool TTraza::Abrir(const std::string& Fichero, std::string& Error) {
  Cerrar();
  FFichero = std::fopen(Fichero.c_str(), "w");
  if (!FFichero) {
    Error = "cannot write the trace " + Fichero + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void TTraza::Cerrar() {
  if (!FFichero) return;
  std::fflush(FFichero);
  std::fclose(FFichero);
  FFichero = nullptr;
}

// Nothing is composed unless a file is open.
void TTraza::Escribir(const TMundo& Mundo, int Estado, bool Demo, uint32_t Tick, const std::string& Musica) {
  if (!FFichero) return;
  const std::string& Linea = Componer(Mundo, Estado, Demo, Tick, Musica);
  std::fwrite(Linea.data(), 1, Linea.size(), FFichero);
}

// FJson is reset each call and keys come in a fixed order, so equal states give identical lines.
// Bubbles marked Deaded are left out, and Extra can append fields before the object closes. The
// reference stays valid until the next call.
const std::string& TTraza::Componer(const TMundo& Mundo, int Estado, bool Demo, uint32_t Tick,
                                    const std::string& Musica) {
  TJsonTraza& J = FJson;
  J = TJsonTraza();
  J.AbrirObjeto();
  J.Entero("tick", Tick);
  J.Entero("state", Estado);
  J.Booleano("demo", Demo);
  J.Texto("stage", Mundo.NombreFase);
  J.Entero("stageIndex", Mundo.IndiceFase);
  J.Entero("timeInStage", Mundo.Tiempos.TiempoEnFase);
  J.Booleano("cleared", Mundo.Tiempos.FaseAcabada);
  J.Entero("continueMs", Mundo.Tiempos.TiempoContinue);
  J.Texto("music", Musica);
  J.AbrirLista("players");
  for (const TJugador* P : Mundo.ListaJugadores) {
    J.AbrirObjeto();
    J.Entero("slot", P->IndiceColor);
    J.Texto("name", P->Nombre);
    J.Numero("x", P->X);
    J.Numero("y", P->Y);
    J.Entero("score", P->Puntos);
    J.Entero("stageScore", P->PuntosFase);
    J.Entero("lives", P->Vidas);
    J.Entero("dying", P->LagMuriendo);
    J.Entero("stun", P->Atontado);
    J.Booleano("right", P->MirandoADerechas);
    J.Texto("letters", P->TextoLetras());
    J.Entero("computer", P->Equipo);
    J.CerrarObjeto();
  }
  J.CerrarLista();
  TrazaEnemigos(Mundo, J);
  J.AbrirLista("bubbles");
  for (const TBurbuja* B : Mundo.ListaBurbujas) {
    if (B->Deaded()) continue;
    J.AbrirObjeto();
    J.Numero("x", B->X);
    J.Numero("y", B->Y);
    J.Entero("type", B->Tipo);
    J.Entero("enemy", B->IndiceEnemigo);
    J.Entero("life", B->Vida);
    J.CerrarObjeto();
  }
  J.CerrarLista();
  TrazaObjetos(Mundo, J);
  J.Entero("shots", ContarVivos<TDisparoBurbuja>(Mundo));
  J.Entero("enemyShots", ContarDisparosEnemigos(Mundo));
  J.Entero("whales", ContarBallenas(Mundo));
  TrazaElementos(Mundo, J);
  if (Extra) Extra(J);
  J.CerrarObjeto();
  J.Salida() += '\n';
  return J.Salida();
}
