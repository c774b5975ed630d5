"""Runs Trackloom's benchmarks beside their floors and prints one table.

The floors run inside the benchmark program, interleaved with the rows they
floor. Cold rows run on the libraries' own ext4 image on a loop device with
direct I/O, unmounted and mounted again before every run (root only); the
slow-storage rows run through bench/SlowFs.cpp, which waits 1 ms in every
operation. The outside tools (find, cat, cp, shuf, a reader of one file after
another) are timed from here, process start included, for reference only.
"""

import argparse
import contextlib
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from datetime import date

ARTISTS, ALBUMS_PER_ARTIST, SONGS_PER_ALBUM = 300, 10, 12
SLOW_ARTISTS = 20  # the slow library: 20 artists x 10 albums x 12 songs
PICTURE_BYTES = 100 * 1024
REPETITIONS = 9
COLD_REPETITIONS = 5
SLOW_REPETITIONS = 3
IMAGE_BYTES = 6 * 1024 ** 3


def id3v1_song(track):
    """Some audio bytes and an ID3v1.1 tag with the track."""
    tag = b"TAG" + b"T" * 122 + b"\0" + bytes([track]) + b"\x0c"
    return b"\xff\xfb" + b"\0" * 382 + tag


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def id3v23_frame(frame_id, body):
    return frame_id + len(body).to_bytes(4, "big") + b"\0\0" + body


def id3v23_song(track, picture):
    """An ID3v2.3 tag only: a cover picture first, then the track frame; then audio bytes."""
    frames = (id3v23_frame(b"APIC", b"\0image/jpeg\0\x03\0" + picture)
              + id3v23_frame(b"TIT2", f"\0Song {track:02d}".encode())
              + id3v23_frame(b"TRCK", f"\0{track}/{SONGS_PER_ALBUM}".encode()))
    frames += b"\0" * 256  # padding, as taggers leave it
    return b"ID3\x03\0\0" + syncsafe(len(frames)) + frames + b"\xff\xfb" + b"\0" * 382


def make_library(folder, artists, song_bytes):
    """`artists` artist folders of 10 album folders of 12 songs; song_bytes(track) gives each file."""
    marker = os.path.join(folder, ".complete")
    if os.path.exists(marker):
        return
    shutil.rmtree(folder, ignore_errors=True)
    songs = [song_bytes(s) for s in range(1, SONGS_PER_ALBUM + 1)]
    for a in range(artists):
        for b in range(ALBUMS_PER_ARTIST):
            album = os.path.join(folder, f"Artist {a:03d}", f"Album {b:02d}")
            os.makedirs(album)
            for s in range(1, SONGS_PER_ALBUM + 1):
                with open(os.path.join(album, f"Song {s:02d}.mp3"), "wb") as f:
                    f.write(songs[s - 1])
    open(marker, "w").close()


def picture_bytes():
    """A JPEG's first bytes and noise: nothing in it looks like a tag."""
    return b"\xff\xd8\xff\xe0" + os.urandom(PICTURE_BYTES - 4)


def run(command, **kwargs):
    return subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)


@contextlib.contextmanager
def own_file_system(out):
    """The libraries' own ext4 image on a loop device with direct I/O, mounted at out/mnt.
    Yields (folder, remount command), or (None, None) where that can't be had (no root)."""
    image, mnt = os.path.join(out, "libraries.img"), os.path.join(out, "mnt")
    tools = all(shutil.which(t) for t in ("losetup", "mkfs.ext4", "mount", "umount"))
    if os.geteuid() != 0 or not tools:
        yield None, None
        return
    os.makedirs(mnt, exist_ok=True)
    if os.path.ismount(mnt):
        run(["umount", mnt])
    for line in subprocess.run(["losetup", "-j", image], capture_output=True, text=True).stdout.splitlines():
        run(["losetup", "-d", line.split(":")[0]])
    if not os.path.exists(image):
        with open(image, "wb") as f:
            f.truncate(IMAGE_BYTES)
        # Inode tables and journal written now, so no background work disturbs the cold runs.
        run(["mkfs.ext4", "-q", "-F", "-E", "lazy_itable_init=0,lazy_journal_init=0", image])
    device = subprocess.run(["losetup", "--direct-io=on", "--find", "--show", image],
                            check=True, capture_output=True, text=True).stdout.strip()
    try:
        # noatime: a cold scan writes nothing back.
        run(["mount", "-o", "noatime", device, mnt])
        yield mnt, f"umount '{mnt}' && mount -o noatime '{device}' '{mnt}'"
    finally:
        subprocess.run(["umount", mnt], stderr=subprocess.DEVNULL)
        subprocess.run(["losetup", "-d", device], stderr=subprocess.DEVNULL)


@contextlib.contextmanager
def slow_storage(build, source, mnt):
    """source seen through the 1 ms pass-through at mnt; yields mnt, or None where FUSE can't work."""
    slowfs = os.path.join(build, "bench", "slowfs")
    unmount = ["fusermount3", "-u", mnt] if shutil.which("fusermount3") else ["umount", mnt]
    if not (os.path.exists(slowfs) and os.path.exists("/dev/fuse")):
        yield None
        return
    os.makedirs(mnt, exist_ok=True)
    if os.path.ismount(mnt):
        subprocess.run(unmount, stderr=subprocess.DEVNULL)
    if subprocess.run([slowfs, source, mnt], stderr=subprocess.DEVNULL).returncode != 0:
        yield None
        return
    try:
        deadline = time.monotonic() + 5
        while not os.path.ismount(mnt) and time.monotonic() < deadline:
            time.sleep(0.05)
        yield mnt if os.path.ismount(mnt) else None
    finally:
        subprocess.run(unmount, stderr=subprocess.DEVNULL)


def median_seconds(command, repetitions=REPETITIONS):
    subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)  # warm the cache
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def run_benchmarks(build, env, benchmark_filter, repetitions):
    """Medians in seconds by benchmark name, and the counters of each."""
    result = os.path.join(env["TRACKLOOM_BENCH_OUT"], "benchmarks.json")
    command = [os.path.join(build, "bench", "trackloom_bench"), f"--benchmark_repetitions={repetitions}",
               "--benchmark_report_aggregates_only=true", "--benchmark_enable_random_interleaving=true",
               f"--benchmark_filter={benchmark_filter}", "--benchmark_min_time=0.2",
               f"--benchmark_out={result}", "--benchmark_out_format=json"]
    run(command, env=env)
    with open(result) as f:
        data = json.load(f)
    medians, counters = {}, {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median" and not b.get("error_occurred"):
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
            name = b["run_name"].split("/")[0]
            medians[name] = b["real_time"] * scale
            counters[name] = b
    return medians, counters


def load_peak(build, path):
    """(file bytes, median peak bytes) of three loads of `path`, each by load_peak in a process of its own."""
    runs = []
    for _ in range(3):
        result = subprocess.run([os.path.join(build, "bench", "load_peak"), path], capture_output=True, text=True)
        if result.returncode != 0:
            return None, None
        runs.append(tuple(float(v) for v in result.stdout.split()))
    runs.sort(key=lambda run: run[1])
    return runs[1]


def time_mpd_update(library):
    """Seconds from starting mpd on a fresh database of `library` to its "update: finished"; None without mpd."""
    mpd = shutil.which("mpd")
    if not mpd:
        return None
    with tempfile.TemporaryDirectory(prefix="trackloom-mpd-") as folder:
        conf = os.path.join(folder, "mpd.conf")
        with open(conf, "w") as f:
            f.write(f'music_directory "{library}"\ndb_file "{folder}/db"\nlog_file "{folder}/log"\n'
                    f'state_file "{folder}/state"\nbind_to_address "{folder}/socket"\nlog_level "verbose"\n'
                    'auto_update "no"\naudio_output {\n  type "null"\n  name "none"\n}\n')
        start = time.perf_counter()
        child = subprocess.Popen([mpd, "--no-daemon", "--stderr", "--verbose", conf], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE, text=True, errors="replace")
        elapsed = None
        try:
            for line in child.stderr:
                if "update: finished" in line:
                    elapsed = time.perf_counter() - start
                    break
        finally:
            child.terminate()
            child.wait(timeout=30)
        return elapsed


# The start-up row -----------------------------------------------------------------------------
START_UP_REPETITIONS = 41


@contextlib.contextmanager
def own_x_server():
    """An Xvfb of its own, as the end-to-end tests start it; yields its DISPLAY, or None without Xvfb."""
    if not shutil.which("Xvfb"):
        yield None
        return
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x1200x24", "-nolisten",
                               "tcp", "-noreset"], pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        number = f.readline().strip()
    try:
        yield ":" + number if number else None
    finally:
        server.terminate()
        server.wait(timeout=10)


def time_start_up(build, out):
    """Median seconds from start to a mapped window of Trackloom ("Start") and of a plain Qt window with a
    list ("Plain window"), taking turns on an Xvfb of their own, each with a fresh settings folder."""
    measurer = os.path.join(build, "bench", "start_to_window")
    programs = [os.path.join(build, "trackloom"), os.path.join(build, "bench", "plain_window"),
                os.path.join(build, "bench", "plain_window_with_text")]
    if not all(os.path.exists(p) for p in [measurer, *programs]):
        return {}
    with own_x_server() as display:
        if not display:
            return {}
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        for name in ("WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "TRACKLOOM_TEST_HANDSHAKE_MS"):
            env.pop(name, None)
        runtime = os.path.join(out, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        lines = subprocess.run([measurer, str(START_UP_REPETITIONS), *programs], env=env, check=True,
                               capture_output=True, text=True).stdout.splitlines()
    medians = [float(line.split()[1]) for line in lines]
    return {"Start": medians[0], "Plain window": medians[1], "Plain window with text": medians[2]}


def processor_speeds(cpus):
    """The time of one fixed loop on each processor (the best of three), in ms.

    A virtual machine's processors need not be equally fast: one that shares its
    core with a busy neighbour runs everything at up to half the speed, and a row
    and its floor that land on different ones differ by that much."""
    kept = os.sched_getaffinity(0)
    speeds = {}
    try:
        for cpu in sorted(cpus):
            os.sched_setaffinity(0, {cpu})
            best = None
            for _ in range(3):
                start = time.perf_counter()
                total = 0
                for i in range(300000):
                    total += i
                took = (time.perf_counter() - start) * 1000
                best = took if best is None else min(best, took)
            speeds[cpu] = best
    finally:
        os.sched_setaffinity(0, kept)
    return speeds


def speeds_text(speeds):
    times = sorted(speeds.values())
    return f"{times[0]:.1f} / {statistics.median(times):.1f} / {times[-1]:.1f} ms (fastest / median / slowest)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--peers", action="store_true", help="also time mpd updating a fresh database")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    allowed = len(os.sched_getaffinity(0))
    started = time.monotonic()
    speeds_before = processor_speeds(os.sched_getaffinity(0))

    with own_file_system(out) as (fs, remount):
        base = fs or out
        library, id3v2 = os.path.join(base, "library"), os.path.join(base, "library-id3v2")
        make_library(library, ARTISTS, id3v1_song)
        picture = picture_bytes()
        make_library(id3v2, ARTISTS, lambda track: id3v23_song(track, picture))
        slow_source = os.path.join(out, "slow-source")
        make_library(slow_source, SLOW_ARTISTS, id3v1_song)
        env = dict(os.environ, TRACKLOOM_BENCH_LIBRARY=library, TRACKLOOM_BENCH_LIBRARY_ID3V2=id3v2,
                   TRACKLOOM_BENCH_OUT=out, XDG_CONFIG_HOME=os.path.join(out, "config"), QT_QPA_PLATFORM="offscreen")
        env.pop("TRACKLOOM_BENCH_REMOUNT", None)
        if remount:
            env["TRACKLOOM_BENCH_REMOUNT"] = remount

        ours, counters = run_benchmarks(args.build, env, "^BM_(Scan|Floor|Refresh|Plain|SongList|Launch|Load|Settings|Save)",
                                        REPETITIONS)
        # Cold runs on their own: a warm run between them would find the pages they dropped.
        if remount:
            more = run_benchmarks(args.build, env, "^BM_Cold", COLD_REPETITIONS)
            ours.update(more[0])
            counters.update(more[1])
        with slow_storage(args.build, slow_source, os.path.join(out, "slow")) as slow:
            if slow:
                more = run_benchmarks(args.build, dict(env, TRACKLOOM_BENCH_SLOW_LIBRARY=slow), "^BM_Slow",
                                      SLOW_REPETITIONS)
                ours.update(more[0])
                counters.update(more[1])

        reader = os.path.join(args.build, "bench", "plain_track_reader")
        sel = os.path.join(out, "selection.cfg")
        outside = {
            "find": median_seconds(f"find '{library}' -maxdepth 3 -name '*.mp3'"),
            "reader": median_seconds(f"'{reader}' '{library}'"),
            "shuf": median_seconds(f"shuf '{out}/launch-entries.txt' > '{out}/shuf.m3u'"),
            "cat": median_seconds(f"cat '{sel}' > /dev/null"),
            "cp": median_seconds(f"cp '{sel}' '{out}/copy.cfg'"),
        }
        mpd = time_mpd_update(library) if args.peers else None
        ours.update(time_start_up(args.build, out))
        peaks = {name: load_peak(args.build, os.path.join(out, name)) for name in ("selection.cfg", "large-selection.cfg")}

    settings = ours.get("BM_SettingsWrite")
    if settings is not None:
        ours["Load without settings"] = ours["BM_LoadSelection"] - settings
        ours["Save without settings"] = ours["BM_SaveSelection"] - settings
    two_cpus = allowed <= 2
    walk_aim = 1.5 if two_cpus else 2.0
    skipped_cold = "skipped (needs root: the libraries' own file system)"
    skipped_slow = "skipped (FUSE can't be mounted here)"
    rows = [
        # label, ours, floor label, floor, aim, why skipped
        ("Scan, track reading off", "BM_ScanReadingOff", "parallel getdents64 walk", "BM_FloorParallelWalk",
         walk_aim, None),
        ("Scan, track reading off", "BM_ScanReadingOff", "readdir walk, serial", "BM_FloorWalk", None, None),
        ("Scan, track reading on", "BM_ScanReadingOn", "parallel walk + reads", "BM_FloorParallelWalkAndRead", 1.2,
         None),
        ("Scan, track reading on", "BM_ScanReadingOn", "parallel walk + reads, one descriptor table",
         "BM_FloorSharedFdsWalkAndRead", None, None),
        ("Scan, track reading on", "BM_ScanReadingOn", "serial walk feeding parallel reads", "BM_FloorWalkAndRead",
         None, None),
        ("Scan, track reading on", "BM_ScanReadingOn", "Trackloom's scan, reading off", "BM_ScanReadingOff", None,
         None),
        ("ID3v2 library: scan, reading off", "BM_ScanReadingOff_ID3v2", "parallel getdents64 walk",
         "BM_FloorParallelWalk_ID3v2", walk_aim, None),
        ("ID3v2 library: scan, reading off", "BM_ScanReadingOff_ID3v2", "readdir walk, serial", "BM_FloorWalk_ID3v2",
         None, None),
        ("ID3v2 library: scan, reading on", "BM_ScanReadingOn_ID3v2", "parallel walk + reads",
         "BM_FloorParallelWalkAndRead_ID3v2", 1.2, None),
        ("ID3v2 library: scan, reading on", "BM_ScanReadingOn_ID3v2", "parallel walk + reads, one descriptor table",
         "BM_FloorSharedFdsWalkAndRead_ID3v2", None, None),
        ("ID3v2 library: scan, reading on", "BM_ScanReadingOn_ID3v2", "serial walk feeding parallel reads",
         "BM_FloorWalkAndRead_ID3v2", None, None),
        ("Cold scan, track reading off", "BM_ColdScanReadingOff", "parallel cold walk", "BM_ColdFloorParallelWalk",
         1.5, skipped_cold),
        ("Cold scan, track reading off", "BM_ColdScanReadingOff", "cold readdir walk, serial", "BM_ColdFloorWalk",
         None, skipped_cold),
        ("Cold scan, track reading on", "BM_ColdScanReadingOn", "parallel cold walk + reads by album folders",
         "BM_ColdFloorParallelWalkAndRead", 1.2, skipped_cold),
        ("Cold scan, track reading on", "BM_ColdScanReadingOn", "parallel cold walk + reads by artist folders",
         "BM_ColdFloorArtistsWalkAndRead", None, skipped_cold),
        ("Cold scan, track reading on", "BM_ColdScanReadingOn", "cold serial walk feeding parallel reads",
         "BM_ColdFloorWalkAndRead", None, skipped_cold),
        ("ID3v2 library: cold scan, reading off", "BM_ColdScanReadingOff_ID3v2", "parallel cold walk",
         "BM_ColdFloorParallelWalk_ID3v2", 1.5, skipped_cold),
        ("ID3v2 library: cold scan, reading off", "BM_ColdScanReadingOff_ID3v2", "cold readdir walk, serial",
         "BM_ColdFloorWalk_ID3v2", None, skipped_cold),
        ("ID3v2 library: cold scan, reading on", "BM_ColdScanReadingOn_ID3v2",
         "parallel cold walk + reads by album folders", "BM_ColdFloorParallelWalkAndRead_ID3v2", 1.2, skipped_cold),
        ("ID3v2 library: cold scan, reading on", "BM_ColdScanReadingOn_ID3v2",
         "parallel cold walk + reads by artist folders", "BM_ColdFloorArtistsWalkAndRead_ID3v2", None, skipped_cold),
        ("ID3v2 library: cold scan, reading on", "BM_ColdScanReadingOn_ID3v2",
         "cold serial walk feeding parallel reads", "BM_ColdFloorWalkAndRead_ID3v2", None, skipped_cold),
        ("Slow storage: scan, reading off", "BM_SlowScanReadingOff", "parallel walk by album folders, slow",
         "BM_SlowFloorParallelWalk", 1.5, skipped_slow),
        ("Slow storage: scan, reading on", "BM_SlowScanReadingOn", "parallel walk by album folders, slow",
         "BM_SlowFloorParallelWalk", 1.5, skipped_slow),
        ("Slow storage: scan, reading off", "BM_SlowScanReadingOff", "parallel walk by artist folders, slow",
         "BM_SlowFloorArtistsWalk", None, skipped_slow),
        ("Slow storage: scan, reading off", "BM_SlowScanReadingOff", "readdir walk, serial, slow", "BM_SlowFloorWalk",
         None, skipped_slow),
        ("Slow storage: scan, reading on", "BM_SlowScanReadingOn", "parallel walk + reads by album folders, slow",
         "BM_SlowFloorParallelWalkAndRead", None, skipped_slow),
        ("Slow storage: scan, reading on", "BM_SlowScanReadingOn", "Trackloom's scan, reading off, slow",
         "BM_SlowScanReadingOff", None, skipped_slow),
        ("Song List open + OK (10,000 songs)", "BM_SongListOpenOk", "new list, rows at once, runs selected, read back",
         "BM_FloorSongList", 1.3, None),
        ("Song List open + OK (10,000 songs)", "BM_SongListOpenOk", "10,000 plain rows, same list (reference)",
         "BM_SongListPlainRows", None, None),
        ("Refresh of 3000 albums", "BM_RefreshAlbumList", "3000 plain rows, same widget", "BM_PlainRows", 2.0, None),
        ("Launch, list order (51,000 songs)", "BM_LaunchListOrder", "Fisher-Yates shuffle to a file",
         "BM_FloorShuffle", 1.5, None),
        ("Launch, shuffled (51,000 songs)", "BM_LaunchShuffled", "Fisher-Yates shuffle to a file",
         "BM_FloorShuffle", 1.3, None),
        ("Load of 3000 albums x 12 songs, without the settings write", "Load without settings",
         "parse by the line + the same rows", "BM_FloorLoad", 1.5, None),
        ("Load of 3000 albums x 12 songs, without the settings write", "Load without settings",
         "read() of the file (reference)", "BM_FloorReadFile", None, None),
        ("Load of 3000 albums x 12 songs, with the settings write", "BM_LoadSelection", "read() of the file",
         "BM_FloorReadFile", None, None),
        ("Settings write (Last Config), part of Load and Save", "BM_SettingsWrite", "write + fdatasync + rename",
         "BM_FloorSaveFile", None, None),
        ("Save of 3000 albums x 12 songs", "BM_SaveSelection", "unnamed file, owner, mode, fsync, link, rename",
         "BM_FloorSafeSave", 2.0, None),
        ("Save of 3000 albums x 12 songs", "BM_SaveSelection", "write + fdatasync + rename (reference)",
         "BM_FloorSaveFile", None, None),
        ("Save of 3000 albums x 12 songs, without the settings write", "Save without settings",
         "unnamed file, owner, mode, fsync, link, rename", "BM_FloorSafeSave", None, None),
        ("Start to a mapped window (Xvfb)", "Start", "plain Qt window with a list", "Plain window", 1.2,
         "skipped (needs Xvfb)"),
        ("Start to a mapped window (Xvfb)", "Start", "the same with a menu bar, a label and a button",
         "Plain window with text", None, "skipped (needs Xvfb)"),
    ]
    threads = counters.get("BM_ScanReadingOn", {}).get("reader_threads")
    size = os.path.getsize(sel)
    cores = f"{allowed} of {os.cpu_count()} cores allowed" if allowed != os.cpu_count() else f"{allowed} cores"
    print(f"Measured {date.today().isoformat()} on {platform.machine()}, {cores}, {platform.platform()}; "
          f"selection file {size} bytes; median of {REPETITIONS} runs ({COLD_REPETITIONS} for the cold rows, "
          f"{SLOW_REPETITIONS} on slow storage, {START_UP_REPETITIONS} for the start-up); reader pool while warm: "
          f"{int(threads) if threads is not None else '?'} threads; the whole run took "
          f"{time.monotonic() - started:.0f} s. One fixed loop on each allowed processor took "
          f"{speeds_text(speeds_before)} before the run, {speeds_text(processor_speeds(os.sched_getaffinity(0)))} "
          f"after it.\n")
    print("| Operation | Trackloom | Floor | Floor time | Ratio | Aim |")
    print("|---|---:|---|---:|---:|---:|")
    over = []
    for label, bench, floor_label, floor_key, aim, skipped in rows:
        aim_text = f"≤ {aim}" if aim else "none"
        mine, floor = ours.get(bench), ours.get(floor_key)
        if mine is None or floor is None:
            print(f"| {label} | {skipped or 'missing'} | {floor_label} | | | {aim_text} |")
            continue
        walkers = counters.get(floor_key, {}).get("threads") if floor_key.startswith("BM_") else None
        if walkers and "parallel" in floor_label:
            floor_label += f" ({int(walkers)} threads)"
        ratio = mine / floor
        flag = " (over)" if aim and ratio > aim else ""
        if flag:
            over.append(label)
        print(f"| {label} | {mine * 1e3:.1f} ms | {floor_label} | {floor * 1e3:.1f} ms | {ratio:.2f}{flag} | {aim_text} |")

    print("\nLoad's peak memory (resident, beyond what the process held before; each load in a process of its "
          "own, median of 3) against the file's size:\n")
    print("| Selection file | File | Peak memory | Ratio | Aim |")
    print("|---|---:|---:|---:|---:|")
    for label, name in [("3000 albums x 12 songs", "selection.cfg"), ("3000 albums x 400 songs", "large-selection.cfg")]:
        size, peak = peaks.get(name, (None, None))
        if peak is None:
            print(f"| {label} | missing | | | ≤ 4 |")
            continue
        ratio = peak / size
        flag = " (over)" if ratio > 4 else ""
        if flag:
            over.append(f"Load's peak memory, {label}")
        print(f"| {label} | {size / 1e6:.1f} MB | {peak / 1e6:.1f} MB | {ratio:.2f}{flag} | ≤ 4 |")

    print("\nOutside tools, for reference (timed from Python, each a process of its own):\n")
    print("| Trackloom | Tool | Tool time | Ratio |")
    print("|---|---|---:|---:|")
    reference = [
        ("Scan, track reading off", "BM_ScanReadingOff", "find -maxdepth 3 -name '*.mp3'", "find"),
        ("Scan, track reading on", "BM_ScanReadingOn", "a reader of one file after another", "reader"),
        ("Launch, shuffled", "BM_LaunchShuffled", "shuf of the same list", "shuf"),
        ("Load, with the settings write", "BM_LoadSelection", "cat FILE > /dev/null", "cat"),
        ("Save", "BM_SaveSelection", "cp FILE OUT", "cp"),
    ]
    for label, bench, tool, key in reference:
        mine = ours.get(bench)
        if mine is not None:
            print(f"| {label}: {mine * 1e3:.1f} ms | {tool} | {outside[key] * 1e3:.1f} ms | {mine / outside[key]:.2f} |")
    if args.peers:
        scan = ours.get("BM_ScanReadingOn")
        if mpd is None:
            print("\nPeers: mpd is not installed (or never reported \"update: finished\"): skipped.")
        elif scan:
            print(f"\nPeers: mpd's update of a fresh database of the same library took {mpd:.2f} s, "
                  f"{mpd / scan:.0f} × Trackloom's scan with reading on ({scan * 1e3:.1f} ms).")
    if over:
        print("\nOver its aim: " + "; ".join(over), file=sys.stderr)


if __name__ == "__main__":
    main()
