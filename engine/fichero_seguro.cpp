/*
 * Whole-file reads and atomic writes over POSIX calls. LeerFicheroRegular checks the path with
 * stat, opens it without blocking, checks again with fstat on the open descriptor and reads in 64
 * KiB blocks, enforcing the limit before and during the read. EscribirFicheroAtomico writes to a
 * randomly named NAME.xxxxxxxx.tmp sibling, syncs it, verifies its size and renames it over the
 * target, then syncs the folder. BorrarTemporalesViejos removes such siblings once they are old
 * enough.
 */
#include "engine/fichero_seguro.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" gives ".".
std::string Carpeta(const std::string& Ruta) {
  const size_t barra = Ruta.find_last_of('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : Ruta.substr(0, barra);
}

// Loops because write may take fewer bytes than asked and retries on EINTR; a zero return counts
// as a failure so the loop cannot spin forever.
bool EscribirTodo(int Fd, std::string_view Datos) {
  size_t hecho = 0;
  while (hecho < Datos.size()) {
    const ssize_t n = ::write(Fd, Datos.data() + hecho, Datos.size() - hecho);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    hecho += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

const char* TextoResultado(TResultadoFichero Resultado) {
  switch (Resultado) {
    case TResultadoFichero::Correcto: return "ok";
    case TResultadoFichero::NoExiste: return "does not exist";
    case TResultadoFichero::NoRegular: return "is not a regular file";
    case TResultadoFichero::Enorme: return "is too large";
    case TResultadoFichero::Ilegible: return "cannot be read";
    case TResultadoFichero::Fallo: return "cannot be written";
  }
  return "?";
}

TResultadoFichero LeerFicheroRegular(const std::string& Ruta, size_t Limite, std::string& Datos) {
  // Datos stays empty on every failure; it receives the bytes only at the very end.
  Datos.clear();
  struct stat st{};
  if (::stat(Ruta.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? TResultadoFichero::NoExiste
                                                                                 : TResultadoFichero::Ilegible;
  if (!S_ISREG(st.st_mode)) return TResultadoFichero::NoRegular;
  // The stat size is only a first check: a file that grows before it is read is caught by the
  // limit inside the loop.
  if (static_cast<unsigned long long>(st.st_size) > Limite) return TResultadoFichero::Enorme;
  // O_NONBLOCK: should the file have been swapped for a FIFO since the stat, open does not wait.
  const int fd = ::open(Ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? TResultadoFichero::NoExiste : TResultadoFichero::Ilegible;
  struct stat abierto{};
  // fstat examines the file actually opened, which may not be the one stat saw.
  if (::fstat(fd, &abierto) != 0 || !S_ISREG(abierto.st_mode)) {
    ::close(fd);
    return TResultadoFichero::NoRegular;
  }
  std::string leido;
  char bloque[65536];
  for (;;) {
    const ssize_t n = ::read(fd, bloque, sizeof bloque);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return TResultadoFichero::Ilegible;
    }
    if (n == 0) break;
    // With Limite 100000, one full block holds 65536 bytes; a second full block would make 131072,
    // so the read returns Enorme.
    if (leido.size() + static_cast<size_t>(n) > Limite) {
      ::close(fd);
      return TResultadoFichero::Enorme;
    }
    leido.append(bloque, static_cast<size_t>(n));
  }
  ::close(fd);
  Datos = std::move(leido);
  return TResultadoFichero::Correcto;
}

bool EscribirFicheroAtomico(const std::string& Ruta, std::string_view Datos, std::string* Motivo, mode_t Modo) {
  auto fallo = [&](const std::string& Texto) {
    if (Motivo) *Motivo = Texto;
    return false;
  };
  // An existing target that is not a regular file (a folder, a FIFO) is never replaced.
  struct stat st{};
  // lstat does not follow a link; a link is allowed, and the rename then replaces the link itself.
  if (::lstat(Ruta.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return fallo(Ruta + " is not a regular file");

  const std::string carpeta = Carpeta(Ruta);
  // The temporary name keeps at most 200 bytes of the target's, so that it stays a valid
  // name however long the target's is.
  const size_t barra = Ruta.find_last_of('/');
  // Keeps the whole folder plus at most 200 bytes of the file name; with the 13-byte suffix the
  // temporary name stays within 213 bytes, under the usual 255-byte limit.
  const std::string base = Ruta.substr(0, barra == std::string::npos ? 0 : barra + 1) +
                           Ruta.substr(barra == std::string::npos ? 0 : barra + 1, 200);
  // Seeded once per thread: seeding costs more than the small writes it names.
  thread_local std::mt19937 azar = [&Datos] {
    try {
      return std::mt19937(std::random_device{}());
    } catch (const std::exception&) {
      // If random_device throws, the seed mixes the process id with a stack address.
      return std::mt19937(static_cast<unsigned>(::getpid()) ^
                          static_cast<unsigned>(reinterpret_cast<uintptr_t>(&Datos)));
    }
  }();
  std::string temporal;
  int fd = -1;
  // Up to 16 names are tried; only EEXIST from O_EXCL leads to another try, and any other error
  // ends the write at once.
  for (int intento = 0; intento < 16 && fd < 0; ++intento) {
    char sufijo[24];
    std::snprintf(sufijo, sizeof sufijo, ".%08x.tmp", static_cast<unsigned>(azar()));
    temporal = base + sufijo;
    // O_NOFOLLOW refuses a link already sitting at the temporary name.
    fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Modo);
    if (fd < 0 && errno != EEXIST) return fallo("cannot create a file in " + carpeta + ": " + std::strerror(errno));
  }
  if (fd < 0) return fallo("cannot create a temporary file in " + carpeta);

  bool ok = EscribirTodo(fd, Datos);
  // errno is taken at once, because the calls that follow may change it.
  int error = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  // An error from close counts as a failed write too.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  // Check what reached the disk before it replaces anything.
  struct stat escrito{};
  if (ok && (::stat(temporal.c_str(), &escrito) != 0 || static_cast<size_t>(escrito.st_size) != Datos.size())) {
    ok = false;
    error = EIO;
  }
  if (ok && ::rename(temporal.c_str(), Ruta.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  // The target was never renamed over, so it is untouched. EIO stands in when no errno was
  // recorded, as when write returned 0.
  if (!ok) {
    ::unlink(temporal.c_str());
    return fallo("cannot write " + Ruta + ": " + std::strerror(error ? error : EIO));
  }
  // Make the rename itself durable.
  const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failed folder sync is ignored: the new file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

size_t BorrarTemporalesViejos(const std::string& Carpeta, long EdadSegundos) {
  DIR* d = ::opendir(Carpeta.c_str());
  if (!d) return 0;
  // With EdadSegundos 60 at time 1000, files modified after time 940 are kept.
  const time_t limite = ::time(nullptr) - EdadSegundos;
  size_t borrados = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    // NAME + "." + eight hex digits + ".tmp"
    if (n.size() < 14 || n.substr(n.size() - 4) != ".tmp" || n[n.size() - 13] != '.') continue;
    bool hex = true;
    for (char c : n.substr(n.size() - 12, 8)) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    struct stat st{};
    const std::string ruta = Carpeta + (Carpeta.empty() || Carpeta.back() == '/' ? "" : "/") + std::string(n);
    // Regular files only, never followed through a link; a fresh one may be another copy's write.
    if (!hex || ::lstat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > limite) continue;
    if (::unlink(ruta.c_str()) == 0) ++borrados;
  }
  ::closedir(d);
  return borrados;
}

bool NombreFicheroSimple(std::string_view Nombre) {
  if (Nombre.empty() || Nombre == "." || Nombre == "..") return false;
  // Taken as unsigned so that UTF-8 bytes of 0x80 and above pass; backslash is refused as well as
  // '/'.
  for (unsigned char c : Nombre)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}
