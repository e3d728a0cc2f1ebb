#pragma once
#include <cstddef>
#include <vector>

class TObjetoMapa;

// The map objects of one kind (solid or background). The list only refers to its
// objects: they belong to the sprite engine and take themselves out when freed.
// Kept sorted by X so that the solid-point test looks at a handful of objects.
class TListaObjetosMapa {
 public:
  TListaObjetosMapa() = default;
  ~TListaObjetosMapa();
  TListaObjetosMapa(const TListaObjetosMapa&) = delete;
  TListaObjetosMapa& operator=(const TListaObjetosMapa&) = delete;

  void Anyadir(TObjetoMapa* Objeto);
  void Quitar(TObjetoMapa* Objeto);
  // Marks every object dead (the engine frees it at its next Dead pass) and empties the list.
  void MatarTodos();
  // Sorts by ascending X.
  void Ordenar();

  // True when a point of the playfield lies on a non-transparent pixel of any object.
  // This is the scenery test of every actor, run many times per tick.
  bool Solido(double Px, double Py) const;

  size_t Count() const { return FObjetos.size(); }
  TObjetoMapa* operator[](size_t Indice) const { return FObjetos[Indice]; }
  std::vector<TObjetoMapa*>::const_iterator begin() const { return FObjetos.begin(); }
  std::vector<TObjetoMapa*>::const_iterator end() const { return FObjetos.end(); }

  // An object moved sideways: the next test sorts the list again first.
  void Desordenada() { FOrdenada = false; }

 private:
  void Reordenar() const;

  mutable std::vector<TObjetoMapa*> FObjetos;
  mutable bool FOrdenada = true;
  mutable double FAnchoMax = 0;  // widest object, bounds the search to the left
};
