#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a file only when its bytes change, so that rebuilding an unchanged stage
// touches nothing. Creates missing folders. False when it cannot write.
bool EscribirSiCambia(const std::string& Ruta, const std::string& Datos);
bool EscribirSiCambia(const std::string& Ruta, const std::vector<uint8_t>& Datos);

// Recomputes the stage digest and stores it as [Configuracion] CRC of Info.ini,
// keeping everything else of the file. False with Error set on failure.
bool FirmarFase(const std::string& Carpeta, std::string& Error);
