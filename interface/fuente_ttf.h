#pragma once
#include <string>
#include <string_view>

// The dialogs' font is parsed by a TrueType reader that trusts its input and stops the
// program on a damaged file. Before it gets the bytes, the file's table directory is
// checked: a TrueType or OpenType font whose tables lie inside the file and include those
// the reader needs. Empty when the bytes pass, else the reason in plain words.
std::string MotivoFuenteIlegible(std::string_view Datos);
