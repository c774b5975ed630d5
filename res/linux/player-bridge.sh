#!/bin/sh
# Trackloom's player bridge. Trackloom starts MusicMatch Jukebox (mmjb.exe) or
# Windows Media Player (wmplayer.exe) from a player folder; copied into such a folder
# under those names, this script takes the playlist it is given (the last argument)
# and hands it to the program named by TRACKLOOM_PLAYER, or else to the desktop's
# default player through xdg-open.
me=trackloom-player-bridge

if [ $# -eq 0 ]; then
    echo "$me: no playlist given" >&2
    exit 2
fi
for playlist do :; done

if [ -n "${TRACKLOOM_PLAYER:-}" ]; then
    case $TRACKLOOM_PLAYER in
    */*) [ -f "$TRACKLOOM_PLAYER" ] && [ -x "$TRACKLOOM_PLAYER" ] ;;
    *) command -v "$TRACKLOOM_PLAYER" >/dev/null 2>&1 ;;
    esac || {
        echo "$me: TRACKLOOM_PLAYER names no program that can be started: $TRACKLOOM_PLAYER" >&2
        exit 127
    }
    exec "$TRACKLOOM_PLAYER" "$playlist"
fi

command -v xdg-open >/dev/null 2>&1 || {
    echo "$me: no music player found; set TRACKLOOM_PLAYER to one, or install xdg-utils for the desktop's own" >&2
    exit 127
}
exec xdg-open "$playlist"
