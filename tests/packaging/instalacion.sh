#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed game as a player
# and a software centre would meet it: the validators on the installed files, then the
# installed game run headless with a temporary home. It must start, play a bot stage,
# and write only below the player's XDG folders; a stage of the player's own replaces
# the shipped one of the same name.
# Usage: instalacion.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
t=$(mktemp -d "${TMPDIR:-/tmp}/tarvella-instalacion.XXXXXX")
trap 'rm -rf "$t"' EXIT
fallo() { echo "FAILED: $*" >&2; exit 1; }

prefijo=$t/prefix
cmake --install "$build" --prefix "$prefijo" >"$t/install.log" || { cat "$t/install.log"; fallo "cmake --install"; }
id=net.tarvella_online.tarvella
datos=$prefijo/share/games/tarvella

# What is installed where.
for f in games/tarvella games/tarvella-stage games/tarvella-records \
         share/man/man6/tarvella.6.gz share/man/man6/tarvella-stage.6.gz share/man/man6/tarvella-records.6.gz \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/doc/tarvella/copyright share/doc/tarvella-data/copyright share/doc/tarvella-records/copyright \
         share/doc/tarvella-records/examples/tls.conf lib/systemd/system/tarvella-records.service \
         share/games/tarvella/Graficos/Graficos.ini share/games/tarvella/Mapas/PRADERA/Info.ini \
         share/games/tarvella/Mapas/EXTEND/Info.ini share/games/tarvella/Fonts/verdana.ttf; do
  [ -e "$prefijo/$f" ] || fallo "$f is not installed"
done
for s in 16 22 24 32 48 64 128 256 512; do
  icono=$prefijo/share/icons/hicolor/${s}x$s/apps/$id.png
  file "$icono" | grep -q "PNG image data, $s x $s, 8-bit/color RGBA" || fallo "icon $s: $(file "$icono")"
done
# Nothing the build's own runs left in its program folder goes along.
for f in TarvellaOnline.ini Jugadores SnapShots; do
  [ ! -e "$datos/$f" ] || fallo "$f was installed"
done
ls "$datos" | grep -q '^LOG_' && fallo "a log file was installed"

# The validators.
desktop-file-validate "$prefijo/share/applications/$id.desktop" || fallo "desktop-file-validate"
appstreamcli validate --pedantic --no-net --strict "$prefijo/share/metainfo/$id.metainfo.xml" || fallo "appstreamcli validate"
for m in "$prefijo"/share/man/man6/*.6.gz; do
  avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$m" 2>&1 >/dev/null)
  [ -z "$avisos" ] || fallo "man page $m: $avisos"
done
unidad=$prefijo/lib/systemd/system/tarvella-records.service
grep -q "^ExecStart=$prefijo/games/tarvella-records --listen 127.0.0.1:6500 " "$unidad" || fallo "unit: $(grep ExecStart "$unidad")"
for clave in DynamicUser=yes ProtectSystem=strict StateDirectory=tarvella-records NoNewPrivileges=yes; do
  grep -qx "$clave" "$unidad" || fallo "unit without $clave"
done
if command -v systemd-analyze >/dev/null; then
  SYSTEMD_LOG_LEVEL=err systemd-analyze verify --man=no "$unidad" || fallo "systemd-analyze verify"
fi

# The installed game, started as a player would, on a home of its own.
casa=$t/home trabajo=$t/cwd
s=$t/salida
mkdir -p "$casa" "$trabajo" "$t/tmp" "$s"
chmod -R a-w "$prefijo"
# Everything but the home and the test's own output, before and after.
listar() { (cd "$t" && find . -path ./home -prune -o -path ./salida -prune -o -printf '%p %s %T@\n' | sort); }
listar >"$s/antes"
correr() {
  (cd "$trabajo" && env -i PATH=/usr/bin:/bin HOME="$casa" TMPDIR="$t/tmp" SDL_VIDEODRIVER=dummy \
     SDL_AUDIODRIVER=dummy "$prefijo/games/tarvella" "$@")
}
correr --headless --bots 1 --seed 1 --ticks 3000 --trace /dev/stdout >"$s/traza.jsonl" ||
  fallo "the installed game exited with $?"
listar >"$s/despues"
diff "$s/antes" "$s/despues" || fallo "the game wrote outside the player's folders"
grep -q '"state":4' "$s/traza.jsonl" || fallo "no stage was played"
grep -q '"stage":"PRADERA"' "$s/traza.jsonl" || fallo "the first stage was not PRADERA"

config=$casa/.config/tarvella datosjugador=$casa/.local/share/tarvella
[ -f "$config/TarvellaOnline.ini" ] || fallo "no configuration in $config"
[ -d "$config/Jugadores" ] && [ -d "$datosjugador/SnapShots" ] && [ -d "$datosjugador/Mapas" ] ||
  fallo "the player's folders were not made"
ls "$datosjugador"/LOG_*.log >/dev/null || fallo "no log in $datosjugador"
# Base folders made for the player are the player's alone.
for d in "$casa/.config" "$casa/.local" "$casa/.local/share"; do
  [ "$(stat -c %a "$d")" = 700 ] || fallo "$d has mode $(stat -c %a "$d")"
done
otros=$(cd "$casa" && find . -mindepth 1 -not -path './.config' -not -path './.config/tarvella*' \
          -not -path './.local' -not -path './.local/share' -not -path './.local/share/tarvella*')
[ -z "$otros" ] || fallo "written outside the XDG folders: $otros"

# A stage of the player's own with a shipped stage's name is played in its place.
cp -r "$datos/Mapas/PRADERA" "$datosjugador/Mapas/pradera"
chmod -R u+w "$datosjugador/Mapas/pradera"
rm "$datosjugador"/LOG_*.log
correr --headless --bots 1 --seed 1 --ticks 300 >/dev/null || fallo "second run exited with $?"
grep -q "Stage PRADERA: .*/.local/share/tarvella/Mapas/pradera replaces .*/share/games/tarvella/Mapas/PRADERA" \
  "$datosjugador"/LOG_*.log || fallo "the player's stage did not replace the shipped one: $(cat "$datosjugador"/LOG_*.log)"
chmod -R u+w "$prefijo"
echo "installed game: files, validators and a headless bot stage checked"
