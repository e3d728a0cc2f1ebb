#include "engine/log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>
#include <typeinfo>

namespace fs = std::filesystem;

TVLMLog::TVLMLog()
    : FReloj([] { return std::chrono::system_clock::now(); }),
      FPausa([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

TVLMLog::~TVLMLog() { SaveLog("LOG"); }

void TVLMLog::EstablecerCarpeta(const std::string& Carpeta) {
  std::lock_guard<std::mutex> l(FLock);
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
    if (FSalidaError) {
      for (const auto& linea : FBuffer) std::fprintf(stderr, "%s\n", linea.c_str());
      FBuffer.clear();
      return;
    }
    carpeta = FCarpeta;
  }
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
  const auto edadMax = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double, std::ratio<86400>>(MaxAgeDays));
  std::string pequeno;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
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
      const auto st = std::chrono::system_clock::now() +
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          ft - fs::file_time_type::clock::now());
      if (st < ahora - edadMax) fs::remove(it->path(), e2);  // left in place when it cannot go
    }
  }

  std::ofstream f;
  const std::string ruta =
      pequeno.empty() ? carpeta + Prefix + "_" + Marca("%d%m%H%M") + ".log" : pequeno;
  for (int intento = 0; intento < 3 && !f.is_open(); ++intento) {
    f.open(ruta, pequeno.empty() ? std::ios::out | std::ios::trunc : std::ios::out | std::ios::app);
    if (!f.is_open()) FPausa(500);
  }
  bool ok = f.is_open();
  if (ok) {
    for (const auto& linea : FBuffer) {
      for (int intento = 0; intento < 3; ++intento) {
        f << linea << '\n';
        if (f.good()) break;
        f.clear();
        FPausa(500);
      }
    }
    f.flush();
    ok = f.good();
  }
  // Lines that could not be written are lost: the program goes on regardless.
  FBuffer.clear();
  return ok;
}

TVLMLog& VLMLog() {
  static TVLMLog log;
  return log;
}

std::string NombreClase(const std::exception& e) {
  int estado = 0;
  char* nombre = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &estado);
  std::string r = (estado == 0 && nombre) ? nombre : typeid(e).name();
  std::free(nombre);
  return r;
}
