#pragma once
#include <string>

// The stage's integrity digest: the MD5 of the concatenated MD5 digests of mapa.pmg,
// eventos.pme, Config.ini, Enemigos.ini and Graficos.ini, in that order; a missing
// file counts as empty. False (CRC empty, Motivo set) when a file exists but cannot
// be read.
bool CalcularCRCFase(const std::string& CarpetaFase, std::string& CRC, std::string& Motivo);
