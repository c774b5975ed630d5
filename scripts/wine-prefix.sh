#!/usr/bin/env bash
# Sourced by scripts/windows.sh (uses its `cache` and `log`): Wine in a private prefix outside the
# tree, warmed once so that its background processes (wineserver, services, the desktop) hold none of
# a test runner's pipes.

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
