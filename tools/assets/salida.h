// Writing generated files so that an unchanged rebuild touches nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// Size cap of a source file read from data/.
constexpr size_t LimiteFuente = 16u << 20;

// Writes Datos to Ruta, creating parent folders, only when the file's bytes differ.
// Returns false when the file cannot be written.
bool EscribirSiCambia(const std::string& Ruta, const std::vector<uint8_t>& Datos);

// The same for text files.
bool EscribirTextoSiCambia(const std::string& Ruta, const std::string& Texto);

}  // namespace assets
