/*
 * Lines are stamped and queued in a buffer under one mutex, and SaveLog later empties that buffer.
 * In standard-error mode SaveLog prints the lines to stderr; otherwise it passes them to
 * WriteLogFile. WriteLogFile deletes full log files older than the age limit, appends to a file
 * still under the size limit, and opens new files named by the minute as each one fills. The clock
 * and the pause between retries are function objects, so tests can replace them. The destructor
 * saves once more, so lines still queued at exit are written.
 */
#include "engine/log.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>
#include <typeinfo>

namespace fs = std::filesystem;

TVLMLog::TVLMLog()
    : FReloj([] { return std::chrono::system_clock::now(); }),
      FPausa([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

TVLMLog::~TVLMLog() { SaveLog("LOG"); }

void TVLMLog::EstablecerCarpeta(const std::string& Carpeta) {
  std::lock_guard<std::mutex> l(FLock);
  // An empty folder means the current one. The trailing '/' lets WriteLogFile and other callers
  // join a file name directly.
  FCarpeta = Carpeta.empty() ? "./" : Carpeta;
  if (FCarpeta.back() != '/') FCarpeta += '/';
}

std::string TVLMLog::Marca(const char* Formato) const {
  std::time_t t = std::chrono::system_clock::to_time_t(FReloj());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, Formato, &tm);
  return buf;
}

void TVLMLog::LogLine(const std::string& Texto, bool SaveNow) {
  {
    std::lock_guard<std::mutex> l(FLock);
    // Each line gets a stamp of the form dd/mm/YYYY HH:MM:SS from FReloj, so a replaced clock also
    // changes the stamps.
    FBuffer.push_back(Marca("%d/%m/%Y %H:%M:%S") + " - " + Texto);
  }
  if (SaveNow) SaveLog("LOG");
}

void TVLMLog::LogError(const std::string& Clase, const std::string& Mensaje,
                       const std::string& Contexto) {
  LogLine("ERROR " + Clase + " : " + Mensaje);
  LogLine(Contexto);
}

void TVLMLog::Descartar() {
  std::lock_guard<std::mutex> l(FLock);
  FBuffer.clear();
}

std::vector<std::string> TVLMLog::Buffer() const {
  std::lock_guard<std::mutex> l(FLock);
  return FBuffer;
}

void TVLMLog::SaveLog(const std::string& Prefix) {
  std::string carpeta;
  {
    std::lock_guard<std::mutex> l(FLock);
    if (FBuffer.empty()) return;
    // In this mode no file is touched: the lines are printed and dropped.
    if (FSalidaError) {
      for (const auto& linea : FBuffer) std::fprintf(stderr, "%s\n", linea.c_str());
      FBuffer.clear();
      return;
    }
    carpeta = FCarpeta;
  }
  // The lock is released before this call because WriteLogFile takes the same std::mutex, which is
  // not recursive. SaveLog always uses a 1024 KB (1 MiB) limit and a 30-day age limit.
  WriteLogFile(carpeta, 1024, Prefix, 30);
}

bool TVLMLog::WriteLogFile(const std::string& Folder, int MaxKB, const std::string& Prefix,
                           double MaxAgeDays) {
  std::lock_guard<std::mutex> l(FLock);
  std::string carpeta = Folder.empty() ? "./" : Folder;
  if (carpeta.back() != '/') carpeta += '/';
  std::error_code ec;
  fs::create_directories(carpeta, ec);

  const auto limite = static_cast<std::uintmax_t>(MaxKB) * 1024;
  const auto ahora = FReloj();
  // The limit in days is converted to a clock duration. For example, 30 days becomes 2,592,000
  // seconds.
  const auto edadMax = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double, std::ratio<86400>>(MaxAgeDays));
  std::string pequeno;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    // Only names of the form <Prefix>...".log" count. The size check stops a name like "LOG" from
    // matching the ".log" suffix by overlap.
    if (nombre.rfind(Prefix, 0) != 0 || nombre.size() < Prefix.size() + 4 ||
        nombre.compare(nombre.size() - 4, 4, ".log") != 0)
      continue;
    std::error_code e2;
    const auto tam = fs::file_size(it->path(), e2);
    if (e2) continue;
    if (tam < limite) {
      pequeno = it->path().string();
    } else {
      const auto ft = fs::last_write_time(it->path(), e2);
      if (e2) continue;
      // The file time is moved onto the system clock by the gap between the two clocks' present
      // moments, then compared with FReloj's time.
      const auto st = std::chrono::system_clock::now() +
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          ft - fs::file_time_type::clock::now());
      // Only files at or above the limit are ever deleted, and only when they are older than the
      // limit. A small file is kept to be appended to.
      if (st < ahora - edadMax) fs::remove(it->path(), e2);  // left in place when it cannot go
    }
  }

  // Lines go into the small file while they fit, then into new files: none passes the
  // limit (a single line longer than it is cut), and an existing file is never truncated.
  size_t ocupado = 0;
  // If file_size fails, it returns the all-ones value. The first line then does not fit, so it
  // goes to a new file.
  if (!pequeno.empty()) {
    std::error_code e2;
    ocupado = static_cast<size_t>(fs::file_size(pequeno, e2));
  }
  int fd = -1;
  std::string ruta, motivo;
  // Tries up to three times, 500 ms apart. EEXIST returns at once so that nuevo can move on to the
  // next suffix. O_NOFOLLOW refuses a symbolic link as the file.
  const auto abrir = [&](const std::string& Ruta, int Flags) {
    for (int intento = 0; intento < 3; ++intento) {
      const int f = ::open(Ruta.c_str(), Flags | O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (f >= 0 || errno == EEXIST) return f;
      motivo = std::strerror(errno);
      FPausa(500);
    }
    return -1;
  };
  const auto nuevo = [&] {
    // Named by the minute; a name already taken (a full log of this same minute) gets a suffix.
    const std::string base = carpeta + Prefix + "_" + Marca("%d%m%H%M");
    for (int n = 1; n < 1000; ++n) {
      ruta = n == 1 ? base + ".log" : base + "_" + std::to_string(n) + ".log";
      const int f = abrir(ruta, O_CREAT | O_EXCL);
      // Returns on success, or on any failure other than a name that is already taken.
      if (f >= 0 || errno != EEXIST) return f;
    }
    motivo = "every name of this minute is taken";
    return -1;
  };
  if (!pequeno.empty()) {
    ruta = pequeno;
    fd = abrir(pequeno, 0);
  }
  bool ok = true;
  size_t perdidas = 0;
  for (const auto& original : FBuffer) {
    // A line that would pass the limit is cut to limite-1 bytes plus the newline. With the 1 MiB
    // limit, a 2,000,000-byte line becomes 1,048,575 bytes plus '\n'.
    const std::string linea = (original.size() + 1 > limite ? original.substr(0, limite - 1) : original) + '\n';
    if (fd >= 0 && ocupado + linea.size() > limite) {
      ::close(fd);
      fd = -1;
    }
    if (fd < 0) {
      // If no file can be opened, fd stays -1. Every later line tries again and is counted as
      // lost.
      fd = nuevo();
      ocupado = 0;
    }
    bool escrita = false;
    for (int intento = 0; fd >= 0 && intento < 3 && !escrita; ++intento) {
      const ssize_t n = ::write(fd, linea.data(), linea.size());
      escrita = n == static_cast<ssize_t>(linea.size());
      if (n > 0) ocupado += static_cast<size_t>(n);
      if (!escrita) {
        motivo = n < 0 ? std::strerror(errno) : "short write";
        FPausa(500);
      }
    }
    if (!escrita) {
      ok = false;
      ++perdidas;
    }
  }
  if (fd >= 0) ::close(fd);
  // The log is where failures are told: when it cannot be written itself, one line says so.
  if (!ok)
    std::fprintf(stderr, "Tarvella Online: cannot write the log in %s (%s): %zu lines lost\n", carpeta.c_str(),
                 motivo.empty() ? "unknown reason" : motivo.c_str(), perdidas);
  // The buffer is emptied even when lines were lost; only their count is reported on stderr.
  FBuffer.clear();
  return ok;
}

// Built on first use and destroyed at program exit, when its destructor saves the log.
TVLMLog& VLMLog() {
  static TVLMLog log;
  return log;
}

std::string NombreClase(const std::exception& e) {
  int estado = 0;
  // typeid of a reference to a polymorphic type gives the dynamic class. If demangling fails, the
  // raw name is kept, and std::free on nullptr does nothing.
  char* nombre = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &estado);
  std::string r = (estado == 0 && nombre) ? nombre : typeid(e).name();
  std::free(nombre);
  return r;
}
