#!/usr/bin/env bash
# install_test.sh BUILD_DIR WORK_DIR FIXTURE_DIR VERSION
set -euo pipefail
build=$1 work=$2 fixtures=$3 version=$4
fail() { echo "install test: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/home"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# Programs, data, desktop entries, icons, metainfo and manual pages where a desktop looks.
for f in bin/velmora bin/velmora-sim bin/fieldwright \
  share/velmora/tileset.bmp share/velmora/DejaVuSans.ttf share/velmora/maps/null4H.vmp \
  share/applications/org.velmora.Velmora.desktop share/applications/org.velmora.Fieldwright.desktop \
  share/metainfo/org.velmora.Velmora.metainfo.xml share/metainfo/org.velmora.Fieldwright.metainfo.xml \
  share/man/man6/velmora.6 share/man/man6/fieldwright.6 share/man/man6/velmora-sim.6; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ "$(ls "$prefix/share/velmora/maps" | wc -l)" -eq 195 ] || fail "not 195 maps in share/velmora/maps"
if find "$prefix/share/velmora" -name '*.vsg' | grep -q .; then fail "a saved game was installed"; fi
for app in Velmora Fieldwright; do
  for size in 48 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.velmora.$app.png
    [ -f "$icon" ] || fail "missing $icon"
    # The PNG header: signature, then width and height as 32-bit big-endian numbers.
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
      awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$icon is ${w}x$h, not ${size}x$size"
  done
done

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (scripts/install-deps)"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (scripts/install-deps)"
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net --no-color "$prefix"/share/metainfo/*.metainfo.xml >/dev/null ||
  appstreamcli validate --no-net --no-color "$prefix"/share/metainfo/*.metainfo.xml
for page in "$prefix"/share/man/man6/*.6; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -Tutf8 "$page" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "$page: $out"
  grep -q "Velmora $version" "$page" || fail "$page does not carry version $version"
done
grep -q "release version=\"$version\"" "$prefix/share/metainfo/org.velmora.Velmora.metainfo.xml" ||
  fail "metainfo without release $version"

# The installed programs, run as a player would: the desktop entry's command, from another
# folder, with the player's folders in a fresh home and no display.
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_PICTURES_DIR DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export PATH=$prefix/bin:$PATH
cd "$work"
find "$prefix" -type f | sort >"$work/before.txt"

exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.velmora.Velmora.desktop")
[ "$(command -v "${exec_line%% *}")" = "$prefix/bin/velmora" ] || fail "Exec does not find the installed game"
$exec_line --version | grep -qx "velmora $version" || fail "velmora --version"
fieldwright --version | grep -qx "fieldwright $version" || fail "fieldwright --version"

# The installed data folder is found beside bin/ without --data; the walk is recorded as it runs.
velmora-sim --record "$work/walk.vrec" "$fixtures/installed_walk.scn" >"$work/sim.txt" ||
  fail "velmora-sim on the installed data"

# The real game, headless, started with the desktop entry's command, plays the recorded walk
# back and ends where the walk ended.
$exec_line --window --replay "$work/walk.vrec" >"$work/game.txt" 2>&1 ||
  { cat "$work/game.txt"; fail "the installed game did not play the recording back"; }
grep -q "replay ended: map 0, position 48 62" "$work/game.txt" ||
  { cat "$work/game.txt"; fail "the installed game ended elsewhere"; }

find "$prefix" -type f | sort >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || fail "the programs wrote into the installation"
echo "install test: installed, validated and run from $prefix"
