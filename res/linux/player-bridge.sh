#!/bin/sh
# Trackloom's player bridge. Trackloom starts MusicMatch Jukebox (mmjb.exe) or
# Windows Media Player (wmplayer.exe) from its player folder; in its own folder
# those names are links to this script. It takes the playlist it is given (the
# last argument) and hands it, as an absolute path, to the command in
# TRACKLOOM_PLAYER, run as a shell runs $EDITOR ("mpv --shuffle" works; the
# playlist is an argument, never part of the command text), or else to the
# desktop's own player through xdg-open. Trackloom has ended by the time a player
# fails to start, so this says so itself: a desktop notification and one line on
# standard error. So it does for a player that starts and then ends with a
# non-zero status within its first ten seconds (a bad option, a playlist it
# can't read); a later end, or one by a signal, is the player's own business.
me=trackloom-player-bridge
early_seconds=10

tell() {
    echo "$me: $1" >&2
    if command -v notify-send >/dev/null 2>&1; then
        notify-send --app-name=Trackloom --icon=com.wrenfold.Trackloom \
            "Trackloom could not start a player" "$1" </dev/null >/dev/null 2>&1 || :
    fi
}

# True when the command's first word, after any leading NAME=value assignments,
# names a program file. A value that names none ("--", ".", "exec", only blanks,
# an assignment alone) would leave the playlist itself to be run as the command.
# A word in shell syntax (quotes, $, ~ ...) is the shell's to read: it reports a
# command it can't find itself.
names_a_program() {
    saved_ifs=$IFS
    IFS=' 	
'
    set -f
    # shellcheck disable=SC2086 # the words as the shell splits them, not globbed
    set -- $1
    set +f
    IFS=$saved_ifs
    while [ $# -gt 0 ]; do
        case $1 in
        [A-Za-z_]*=*)
            case ${1%%=*} in *[!A-Za-z0-9_]*) break ;; esac
            shift ;;
        *) break ;;
        esac
    done
    [ $# -gt 0 ] || return 1
    case $1 in
    -*) return 1 ;;
    *[!A-Za-z0-9_./+,:@%-]*) return 0 ;;
    */*) program=$1 ;;
    *) program=$(command -v "$1" 2>/dev/null) || return 1 ;;
    esac
    case $program in
    */*) [ -f "$program" ] && [ -x "$program" ] ;;
    *) return 1 ;;  # a shell builtin or keyword, not a program
    esac
}

# Runs the command and sets status to its exit status, and early to true when it
# ended within its first $early_seconds seconds, by the clock's whole seconds
# (date is looked for in the system's folders too, whatever PATH holds; where the
# clock can't be read, every end counts as early).
run_watched() {
    started=$(clock_seconds)
    "$@"
    status=$?
    ended=$(clock_seconds)
    early=false
    if [ $((ended - started)) -lt "$early_seconds" ]; then early=true; fi
}

clock_seconds() {
    seconds=$(PATH=$PATH:/usr/bin:/bin date +%s 2>/dev/null)
    case $seconds in
    '' | *[!0-9]*) echo 0 ;;
    *) echo "$seconds" ;;
    esac
}

# A failure worth telling: early, and an exit of its own (the shell gives an end
# by a signal as a status above 128).
failed_early() {
    [ "$status" -ne 0 ] && [ "$status" -le 128 ] && $early
}

if [ $# -eq 0 ]; then
    tell "no playlist given"
    exit 2
fi
for playlist do :; done
# Absolute, so that no player reads a playlist path beginning with "-" as an option.
case $playlist in
/*) ;;
*) playlist=${PWD%/}/$playlist ;;
esac

if [ -n "${TRACKLOOM_PLAYER:-}" ]; then
    if ! names_a_program "$TRACKLOOM_PLAYER"; then
        tell "TRACKLOOM_PLAYER names no program that can be started: $TRACKLOOM_PLAYER"
        exit 127
    fi
    run_watched /bin/sh -c "$TRACKLOOM_PLAYER \"\$@\"" sh "$playlist"
    case $status in
    126 | 127) tell "the player in TRACKLOOM_PLAYER could not be started: $TRACKLOOM_PLAYER" ;;
    *) if failed_early; then
        tell "the player in TRACKLOOM_PLAYER ended with status $status as it started: $TRACKLOOM_PLAYER"
    fi ;;
    esac
    exit $status
fi

if ! command -v xdg-open >/dev/null 2>&1; then
    tell "no music player found; set TRACKLOOM_PLAYER to one, or install xdg-utils for the desktop's own"
    exit 127
fi
run_watched xdg-open "$playlist"
if failed_early; then
    tell "the desktop's player could not be started on $playlist (xdg-open ended with $status)"
fi
exit $status
