#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site, a folder any static server can serve
# (make web-serve serves it), and its headless twin build/web/obstacle-rush-node.js.
#   1. Debian packages: emscripten, node and the tools that unpack source packages
#      (scripts/install-deps.sh --web)
#   2. a deb-src entry for each deb entry of the machine's own archives, then the Debian source
#      packages of SDL2, SDL2_mixer, Bullet and SQLite
#   3. those four built once for WebAssembly into the cache folder (OR_WEB_CACHE, by default
#      $XDG_CACHE_HOME/obstacle-rush/web), rebuilt only when Debian's version changes
#   4. the game with the web CMake preset (arguments to this script go to its configuration)
# emscripten's own ports would download their sources at build time; Debian's source packages
# are the same libraries, from the archive the machine already uses.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${OR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/obstacle-rush/web}
JOBS=${JOBS:-$(nproc)}
PREFIX=$CACHE/prefix
SRC=$CACHE/src
WORK=$CACHE/build
# Debian's emscripten tools find their JavaScript modules here even when node is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
log() { echo "build-web: $*"; }

"$ROOT/scripts/install-deps.sh" --web

# --- 2. source packages -------------------------------------------------------------------------
SOURCE_PACKAGES=(libsdl2 libsdl2-mixer bullet sqlite3)
DEB_SRC_FILE=/etc/apt/sources.list.d/obstacle-rush-deb-src

# The deb-src twin of every deb entry: the same archives, suites, components and keys. deb822
# stanzas (*.sources) become stanzas, one-line entries (sources.list, *.list) become lines.
derive_deb822_src() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && [ "$f" != "$DEB_SRC_FILE.sources" ] || continue
    awk '
      function flush() {
        if (n && is_deb && !has_src) { print "Types: deb-src"; for (i = 1; i <= n; i++) print lines[i]; print "" }
        n = 0; is_deb = 0; has_src = 0
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { if ($0 ~ /[ \t]deb([ \t]|$)/) is_deb = 1; if ($0 ~ /deb-src/) has_src = 1; next }
      { lines[++n] = $0 }
      END { flush() }
    ' "$f"
  done
}
derive_one_line_src() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] && [ "$f" != "$DEB_SRC_FILE.list" ] || continue
    sed -n 's/^[ \t]*deb[ \t]/deb-src /p' "$f"
  done
}

have_sources() { apt-cache showsrc "${SOURCE_PACKAGES[0]}" 2>/dev/null | grep -q '^Package:'; }

if ! have_sources; then
  log "adding deb-src entries for the machine's archives ($DEB_SRC_FILE.*)"
  stanzas=$(derive_deb822_src)
  lines=$(derive_one_line_src)
  if [ -n "$stanzas" ]; then printf '%s\n' "$stanzas" | $SUDO tee "$DEB_SRC_FILE.sources" >/dev/null; fi
  if [ -n "$lines" ]; then printf '%s\n' "$lines" | $SUDO tee "$DEB_SRC_FILE.list" >/dev/null; fi
  $SUDO apt-get update -qq
  have_sources || { echo "build-web: no source packages for ${SOURCE_PACKAGES[*]} in the machine's archives" >&2; exit 1; }
fi

mkdir -p "$SRC" "$WORK" "$PREFIX/lib" "$PREFIX/include" "$PREFIX/stamps"
# The source folder of a package in the archive's current version, downloaded when missing.
source_dir() {
  local pkg=$1 version upstream dir
  version=$(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -V | tail -1)
  upstream=${version#*:}
  upstream=${upstream%-*}
  dir=$(find "$SRC" -maxdepth 1 -type d -name "*-$upstream" | head -1)
  if [ -z "$dir" ]; then
    (cd "$SRC" && apt-get source -q "$pkg=$version" >/dev/null 2>&1) || { echo "build-web: apt-get source $pkg failed" >&2; exit 1; }
    dir=$(find "$SRC" -maxdepth 1 -type d -name "*-$upstream" | head -1)
  fi
  echo "$dir"
}

# Runs the build of one library unless its stamp says this version is already in the prefix.
built() { [ -e "$PREFIX/stamps/$1" ]; }
stamp() { touch "$PREFIX/stamps/$1"; }

# --- 3. the four libraries ------------------------------------------------------------------------
FP="-ffp-contract=off"  # the same arithmetic as the desktop build (see docs/ARCHITECTURE.md)

dir=$(source_dir libsdl2); id=$(basename "$dir")
if ! built "$id"; then
  log "building $id (its configuration takes a few minutes)"
  emcmake cmake -S "$dir" -B "$WORK/$id" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX" >"$WORK/$id.log" 2>&1
  cmake --build "$WORK/$id" -j "$JOBS" >>"$WORK/$id.log" 2>&1
  cmake --install "$WORK/$id" >>"$WORK/$id.log" 2>&1
  stamp "$id"
fi

dir=$(source_dir libsdl2-mixer); id=$(basename "$dir")
if ! built "$id"; then
  log "building $id (WAV only)"
  emcmake cmake -S "$dir" -B "$WORK/$id" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" >"$WORK/$id.log" 2>&1
  cmake --build "$WORK/$id" -j "$JOBS" >>"$WORK/$id.log" 2>&1
  cmake --install "$WORK/$id" >>"$WORK/$id.log" 2>&1
  stamp "$id"
fi

dir=$(source_dir bullet); id=$(basename "$dir")
if ! built "$id"; then
  log "building $id (single precision, the three libraries the game uses)"
  emcmake cmake -S "$dir" -B "$WORK/$id" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$FP" -DCMAKE_CXX_FLAGS="$FP" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON >"$WORK/$id.log" 2>&1
  cmake --build "$WORK/$id" -j "$JOBS" --target LinearMath BulletCollision BulletDynamics >>"$WORK/$id.log" 2>&1
  for lib in LinearMath BulletCollision BulletDynamics; do
    cp "$WORK/$id/src/$lib/lib$lib.a" "$PREFIX/lib/"
  done
  rm -rf "$PREFIX/include/bullet"
  (cd "$dir/src" && find . -name '*.h' -exec install -D -m 644 {} "$PREFIX/include/bullet/{}" \;)
  stamp "$id"
fi

dir=$(source_dir sqlite3); id=$(basename "$dir")
if ! built "$id"; then
  log "building $id"
  # The single-file form of SQLite is generated from its sources by a native configure.
  rm -rf "$WORK/$id" && mkdir -p "$WORK/$id"
  (cd "$WORK/$id" && "$dir/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$WORK/$id/sqlite3.c" -o "$WORK/$id/sqlite3.o"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/$id/sqlite3.o"
  cp "$WORK/$id/sqlite3.h" "$PREFIX/include/"
  stamp "$id"
fi

# The header-only libraries come from the system; only their own folders, never all of its headers.
for d in glm nlohmann CLI stb; do ln -sfn "/usr/include/$d" "$PREFIX/include/$d"; done

# --- 4. the game ----------------------------------------------------------------------------------
cd "$ROOT"
log "building the game (build/web)"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
emcmake cmake --preset web -DOR_WEB_PREFIX="$PREFIX" "${launcher[@]}" "$@" >/dev/null
cmake --build --preset web -j "$JOBS"
log "done: build/web/site (make web-serve serves it)"
