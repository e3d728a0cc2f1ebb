#!/usr/bin/env bash
# The software-centre screenshots, made by the game's own headless runs.
# Usage: capturas.sh GAME PROGRAM_FOLDER OUT_DIR
# Each run gets a program folder of its own (the data linked in), so nothing is
# written into the build's program folder.
set -euo pipefail
juego=$1 datos=$2 salida=$3
mkdir -p "$salida"
trabajo=$(mktemp -d "${TMPDIR:-/tmp}/tarvella-capturas.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Prepares a program folder; STAGE names the one stage of its catalogue (empty: all).
carpeta() {
  local c=$trabajo/$1 fase=$2
  mkdir -p "$c/Jugadores"
  for d in Enemigos Fonts Graficos Lenguajes Musica Paises Sonidos; do ln -s "$datos/$d" "$c/$d"; done
  if [ -z "$fase" ]; then
    ln -s "$datos/Mapas" "$c/Mapas"
  else
    mkdir "$c/Mapas" && cp -r "$datos/Mapas/$fase" "$c/Mapas/"
  fi
  printf '[Configuracion]\nIdioma=english\n[Pantalla]\nVerFrames=0\n[Perfil]\nNombre=ANA\n' > "$c/TarvellaOnline.ini"
  printf '[Perfil]\nNombre=ANA\n' > "$c/Jugadores/ANA.ini"
  echo "$c"
}

"$juego" --headless --seed 3 --ticks 240 --program-folder "$(carpeta menu '')" \
  --screenshot "$salida/menu.png" >/dev/null
"$juego" --headless --seed 5 --bots 2 --ticks 1400 --program-folder "$(carpeta juego PRADERA)" \
  --screenshot "$salida/play.png" >/dev/null
"$juego" --headless --seed 11 --bots 4 --ticks 1300 --program-folder "$(carpeta fase VOLCAN)" \
  --screenshot "$salida/stage.png" >/dev/null
