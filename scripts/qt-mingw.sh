#!/usr/bin/env bash
# Qt 6 for mingw, built once from Debian's own qt6-base source package into a cache folder outside
# the tree ($qt_prefix), so a fresh clone and later runs reuse it. Sourced by scripts/windows.sh,
# which sets root, cache, jobs, toolchain and log; build_qt does the work.
qt_prefix="${TRACKLOOM_QT_CACHE:-$cache/qt6-mingw}"
qt_stamp="$qt_prefix/.trackloom-qt-complete"

# Writes the machine's enabled apt source entries, switched to source type, into a private apt
# folder, so fetching a source package changes nothing in the system's own apt state.
private_apt_sources() {
  local apt_dir="$1" f
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : > "$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >> "$apt_dir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$apt_dir/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
}

apt_private() {
  local apt_dir="$1"; shift
  apt-get -o Dir::Etc::SourceList="$apt_dir/sources.list" \
          -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
          -o Dir::State::Lists="$apt_dir/lists" \
          -o Dir::Cache="$apt_dir/cache" \
          -o APT::Sandbox::User=root -o Debug::NoLocking=1 "$@"
}

fetch_qt_source() {
  local work="$1"
  local apt_dir="$work/apt"
  private_apt_sources "$apt_dir"
  log "Reading the source package lists"
  # Entries whose archive offers no sources only warn; the fetch below says whether it worked.
  apt_private "$apt_dir" -qq update || true
  mkdir -p "$work/src"
  (cd "$work/src" && apt_private "$apt_dir" -qq source qt6-base) >&2
  find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -n1
}

build_qt() {
  # One build of the cache at a time: another would clear this one's work folder.
  mkdir -p "$(dirname "$qt_prefix")"
  exec 8>"$qt_prefix.lock"
  flock 8
  if [ -f "$qt_stamp" ]; then
    log "Qt for mingw: reusing $qt_prefix"
    return 0
  fi
  local work="$cache/qt6-mingw-work"
  local started=$SECONDS src
  # A source tree left by an interrupted run is reused; its build starts afresh.
  src=""
  [ -d "$work/src" ] && src="$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -n1)"
  if [ -z "$src" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    src="$(fetch_qt_source "$work")"
  fi
  rm -rf "$work/build"
  [ -n "$src" ] || { echo "Could not fetch the qt6-base source package" >&2; exit 1; }
  log "Building Qt for mingw from $src into $qt_prefix"
  rm -rf "$qt_prefix"
  # Only Core, Gui and Widgets; Debian's own moc, rcc and uic (QT_HOST_PATH) serve as host tools.
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF \
    > "$work/configure.log" 2>&1 || { tail -n 60 "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" --parallel "$jobs" > "$work/build.log" 2>&1 \
    || { grep -m 20 -B 5 -A 20 'error' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" > "$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
  echo "$((SECONDS - started))" > "$qt_prefix/.build-seconds"
  touch "$qt_stamp"
  rm -rf "$work"
  log "Qt for mingw built in $((SECONDS - started)) s"
}
