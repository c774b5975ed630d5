#!/usr/bin/env bash
# Trackloom for Windows, cross-built here with mingw-w64 and tested under Wine.
#
#   scripts/windows.sh          installs what is missing, builds Qt 6 for mingw once into a cache
#                               folder, cross-builds trackloom.exe and makes build/windows/dist/:
#                               the program folder (cmake --install), a portable zip and an NSIS
#                               installer (cpack; cmake/WindowsInstall.cmake says what goes in)
#   scripts/windows.sh test     runs, under Wine, every test that needs no window, an end-to-end
#                               run of trackloom.exe under Xvfb, and the installer's tests
#   scripts/windows.sh core     builds only the window-free core and its tests for Windows and runs
#                               them under Wine (needs no Qt for mingw; CI runs this every time)
#   scripts/windows.sh qt       only builds the Qt cache
#   scripts/windows.sh has-qt   succeeds when the Qt cache exists (scripts/qt-mingw.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
cache="${TRACKLOOM_CACHE:-$HOME/.cache/trackloom}"
jobs="$(nproc)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

log() { printf '== %s\n' "$*" >&2; }
source "$here/qt-mingw.sh"    # build_qt, qt_prefix, qt_stamp
source "$here/wine-prefix.sh"  # WINEPREFIX, warm_wine, stop_wine

install_missing() {
  local packages=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis dpkg-dev xz-utils
                  cmake ninja-build qt6-base-dev qt6-base-dev-tools googletest
                  xvfb xdotool x11-utils python3)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  log "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ---------------------------------------------------------------------------------------------
# The program, its folder (`cmake --install`), the portable zip and the installer (CPack).

build_dir="$root/build/windows" dist="$root/build/windows/dist"

configure_and_build() {
  local preset="$1" started=$SECONDS
  local qt=(); [ "$preset" = windows ] && qt=(-DTRACKLOOM_QT_PREFIX="$qt_prefix")
  cmake --preset "$preset" "${qt[@]}" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs" >&2
  log "$preset built in $((SECONDS - started)) s"
}

build_all() {
  install_missing
  build_qt
  configure_and_build windows
  rm -rf "$dist"
  cmake --install "$build_dir" --prefix "$dist/Trackloom" --strip >/dev/null
  cpack --config "$build_dir/CPackConfig.cmake" -B "$dist" >&2
  rm -rf "$dist/_CPack_Packages"
  log "In $dist: $(cd "$dist" && echo *)"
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
  retried="$(sed -nE 's/^.*Test +#[0-9]+: ([^ ]+) \.+ *\*\*\*(Failed|Exception|Timeout).*/\1/p' "$out" | sort | uniq -u | tr '\n' ' ')"
  rm -f "$out"
  [ -z "$retried" ] || log "$preset tests that passed only on their second try: $retried"
  [ "$status" -eq 0 ] || return "$status"
  log "$preset tests under Wine in $((SECONDS - started)) s"
}

test_core() {
  install_missing
  configure_and_build windows-core
  run_ctest windows-core  # warm_wine stops the Wine server when the script ends
}

test_all() {
  install_missing
  local setup=("$dist"/trackloom-*-setup.exe)
  [ -f "$dist/Trackloom/trackloom.exe" ] && [ -f "${setup[0]}" ] \
    || { echo "Run scripts/windows.sh first: no build in $dist" >&2; exit 1; }
  run_ctest windows
  local started=$SECONDS
  # The stand-in player and the program, worked by keys under Xvfb; then the installer.
  cp "$build_dir/tests/stand_in_player_win.exe" "$build_dir/stand_in_player.exe"
  local args=(--binary "$dist/Trackloom/trackloom.exe" --player "$build_dir/stand_in_player.exe")
  python3 "$root/tests/windows/test_wine.py" "${args[@]}"
  python3 "$root/tests/windows/test_installer.py" "${args[@]}" --installer "${setup[0]}"
  log "Wine end-to-end and installer tests in $((SECONDS - started)) s"
}

case "${1:-all}" in
  all)  build_all ;;
  test) test_all ;;
  core) test_core ;;
  qt)   install_missing; build_qt ;;
  has-qt) [ -f "$qt_stamp" ] ;;
  *)    echo "usage: $0 [test|core|qt|has-qt]" >&2; exit 2 ;;
esac
