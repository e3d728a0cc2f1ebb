#pragma once
#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Buffered, thread-safe log written to rotating LOG_ddmmhhnn.log files.
class TVLMLog {
 public:
  using Reloj = std::function<std::chrono::system_clock::time_point()>;
  using Pausa = std::function<void(int ms)>;

  TVLMLog();
  ~TVLMLog();

  // Folder the log files go to (the program folder); ends with '/'.
  void EstablecerCarpeta(const std::string& Carpeta);
  const std::string& Carpeta() const { return FCarpeta; }
  // Tools log to standard error: they never leave log files in the folder they run from.
  void EstablecerSalidaError(bool Activa) { FSalidaError = Activa; }

  void LogLine(const std::string& Texto, bool SaveNow = false);
  void SaveLog(const std::string& Prefix = "LOG");
  bool WriteLogFile(const std::string& Folder, int MaxKB, const std::string& Prefix,
                    double MaxAgeDays);

  // Drops the waiting lines unwritten (a fuzzing run loads millions of damaged files).
  void Descartar();

  // The lines waiting in the buffer (a copy; for tests and diagnostics).
  std::vector<std::string> Buffer() const;

  // Test seams: the clock used for line stamps and file names, and the pause between retries.
  void EstablecerReloj(Reloj R) { FReloj = std::move(R); }
  void EstablecerPausa(Pausa P) { FPausa = std::move(P); }

  // "ERROR <class> : <message>" followed by what was being done.
  void LogError(const std::string& Clase, const std::string& Mensaje, const std::string& Contexto);

 private:
  std::string Marca(const char* Formato) const;

  mutable std::mutex FLock;
  std::vector<std::string> FBuffer;
  std::string FCarpeta = "./";
  bool FSalidaError = false;
  Reloj FReloj;
  Pausa FPausa;
};

// The class name of a caught exception, for the "ERROR <class> : <message>" lines.
std::string NombreClase(const std::exception& e);

// The program-wide log; written once more when the program ends.
TVLMLog& VLMLog();
inline void LogLine(const std::string& Texto, bool SaveNow = false) { VLMLog().LogLine(Texto, SaveNow); }
