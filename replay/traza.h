#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct TMundo;

// A small JSON writer for the play trace: keys and values in order, commas handled.
class TJsonTraza {
 public:
  void AbrirObjeto(const char* Clave = nullptr);
  void CerrarObjeto();
  void AbrirLista(const char* Clave);
  void CerrarLista();
  void Entero(const char* Clave, int64_t Valor);
  void Numero(const char* Clave, double Valor);
  void Texto(const char* Clave, const std::string& Valor);
  void Booleano(const char* Clave, bool Valor);
  std::string& Salida() { return FSalida; }

 private:
  void Clave(const char* C);
  std::string FSalida;
  std::vector<bool> FPrimero{true};
};

// The play trace of --trace FILE: one JSON object per presented frame, one line each.
// Without the option no TTraza exists and nothing is spent on it.
class TTraza {
 public:
  TTraza() = default;
  ~TTraza();
  TTraza(const TTraza&) = delete;
  TTraza& operator=(const TTraza&) = delete;

  bool Abrir(const std::string& Fichero, std::string& Error);
  // Writes the line of the frame about to be presented.
  // Estado is the main window's state, Demo whether the menu's demo plays.
  void Escribir(const TMundo& Mundo, int Estado, bool Demo, uint32_t Tick, const std::string& Musica);
  // The line itself, written or not (a recorded run keeps digests of it).
  const std::string& Componer(const TMundo& Mundo, int Estado, bool Demo, uint32_t Tick, const std::string& Musica);
  void Cerrar();
  // Writes keys of its own at the end of each line (the end screens of the shell).
  std::function<void(TJsonTraza&)> Extra;

 private:
  std::FILE* FFichero = nullptr;
  TJsonTraza FJson;
};

// Parts of a trace line that the enemy code (traza_enemigos.cpp) and the item code
// (traza_objetos.cpp) write: the "enemies" list, the enemy shots and whales alive,
// the "items" list and the "elements" object.
void TrazaEnemigos(const TMundo& Mundo, TJsonTraza& J);

// Live sprites of class T in the game's sprite engine.
template <class T, class TMundoT>
int ContarVivos(const TMundoT& Mundo) {
  int N = 0;
  if (Mundo.MotorSprites)
    for (const auto& S : Mundo.MotorSprites->ListaSprites())
      if (S && !S->Deaded() && dynamic_cast<const T*>(S.get())) ++N;
  return N;
}
int ContarDisparosEnemigos(const TMundo& Mundo);
int ContarBallenas(const TMundo& Mundo);
void TrazaObjetos(const TMundo& Mundo, TJsonTraza& J);
void TrazaElementos(const TMundo& Mundo, TJsonTraza& J);
