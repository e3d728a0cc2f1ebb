# Installing. "cmake --install BUILD [--prefix DIR]" lays the game out as a Linux game:
# programs in PREFIX/games, data in PREFIX/share/games/tarvella, manual pages, desktop
# entry, software-centre data, icons and the records service's systemd unit.
# scripts/package turns the same rules into Debian packages with CPack: tarvella-data
# (the data, for every architecture), tarvella (the game and the stage tool) and
# tarvella-records (the records service).
include(GNUInstallDirs)

set(TARVELLA_INSTALL_GAMESDIR games CACHE STRING "Programs, below the prefix")
set(TARVELLA_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/tarvella CACHE STRING "Game data, below the prefix")
set(TARVELLA_INSTALL_UNITDIR lib/systemd/system CACHE STRING "systemd units, below the prefix")
set(TARVELLA_ID net.tarvella_online.tarvella)
foreach(_d GAMESDIR GAMEDATADIR UNITDIR)
  if(IS_ABSOLUTE "${TARVELLA_INSTALL_${_d}}")
    message(FATAL_ERROR "TARVELLA_INSTALL_${_d} must be below the prefix")
  endif()
endforeach()

# The programs look for the data relative to their own folder, so an installed tree works
# under any prefix.
file(RELATIVE_PATH _datos_instalados /prefix/${TARVELLA_INSTALL_GAMESDIR} /prefix/${TARVELLA_INSTALL_GAMEDATADIR})
target_compile_definitions(tarvella PRIVATE TARVELLA_DATOS_INSTALADOS="${_datos_instalados}")
target_compile_definitions(tarvella-stage PRIVATE TARVELLA_DATOS_INSTALADOS="${_datos_instalados}")

add_subdirectory(packaging)

set(_doc ${CMAKE_INSTALL_DATADIR}/doc)
set(_pk ${CMAKE_BINARY_DIR}/packaging)

# tarvella-data: the shipped data. No configuration, profile, log or player's stage of the
# build's program folder goes along: only the rendered content and the shipped stages.
foreach(_carpeta Enemigos Graficos Lenguajes Musica Paises Sonidos)
  install(DIRECTORY ${TARVELLA_GAME_DIR}/${_carpeta} DESTINATION ${TARVELLA_INSTALL_GAMEDATADIR} COMPONENT data)
endforeach()
get_property(_fases GLOBAL PROPERTY TARVELLA_FASES)
foreach(_fase IN LISTS _fases)
  string(TOUPPER ${_fase} _fase)
  install(DIRECTORY ${TARVELLA_GAME_DIR}/Mapas/${_fase} DESTINATION ${TARVELLA_INSTALL_GAMEDATADIR}/Mapas COMPONENT data)
endforeach()
# The text font is the system's own DejaVu Sans, linked rather than copied; the link is
# relative, as Debian wants, and made at install time to fit the prefix.
install(CODE "
  set(_fuentes \"\${CMAKE_INSTALL_PREFIX}/${TARVELLA_INSTALL_GAMEDATADIR}/Fonts\")
  file(RELATIVE_PATH _destino \"\${_fuentes}\" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${_fuentes}\")
  file(CREATE_LINK \"\${_destino}\" \"\$ENV{DESTDIR}\${_fuentes}/verdana.ttf\" SYMBOLIC)
" COMPONENT data)

# Each package's licence and changelog.
foreach(_componente data game records)
  set(_paquete_data tarvella-data)
  set(_paquete_game tarvella)
  set(_paquete_records tarvella-records)
  install(FILES packaging/copyright ${_pk}/changelog.gz DESTINATION ${_doc}/${_paquete_${_componente}}
          COMPONENT ${_componente})
endforeach()

# tarvella: the game and the stage tool, with what desktops and software centres read.
install(TARGETS tarvella tarvella-stage RUNTIME DESTINATION ${TARVELLA_INSTALL_GAMESDIR} COMPONENT game)
install(FILES ${_pk}/tarvella.6.gz ${_pk}/tarvella-stage.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES packaging/${TARVELLA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES packaging/${TARVELLA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(DIRECTORY ${TARVELLA_ICONOS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT game)
install(FILES README.md DESTINATION ${_doc}/tarvella COMPONENT game)

# tarvella-records: the service, its manual page, its systemd unit (written at install
# time, so that it names the programs where they are installed) and the TLS sample.
install(TARGETS tarvella-records RUNTIME DESTINATION ${TARVELLA_INSTALL_GAMESDIR} COMPONENT records)
install(FILES ${_pk}/tarvella-records.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT records)
install(FILES packaging/records/tls.conf DESTINATION ${_doc}/tarvella-records/examples COMPONENT records)
install(CODE "
  set(TARVELLA_RECORDS_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${TARVELLA_INSTALL_GAMESDIR}/tarvella-records\")
  set(TARVELLA_RECORDS_DATA \"\${CMAKE_INSTALL_PREFIX}/${TARVELLA_INSTALL_GAMEDATADIR}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/records/tarvella-records.service.in\"
                 \"${_pk}/unidad/tarvella-records.service\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${TARVELLA_INSTALL_UNITDIR}\" TYPE FILE
       FILES \"${_pk}/unidad/tarvella-records.service\")
" COMPONENT records)

# The Debian packages.
file(STRINGS shell/version.h _version REGEX "VersionJuego = |SubVersionJuego = ")
string(REGEX REPLACE ".*VersionJuego = \"([^\"]*)\".*SubVersionJuego = \"([^\"]*)\".*" "\\1\\2" _version "${_version}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvella)
set(CPACK_PACKAGE_VERSION ${_version})
set(CPACK_PACKAGE_VENDOR "The Tarvella Online developers")
set(CPACK_PACKAGE_CONTACT "The Tarvella Online developers <developers@tarvella-online.net>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.tarvella-online.net/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL data game records)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE tarvella)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DATA_PACKAGE_NAME tarvella-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_COMPONENT_DATA_DESCRIPTION "arcade platform game with bubbles - data
The pictures, sounds, music, stages and language files of Tarvella Online, an
arcade platform game for one to eight players at one computer.")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME tarvella)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "tarvella-data (= ${_version})")
set(CPACK_COMPONENT_GAME_DESCRIPTION "arcade platform game with bubbles for up to eight players
Tarvella Online is an arcade platform game for one to eight players at one
computer. Each player steers a small creature across a stage of platforms,
blows bubbles that trap enemies, and pops them into fruit and points. Letter
bubbles spell EXTEND for an extra life; gifts give points and powers.
Stages are plain data folders: players add their own without rebuilding.
This package holds the game and the stage authors' tool.")

set(CPACK_DEBIAN_RECORDS_PACKAGE_NAME tarvella-records)
set(CPACK_DEBIAN_RECORDS_PACKAGE_DEPENDS "tarvella-data (= ${_version})")
set(CPACK_DEBIAN_RECORDS_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/packaging/records/postinst
  ${PROJECT_SOURCE_DIR}/packaging/records/prerm
  ${PROJECT_SOURCE_DIR}/packaging/records/postrm)
set(CPACK_COMPONENT_RECORDS_DESCRIPTION "records service of the Tarvella Online game
The web service Tarvella Online uploads its records to: accounts, password
changes, the players and records page and the registration page, on SQLite or
PostgreSQL. It comes as a hardened systemd service listening on loopback; a
sample drop-in serves HTTPS to other computers.")

include(CPack)
