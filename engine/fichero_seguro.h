#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

// Reading and writing whole files safely.
//
// Reading: only a regular file (a symbolic link to one is followed; folders, FIFOs,
// devices and sockets are refused without being opened for reading in a way that could
// block), at most Limite bytes.
//
// Writing: the bytes go to a uniquely named temporary file in the target's folder,
// created exclusively without following links, then are flushed, synced, checked and
// renamed over the target. On any failure the old file stays as it was.
enum class TResultadoFichero { Correcto, NoExiste, NoRegular, Enorme, Ilegible, Fallo };

// Reason in plain words, for log lines and messages ("is not a regular file", ...).
const char* TextoResultado(TResultadoFichero Resultado);

TResultadoFichero LeerFicheroRegular(const std::string& Ruta, size_t Limite, std::string& Datos);

// Motivo (optional) receives the reason of a failure.
bool EscribirFicheroAtomico(const std::string& Ruta, std::string_view Datos, std::string* Motivo = nullptr,
                            mode_t Modo = 0644);

// Removes from Carpeta the temporary files EscribirFicheroAtomico names (NAME.xxxxxxxx.tmp)
// that are older than EdadSegundos: what a write cut off by a kill or a crash left. Returns
// how many went.
size_t BorrarTemporalesViejos(const std::string& Carpeta, long EdadSegundos = 60);

// True when Nombre is a plain file name: not empty, no folder separator, not "." or
// "..", no control characters. Names from data files must pass this before they are
// joined to a folder.
bool NombreFicheroSimple(std::string_view Nombre);
