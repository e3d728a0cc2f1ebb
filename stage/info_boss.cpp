// Boss settings from Enemigos/Bosses.ini and a stage's Enemigos.ini.
#include "stage/info_boss.h"

#include <charconv>

#include "stage/lector_ini.h"

namespace {

// Reads one section's keys for LeerInfoBoss, trying the stage's file before the program's and
// adding warnings to the caller's list. It holds only references, so both readers, the section
// name and the list must outlive it.
class TLectorBoss {
 public:
  TLectorBoss(const TLectorIni& General, const TLectorIni& Fase, const std::string& Seccion,
              std::vector<std::string>& Avisos)
      : FGeneral(General), FFase(Fase), FSeccion(Seccion), FAvisos(Avisos) {}

  // The stage's value, else the program's, else the current one; a value that is no number or
  // lies outside [Min, Max] is noted and brought back into range.
  void Entero(const char* Clave, int32_t& Valor, int32_t Min, int32_t Max) {
    // An empty text means the key is in neither file, so Valor keeps whatever it already held.
    const std::string Texto = Leer(Clave);
    if (Texto.empty()) return;
    long long N = 0;
    const char* Fin = Texto.data() + Texto.size();
    auto [Ptr, Ec] = std::from_chars(Texto.data(), Fin, N);
    // std::from_chars accepts no leading plus sign and no trailing text. A number too large for
    // long long becomes Min or Max according to its sign, with no warning. Text such as "12abc" is
    // reported and leaves Valor unchanged.
    if (Ec == std::errc::result_out_of_range) N = Texto[0] == '-' ? Min : Max;
    else if (Ec != std::errc() || Ptr != Fin) return Avisar(Clave, Texto, "is no whole number: ignored");
    // For example, Laser1Width=700 with range 0..640 is reported and stored as 640.
    if (N < Min || N > Max) {
      Avisar(Clave, Texto, "is out of " + std::to_string(Min) + ".." + std::to_string(Max));
      N = N < Min ? Min : Max;
    }
    Valor = static_cast<int32_t>(N);
  }
  // The value is read as an integer in 0..1, so "2" is reported and becomes true. The word "true"
  // is reported as no whole number and leaves Valor as it was.
  void Booleano(const char* Clave, bool& Valor) {
    int32_t N = Valor ? 1 : 0;
    Entero(Clave, N, 0, 1);
    Valor = N != 0;
  }
  void Texto(const char* Clave, std::string& Valor) {
    // Graphics are files of the stage's own Enemigos folder.
    std::string T = FFase.LeerTexto(FSeccion, Clave, "");
    if (!T.empty()) Valor = T;
  }

 private:
  std::string Leer(const char* Clave) {
    std::string T = FFase.LeerTexto(FSeccion, Clave, "");
    // Records which file supplied the value. Avisar runs after Leer inside Entero and names that
    // file in the warning.
    FDeLaFase = !T.empty();
    return FDeLaFase ? T : FGeneral.LeerTexto(FSeccion, Clave, "");
  }
  // Only the first 40 characters of the offending text go into the message.
  void Avisar(const char* Clave, const std::string& Texto, const std::string& Que) {
    FAvisos.push_back(std::string(FDeLaFase ? "Enemigos.ini" : "Enemigos/Bosses.ini") + " [" + FSeccion + "] " +
                      Clave + "=" + Texto.substr(0, 40) + " " + Que);
  }

  const TLectorIni& FGeneral;
  const TLectorIni& FFase;
  const std::string& FSeccion;
  std::vector<std::string>& FAvisos;
  bool FDeLaFase = false;
};

}  // namespace

void LeerInfoBoss(const TLectorIni& General, const TLectorIni& Fase, const std::string& Seccion, TInfoBoss& B,
                  std::vector<std::string>& Avisos) {
  // Assigning a fresh TInfoBoss clears every value left from a previous stage; only Usado survives
  // the reset.
  const bool Usado = B.Usado;
  B = TInfoBoss{};
  B.Usado = Usado;
  // Most of the 32 kinds are in neither file: they keep the defaults, with nothing to read.
  if (!Fase.ExisteSeccion(Seccion) && !General.ExisteSeccion(Seccion)) return;
  TLectorBoss L(General, Fase, Seccion, Avisos);
  constexpr int32_t Grande = 100000;
  L.Entero("Laser1Width", B.Laser1Width, 0, 640);
  L.Entero("Laser1Height", B.Laser1Height, 0, 480);
  L.Entero("Laser1Delay", B.Laser1Delay, 0, Grande);
  L.Entero("Laser1Speed", B.Laser1Speed, 0, 1000);
  L.Entero("Laser1Power", B.Laser1Power, 0, 1000);
  L.Entero("Laser2Width", B.Laser2Width, 0, 640);
  L.Entero("Laser2Height", B.Laser2Height, 0, 480);
  L.Entero("Laser2Delay", B.Laser2Delay, 0, Grande);
  L.Entero("Laser2Speed", B.Laser2Speed, 0, 1000);
  L.Entero("Laser2Power", B.Laser2Power, 0, 1000);
  L.Entero("Laser3Delay", B.Laser3Delay, 0, Grande);
  L.Entero("Laser3Speed", B.Laser3Speed, 0, 1000);
  L.Entero("Laser3Power", B.Laser3Power, 0, 1000);
  L.Booleano("NormalShoot", B.NormalShoot);
  L.Entero("NormalShootX", B.NormalShootX, -320, 320);
  L.Entero("NormalShootY", B.NormalShootY, -240, 240);
  L.Texto("Grafico", B.Grafico);
  L.Entero("FramesH", B.FramesH, 0, 64);
  L.Entero("FramesV", B.FramesV, 0, 64);
  // Frames per 10000 ms, as for the enemies.
  int32_t Velocidad = 0;
  L.Entero("AnimSpeed", Velocidad, 0, 2000);
  // Stored as frames per millisecond: AnimSpeed=500 gives 0.05. When the key is missing the value
  // stays 0.
  B.AnimSpeed = static_cast<float>(Velocidad) / 10000;
  L.Booleano("Animado", B.Animado);
  // Keys Gfx2... to Gfx6... fill GfxAux[0] to GfxAux[4]. Each temporary key string lives until its
  // call returns.
  for (int i = 2; i <= 6; ++i) {
    TInfoGfxAux& A = B.GfxAux[static_cast<size_t>(i - 2)];
    const std::string P = "Gfx" + std::to_string(i);
    L.Booleano((P + "Enabled").c_str(), A.Enabled);
    L.Texto((P + "Grafico").c_str(), A.Grafico);
    L.Entero((P + "FramesH").c_str(), A.FramesH, 0, 64);
    L.Entero((P + "FramesV").c_str(), A.FramesV, 0, 64);
  }
  L.Entero("ColisionX1", B.ColisionX1, 0, 640);
  L.Entero("ColisionX2", B.ColisionX2, 0, 640);
  L.Entero("ColisionY1", B.ColisionY1, 0, 480);
  L.Entero("ColisionY2", B.ColisionY2, 0, 480);
  L.Entero("NHits", B.NHits, 0, 999);
}
