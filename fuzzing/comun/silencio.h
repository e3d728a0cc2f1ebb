#pragma once
#include "fuzzing/comun/carpeta.h"
#include "engine/log.h"

// The game's log during fuzzing: its files (if a loader asks for one at once) go to the
// scratch folder, and the lines of each input are dropped after it, so that neither the
// memory nor the disk fills up over millions of runs.
namespace fuzz {

class TSilencio {
 public:
  TSilencio() { VLMLog().EstablecerCarpeta(Carpeta() / "log"); }
  ~TSilencio() { VLMLog().Descartar(); }
};

}  // namespace fuzz
