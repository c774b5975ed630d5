#!/usr/bin/env bash
# Trackloom for Windows, cross-built here with mingw-w64 and tested under Wine.
#
#   scripts/windows.sh          installs what is missing, builds Qt 6 for mingw once into a cache
#                               folder, cross-builds trackloom.exe and gathers build/windows/dist/
#                               (the program folder, a portable zip and an NSIS installer)
#   scripts/windows.sh test     runs, under Wine, every test that needs no window, an end-to-end
#                               run of trackloom.exe under Xvfb, and a silent install
#   scripts/windows.sh core     builds only the window-free core and its tests for Windows and runs
#                               them under Wine (needs no Qt for mingw; CI runs this every time)
#   scripts/windows.sh qt       only builds the Qt cache
#   scripts/windows.sh has-qt   succeeds when the Qt cache exists
#
# The Qt cache lives in $TRACKLOOM_QT_CACHE (default ~/.cache/trackloom/qt6-mingw), outside the tree,
# so a fresh clone and later runs reuse it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
cache="${TRACKLOOM_CACHE:-$HOME/.cache/trackloom}"
qt_prefix="${TRACKLOOM_QT_CACHE:-$cache/qt6-mingw}"
qt_stamp="$qt_prefix/.trackloom-qt-complete"
jobs="$(nproc)"
triple=x86_64-w64-mingw32
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

log() { printf '== %s\n' "$*" >&2; }

install_missing() {
  local packages=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis dpkg-dev xz-utils
                  cmake ninja-build qt6-base-dev qt6-base-dev-tools googletest
                  xvfb xdotool x11-utils python3)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  log "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ---------------------------------------------------------------------------------------------
# Qt 6 for mingw, from Debian's own qt6-base source package.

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

# ---------------------------------------------------------------------------------------------
# Wine: a private prefix outside the tree, warmed once so that its background
# processes (wineserver, services, the desktop) hold none of a test runner's pipes.

# The test presets take this prefix from the environment (CMakePresets.json); TRACKLOOM_WINEPREFIX moves it.
export WINEPREFIX="${TRACKLOOM_WINEPREFIX:-$cache/wine}"
export WINEDEBUG=-all
# No Mono or Gecko prompts in a fresh prefix, and no menu entries or file associations
# of the installed program under the user's own ~/.local/share.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

warm_wine() {
  mkdir -p "$WINEPREFIX"
  # One run at a time in a prefix: another would stop this one's Wine server.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  trap stop_wine EXIT  # the server goes with the script, however it ends
  # A prefix first made by a test, under its temporary HOME, links the user's folders (Desktop,
  # Documents, ...) to a folder that is gone, and Wine's file dialogs then never open: make it anew.
  local desktop="$WINEPREFIX/drive_c/users/$(id -un)/Desktop"
  if [ -L "$desktop" ] && [ ! -e "$desktop" ]; then
    log "Wine prefix $WINEPREFIX links to a folder that is gone: making it anew"
    wineserver -k </dev/null >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX" && mkdir -p "$WINEPREFIX"
  fi
  wineserver -p </dev/null >/dev/null 2>&1 || true  # a persistent server; a running one stays
  wineboot -i </dev/null >/dev/null 2>&1
  link_wine_fonts
}

# Wine's standard fonts (fonts-wine: Tahoma, the raster "MS Sans Serif" and the rest), which a
# default Wine brings, in the prefix's Fonts folder: Debian's Wine 8 registers them there but looks
# for their files elsewhere, so without this the programs under test would see none of them and
# would never meet the raster face a user's Wine gives them.
link_wine_fonts() {
  local fonts_dir="/usr/share/wine/fonts" prefix_fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  [ -d "$fonts_dir" ] || { echo "Wine's standard fonts are missing: install fonts-wine" >&2; exit 1; }
  mkdir -p "$prefix_fonts"
  for font in "$fonts_dir"/*; do
    [ -e "$prefix_fonts/$(basename "$font")" ] || ln -s "$font" "$prefix_fonts/"
  done
}

stop_wine() { wineserver -k </dev/null >/dev/null 2>&1 || true; }

# ---------------------------------------------------------------------------------------------
# The program and its folder.

build_dir="$root/build/windows"
dist="$build_dir/dist"
app_dir="$dist/Trackloom"
version="$(sed -n 's/^project(Trackloom VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"

configure_and_build() {
  local preset="$1" started=$SECONDS
  local qt=()
  [ "$preset" = windows ] && qt=(-DTRACKLOOM_QT_PREFIX="$qt_prefix")
  cmake --preset "$preset" "${qt[@]}" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs" >&2
  log "$preset built in $((SECONDS - started)) s"
}

# The DLLs a program or library needs that are not part of Windows: Qt's and mingw's run time.
dll_search_dirs() {
  echo "$qt_prefix/bin"
  dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)"
  echo "/usr/$triple/lib"
}

gather_dlls() {
  local file="$1" dll dir
  for dll in $("$triple-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    [ -f "$app_dir/$dll" ] && continue
    while read -r dir; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$app_dir/"
        gather_dlls "$app_dir/$dll"
        break
      fi
    done < <(dll_search_dirs)
  done
}

gather_dist() {
  log "Gathering $app_dir"
  rm -rf "$dist"
  mkdir -p "$app_dir/platforms" "$app_dir/styles"
  cp "$build_dir/trackloom.exe" "$root/res/windows/trackloom.ico" "$app_dir/"
  # Qt looks for its plugins in these folders beside the program.
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$app_dir/platforms/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$app_dir/styles/"
  local f
  for f in "$app_dir/trackloom.exe" "$app_dir"/platforms/*.dll "$app_dir"/styles/*.dll; do gather_dlls "$f"; done
  # Qt's and mingw's libraries carry symbols the program does not need.
  find "$app_dir" -name '*.dll' -exec "$triple-strip" --strip-unneeded {} +
  "$triple-strip" --strip-unneeded "$app_dir/trackloom.exe"
  sed 's/$/\r/' "$root/LICENSE" > "$app_dir/LICENSE.txt"
  printf 'Trackloom %s for Windows\r\n\r\nStart trackloom.exe. Settings are kept in the registry under\r\nHKEY_CURRENT_USER\\Software\\Wrenfold\\Trackloom.\r\n' \
    "$version" > "$app_dir/README.txt"
}

make_zip() {
  local zip="$dist/trackloom-$version-windows-x64.zip"
  (cd "$dist" && cmake -E tar cf "$zip" --format=zip Trackloom)
  log "Portable zip: $zip"
}

# The installer's file lists, made from the program folder: what the installer writes, and what the
# uninstaller removes again (those files, then the folders they are in, deepest first, each only
# when it is empty), so that nothing else in the install folder is ever touched.
write_file_lists() {
  local install="$1" uninstall="$2" path dir
  if find "$app_dir" -mindepth 1 | grep -q '["$`\\]'; then
    echo "A name in $app_dir has a character the installer script cannot quote" >&2; exit 1
  fi
  : > "$install"
  : > "$uninstall"
  while IFS= read -r dir; do
    printf '  SetOutPath "$INSTDIR%s"\n' "${dir:+\\${dir//\//\\}}" >> "$install"
    while IFS= read -r path; do
      printf '  File "${DIST}\\%s"\n' "${path//\//\\}" >> "$install"
    done < <(cd "$app_dir" && find "./$dir" -mindepth 1 -maxdepth 1 -type f -printf '%P\n' | sed "s|^|${dir:+$dir/}|" | LC_ALL=C sort)
  done < <(cd "$app_dir" && { echo; find . -mindepth 1 -type d -printf '%P\n'; } | LC_ALL=C sort)
  while IFS= read -r path; do
    printf '  Delete "$INSTDIR\\%s"\n' "${path//\//\\}" >> "$uninstall"
  done < <(cd "$app_dir" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  while IFS= read -r dir; do
    printf '  RMDir "$INSTDIR\\%s"\n' "${dir//\//\\}" >> "$uninstall"
  done < <(cd "$app_dir" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r)
}

make_installer() {
  local setup="$dist/trackloom-$version-setup.exe"
  local install_list="$build_dir/installer-files.nsh" uninstall_list="$build_dir/uninstaller-files.nsh"
  write_file_lists "$install_list" "$uninstall_list"
  makensis -V2 -DVERSION="$version" -DDIST="$app_dir" -DOUTFILE="$setup" \
    -DINSTALL_LIST="$install_list" -DUNINSTALL_LIST="$uninstall_list" "$root/res/windows/trackloom.nsi" >&2
  log "Installer: $setup"
}

build_all() {
  install_missing
  build_qt
  configure_and_build windows
  gather_dist
  make_zip
  make_installer
}

# ---------------------------------------------------------------------------------------------
# Tests under Wine.

run_ctest() {
  local preset="$1" started=$SECONDS
  warm_wine
  # A test whose Wine process fails to start (seen once in several hundred parallel starts:
  # exit status with no output at all) runs once more; a test that fails twice fails the run.
  # The log names every test that passed only on its second try (ctest marks each failed try).
  local out status=0
  out="$(mktemp)"
  ctest --preset "$preset" -j "$jobs" --repeat until-pass:2 | tee "$out" || status=$?
  local retried
  retried="$(sed -nE 's/^.*Test +#[0-9]+: ([^ ]+) \.+ *\*\*\*.*/\1/p' "$out" | sort | uniq -u | tr '\n' ' ')"
  rm -f "$out"
  [ -z "$retried" ] || log "$preset tests that passed only on their second try: $retried"
  [ "$status" -eq 0 ] || return "$status"
  log "$preset tests under Wine in $((SECONDS - started)) s"
}

test_core() {
  install_missing
  configure_and_build windows-core
  run_ctest windows-core
  stop_wine
}

test_all() {
  install_missing
  [ -f "$build_dir/trackloom.exe" ] && [ -f "$dist/trackloom-$version-setup.exe" ] \
    || { echo "Run scripts/windows.sh first: no build in $build_dir" >&2; exit 1; }
  run_ctest windows
  local started=$SECONDS
  # The installer, silently, into the private prefix.
  wine "$dist/trackloom-$version-setup.exe" /S </dev/null >/dev/null 2>&1
  local installed
  installed="$(winepath -u 'C:\Program Files\Trackloom\trackloom.exe' 2>/dev/null)"
  [ -f "$installed" ] || { echo "The installer put no trackloom.exe into Program Files" >&2; exit 1; }
  log "Installed silently: $installed"
  # The stand-in player and the program, worked by keys under Xvfb.
  cp "$build_dir/tests/stand_in_player_win.exe" "$build_dir/stand_in_player.exe"
  TRACKLOOM_INSTALLED="$installed" python3 "$root/tests/windows/test_wine.py" \
    --binary "$app_dir/trackloom.exe" --player "$build_dir/stand_in_player.exe"
  log "Wine end-to-end tests in $((SECONDS - started)) s"
  # The uninstaller (which goes on from a copy of itself) takes everything away again.
  wine "$(dirname "$installed")/uninstall.exe" /S </dev/null >/dev/null 2>&1
  wait_removed "$installed"
  log "Uninstalled silently"
  test_uninstall_keeps_user_files
  stop_wine
}

# Waits until the uninstaller (which goes on from a copy of itself) has removed `file`.
wait_removed() {
  local file="$1" waited=0
  while [ -e "$file" ] && [ $waited -lt 120 ]; do sleep 0.5; waited=$((waited + 1)); done
  [ ! -e "$file" ] || { echo "The uninstaller left $file behind" >&2; exit 1; }
}

# Installed into a folder that already holds files of the user's (one named like a DLL, one in a
# folder the installer writes into too), the uninstaller takes its own files and leaves theirs.
test_uninstall_keeps_user_files() {
  local folder='C:\TrackloomShared' host left  # /D= takes the rest of the command line unquoted
  host="$(winepath -u "$folder" 2>/dev/null)"
  rm -rf "$host"
  mkdir -p "$host/platforms"
  printf 'mine\r\n' > "$host/other.dll"
  printf 'mine\r\n' > "$host/platforms/keep.txt"
  wine "$dist/trackloom-$version-setup.exe" /S "/D=$folder" </dev/null >/dev/null 2>&1
  [ -f "$host/trackloom.exe" ] && [ -f "$host/platforms/qwindows.dll" ] \
    || { echo "The installer put no program into $folder" >&2; exit 1; }
  local shortcut
  shortcut="$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Trackloom\Trackloom.lnk' 2>/dev/null)"
  python3 -c 'import sys; sys.exit(0 if "%USERPROFILE%\\Documents".encode("utf-16-le") in open(sys.argv[1], "rb").read() else 1)' \
    "$shortcut" || { echo "The Start menu entry does not start in the user's Documents: $shortcut" >&2; exit 1; }
  wine "$host/uninstall.exe" /S </dev/null >/dev/null 2>&1
  wait_removed "$host/trackloom.exe"
  wait_removed "$host/uninstall.exe"
  left="$(cd "$host" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')"
  [ "$left" = "./other.dll ./platforms ./platforms/keep.txt " ] \
    || { echo "After the uninstall $folder holds: $left (expected only the user's other.dll and platforms\\keep.txt)" >&2; exit 1; }
  [ "$(cat "$host/other.dll")" = "$(printf 'mine\r')" ] || { echo "The uninstaller changed other.dll" >&2; exit 1; }
  [ ! -e "$shortcut" ] || { echo "The uninstaller left the Start menu entry" >&2; exit 1; }
  rm -rf "$host"
  log "Uninstalled from a shared folder: the user's files stay"
}

case "${1:-all}" in
  all)  build_all ;;
  test) test_all ;;
  core) test_core ;;
  qt)   install_missing; build_qt ;;
  has-qt) [ -f "$qt_stamp" ] ;;
  *)    echo "usage: $0 [test|core|qt|has-qt]" >&2; exit 2 ;;
esac
