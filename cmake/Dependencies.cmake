# Every dependency is a Debian package; scripts/setup installs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_package(OpenSSL REQUIRED)
find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h REQUIRED)

add_library(tarvella_deps INTERFACE)
target_link_libraries(tarvella_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER OpenSSL::Crypto)
target_include_directories(tarvella_deps SYSTEM INTERFACE ${SIMPLEINI_INCLUDE_DIR})
# INI files are UTF-8 and read as bytes; every user of SimpleIni must agree on this.
# The packaged header keeps its template bodies behind SI_IMPLEMENTATION.
target_compile_definitions(tarvella_deps INTERFACE SI_NO_CONVERSION SI_IMPLEMENTATION)

# giflib decodes GIF pictures in the engine and writes them in the tools.
find_package(GIF REQUIRED)

if(NOT TARVELLA_ONLY_ENGINE)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  find_package(CURL REQUIRED)
  # The SDL_Renderer backend of the dialog layer ships as source with the package.
  find_file(IMGUI_SDLRENDERER_SOURCE imgui_impl_sdlrenderer.cpp
    PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH REQUIRED)
endif()

if(TARVELLA_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TARVELLA_TESTS OR TARVELLA_BENCH)
  # The web client's tests and benchmark run small HTTP and HTTPS servers of their own.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(TARVELLA_BENCH)
  find_package(benchmark REQUIRED)
endif()
