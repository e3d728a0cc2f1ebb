// Renders a note score with the chiptune voices.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/musica_partitura.h"

namespace assets {

// Interleaved stereo at FrecuenciaMuestreo, peak normalised below full scale. A loop lasts
// exactly its whole bars, with every release and echo tail wrapped round to its start so the
// seam is seamless; a jingle lasts until its last tail has died away.
bool RenderizarPartitura(const TPartitura& Partitura, std::vector<float>& Estereo, std::string& Error);

}  // namespace assets
