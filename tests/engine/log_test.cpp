#include "engine/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("tarvella_log_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    log.EstablecerCarpeta(carpeta.string());
    log.EstablecerPausa([](int) {});
    // 11 December, 08:15 local time.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 11;
    tm.tm_hour = 8;
    tm.tm_min = 15;
    tm.tm_isdst = -1;
    ahora = system_clock::from_time_t(std::mktime(&tm));
    log.EstablecerReloj([this] { return ahora; });
  }
  void TearDown() override { fs::remove_all(carpeta); }

  std::vector<fs::path> Ficheros() const {
    std::vector<fs::path> r;
    for (auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().filename());
    std::sort(r.begin(), r.end());
    return r;
  }
  void CrearFichero(const std::string& nombre, size_t bytes, int diasAntiguedad) {
    std::ofstream(carpeta / nombre) << std::string(bytes, 'x');
    const auto t = fs::file_time_type::clock::now() - hours(24 * diasAntiguedad);
    fs::last_write_time(carpeta / nombre, t);
  }

  fs::path carpeta;
  system_clock::time_point ahora;
  TVLMLog log;
};

TEST_F(LogTest, EmptyBufferWritesNoFile) {
  log.SaveLog("LOG");
  EXPECT_TRUE(Ficheros().empty());
}

TEST_F(LogTest, FirstWriteNamesFileByTimeThenAppends) {
  log.LogLine("uno");
  log.SaveLog("LOG");
  ASSERT_EQ(Ficheros(), std::vector<fs::path>{"LOG_11120815.log"});
  ahora += minutes(3);
  log.LogLine("dos", true);
  ASSERT_EQ(Ficheros().size(), 1u);
  std::ifstream f(carpeta / "LOG_11120815.log");
  std::string a, b;
  std::getline(f, a);
  std::getline(f, b);
  EXPECT_EQ(a, "11/12/2026 08:15:00 - uno");
  EXPECT_EQ(b, "11/12/2026 08:18:00 - dos");
  EXPECT_TRUE(log.Buffer().empty());
}

TEST_F(LogTest, RotationAndAgeRules) {
  struct Caso {
    const char* nombre;
    size_t bytes;
    int dias;
    bool sigue;
  } casos[] = {
      {"LOG_01010000.log", 1048576, 40, false},  // full and old: deleted
      {"LOG_02010000.log", 1048576, 10, true},   // full but recent: kept
      {"LOG_03010000.log", 100, 100, true},      // small and old: kept and appended to
      {"OTRO_01010000.log", 1048576, 40, true},  // another prefix: untouched
  };
  ahora = system_clock::now();  // ages are measured against the files' real time stamps
  for (auto& c : casos) CrearFichero(c.nombre, c.bytes, c.dias);
  log.LogLine("linea", true);
  for (auto& c : casos) EXPECT_EQ(fs::exists(carpeta / c.nombre), c.sigue) << c.nombre;
  EXPECT_GT(fs::file_size(carpeta / "LOG_03010000.log"), 100u);
  EXPECT_EQ(Ficheros().size(), 3u);  // appended, no new file
}

TEST_F(LogTest, FullFileStartsANewOne) {
  CrearFichero("LOG_02010000.log", 1048576, 1);
  log.LogLine("linea", true);
  EXPECT_TRUE(fs::exists(carpeta / "LOG_11120815.log"));
  EXPECT_EQ(fs::file_size(carpeta / "LOG_02010000.log"), 1048576u);
}

TEST_F(LogTest, NoFileIsTruncatedOrGrowsPastTheLimit) {
  const std::string Lleno = "LOG_11120815.log", Casi = "LOG_10120815.log";
  const struct {
    const char* nombre;
    const char* existente;  // a log already there, of the same minute or nearly full
    size_t bytes;
    size_t largoLinea;
    std::vector<std::string> despues;  // every file afterwards
  } casos[] = {
      // A full log of this same minute: the new one takes a suffix, the old keeps its lines.
      {"same minute", "LOG_11120815.log", 1048576, 5, {"LOG_11120815.log", "LOG_11120815_2.log"}},
      // Room for a few bytes only: the line goes to a new file rather than past the limit.
      {"nearly full", "LOG_10120815.log", 1048576 - 10, 100, {"LOG_10120815.log", "LOG_11120815.log"}},
      // A line longer than the limit is cut to it.
      {"huge line", nullptr, 0, 3 << 20, {"LOG_11120815.log"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    if (c.existente) CrearFichero(c.existente, c.bytes, 0);
    log.LogLine(std::string(c.largoLinea, 'y'), true);
    std::vector<fs::path> esperados(c.despues.begin(), c.despues.end());
    EXPECT_EQ(Ficheros(), esperados);
    for (const auto& f : Ficheros()) EXPECT_LE(fs::file_size(carpeta / f), 1048576u) << f;
    if (c.existente) {
      EXPECT_EQ(fs::file_size(carpeta / c.existente), c.bytes);
    }
  }
}

TEST_F(LogTest, UnwritableFolderLosesLinesWithoutCrashingAndSaysSo) {
  log.EstablecerCarpeta("/proc/no_such_folder/");
  ::testing::internal::CaptureStderr();
  log.LogLine("perdida", true);
  const std::string Salida = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(log.Buffer().empty());
  EXPECT_NE(Salida.find("cannot write the log in /proc/no_such_folder/"), std::string::npos) << Salida;
  EXPECT_EQ(std::count(Salida.begin(), Salida.end(), '\n'), 1);
}

TEST_F(LogTest, TwoThreadsLoggingLoseNothing) {
  auto escribir = [this](const char* quien) {
    for (int i = 0; i < 500; ++i) log.LogLine(quien + std::to_string(i), i % 100 == 0);
  };
  std::thread a(escribir, "a"), b(escribir, "b");
  a.join();
  b.join();
  log.SaveLog("LOG");
  std::ifstream f(carpeta / "LOG_11120815.log");
  int lineas = 0;
  for (std::string l; std::getline(f, l);) ++lineas;
  EXPECT_EQ(lineas, 1000);
}

// Tools log to standard error: no log file is left in the folder they run from.
TEST_F(LogTest, ToolsLogToStandardErrorOnly) {
  log.EstablecerSalidaError(true);
  ::testing::internal::CaptureStderr();
  log.LogLine("una linea", true);
  log.SaveLog("LOG");
  const std::string salida = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(salida.find("una linea"), std::string::npos);
  EXPECT_TRUE(Ficheros().empty());
  EXPECT_TRUE(log.Buffer().empty());
}

}  // namespace
