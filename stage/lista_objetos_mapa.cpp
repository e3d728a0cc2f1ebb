#include "stage/lista_objetos_mapa.h"

#include <algorithm>

#include "engine/orden.h"
#include "stage/objeto_mapa.h"

TListaObjetosMapa::~TListaObjetosMapa() {
  for (TObjetoMapa* O : FObjetos) O->FLista = nullptr;
}

void TListaObjetosMapa::Anyadir(TObjetoMapa* Objeto) {
  if (!Objeto) return;
  if (Objeto->FLista) Objeto->FLista->Quitar(Objeto);
  Objeto->FLista = this;
  FObjetos.push_back(Objeto);
  FAnchoMax = std::max<double>(FAnchoMax, Objeto->Width());
  FOrdenada = false;
}

void TListaObjetosMapa::Quitar(TObjetoMapa* Objeto) {
  auto It = std::find(FObjetos.begin(), FObjetos.end(), Objeto);
  if (It == FObjetos.end()) return;
  (*It)->FLista = nullptr;
  FObjetos.erase(It);
}

void TListaObjetosMapa::MatarTodos() {
  std::vector<TObjetoMapa*> Objetos;
  Objetos.swap(FObjetos);
  for (TObjetoMapa* O : Objetos) {
    O->FLista = nullptr;
    O->Dead();
  }
  FAnchoMax = 0;
  FOrdenada = true;
}

void TListaObjetosMapa::Ordenar() { Reordenar(); }

void TListaObjetosMapa::Reordenar() const {
  std::stable_sort(FObjetos.begin(), FObjetos.end(),
                   [](const TObjetoMapa* A, const TObjetoMapa* B) { return OrdenColision(A, B) < 0; });
  FAnchoMax = 0;
  for (const TObjetoMapa* O : FObjetos) FAnchoMax = std::max<double>(FAnchoMax, O->Width());
  FOrdenada = true;
}

bool TListaObjetosMapa::Solido(double Px, double Py) const {
  if (!FOrdenada) Reordenar();
  // Only objects starting less than the widest object's width to the left of the
  // point can reach it; the scan stops at the first object starting right of it.
  // One pixel of slack covers the rounding of the point inside the object.
  const double Desde = Px - FAnchoMax - 1;
  auto It = std::upper_bound(FObjetos.begin(), FObjetos.end(), Desde,
                             [](double V, const TObjetoMapa* O) { return V < O->X; });
  for (; It != FObjetos.end() && (*It)->X <= Px + 1; ++It) {
    const TObjetoMapa* O = *It;
    if (Py + 1 < O->Y || O->Deaded()) continue;
    if (O->ContienePunto(Px, Py)) return true;
  }
  return false;
}
