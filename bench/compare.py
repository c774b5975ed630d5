"""Runs Trackloom's benchmarks and the floors they are measured against, and prints one table."""

import argparse
import json
import os
import platform
import shutil
import statistics
import subprocess
import time
from datetime import date

ARTISTS, ALBUMS_PER_ARTIST, SONGS_PER_ALBUM = 300, 10, 12
REPETITIONS = 9
COLD_REPETITIONS = 5  # as the cold benchmarks of trackloom_bench
DROP_CACHES = "/proc/sys/vm/drop_caches"


def make_library(folder):
    """300 artist folders of 10 album folders of 12 songs, each song with an ID3v1.1 tag."""
    marker = os.path.join(folder, ".complete")
    if os.path.exists(marker):
        return
    shutil.rmtree(folder, ignore_errors=True)
    for a in range(ARTISTS):
        for b in range(ALBUMS_PER_ARTIST):
            album = os.path.join(folder, f"Artist {a:03d}", f"Album {b:02d}")
            os.makedirs(album)
            for s in range(1, SONGS_PER_ALBUM + 1):
                tag = b"TAG" + b"T" * 124 + bytes([s])[:1]
                tag = tag[:125] + b"\0" + bytes([s]) + b"\x0c"
                with open(os.path.join(album, f"Song {s:02d}.mp3"), "wb") as f:
                    f.write(b"\xff\xfb" + b"\0" * 382 + tag)
    open(marker, "w").close()


def median_seconds(command, repetitions=REPETITIONS):
    subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)  # warm the cache
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def can_drop_caches():
    return os.geteuid() == 0 and os.access(DROP_CACHES, os.W_OK)


def drop_caches():
    os.sync()
    with open(DROP_CACHES, "w") as f:
        f.write("3")


def median_cold_seconds(command):
    """The median of runs that each start with an empty page cache; None without root."""
    if not can_drop_caches():
        return None
    times = []
    for _ in range(COLD_REPETITIONS):
        drop_caches()
        start = time.perf_counter()
        subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def run_benchmarks(build, library, out, reader_threads=None, benchmark_filter=None):
    """Medians in seconds by benchmark name (names under "/" cut off), and the reader threads used."""
    env = dict(os.environ, TRACKLOOM_BENCH_LIBRARY=library, TRACKLOOM_BENCH_OUT=out,
               XDG_CONFIG_HOME=os.path.join(out, "config"), QT_QPA_PLATFORM="offscreen")
    if reader_threads:
        env["TRACKLOOM_BENCH_READ_THREADS"] = str(reader_threads)
    result = os.path.join(out, "benchmarks.json")
    command = [os.path.join(build, "bench", "trackloom_bench"), f"--benchmark_repetitions={REPETITIONS}",
               "--benchmark_report_aggregates_only=true", "--benchmark_enable_random_interleaving=true",
               f"--benchmark_out={result}", "--benchmark_out_format=json"]
    if benchmark_filter:
        command.append(f"--benchmark_filter={benchmark_filter}")
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(result) as f:
        data = json.load(f)
    medians, threads = {}, None
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median" and not b.get("error_occurred"):
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
            medians[b["run_name"].split("/")[0]] = b["real_time"] * scale
            threads = b.get("reader_threads", threads)
    return medians, threads


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    library = os.path.join(out, "library")
    os.makedirs(out, exist_ok=True)
    make_library(library)

    # The cold benchmarks run on their own: interleaved with them, a warm run
    # would find the cache they dropped.
    ours, threads = run_benchmarks(args.build, library, out, benchmark_filter="^BM_(Scan|Refresh|Plain|SongList|Launch|Load|Save)")
    ours.update(run_benchmarks(args.build, library, out, benchmark_filter="^BM_Cold")[0])
    for kind in ("^BM_Scan", "^BM_ColdScan"):
        two, _ = run_benchmarks(args.build, library, out, reader_threads=2, benchmark_filter=kind)
        ours.update({f"{name} (2 threads)": value for name, value in two.items()})
    reader = os.path.join(args.build, "bench", "plain_track_reader")
    sel = os.path.join(out, "selection.cfg")
    floors = {
        "find": median_seconds(f"find '{library}' -maxdepth 3 -name '*.mp3'"),
        "cold find": median_cold_seconds(f"find '{library}' -maxdepth 3 -name '*.mp3'"),
        "off": ours["BM_ScanReadingOff"],
        "off2": ours["BM_ScanReadingOff (2 threads)"],
        "song rows": ours["BM_SongListPlainRows"],
        "reader": median_seconds(f"'{reader}' '{library}'"),
        "shuf": median_seconds(f"shuf '{out}/launch-entries.txt' > '{out}/shuf.m3u'"),
        "cat": median_seconds(f"cat '{sel}' > /dev/null"),
        "cp": median_seconds(f"cp '{sel}' '{out}/copy.cfg'"),
        "rows": ours["BM_PlainRows"],
    }
    rows = [
        ("Scan, track reading off", "BM_ScanReadingOff", "find -maxdepth 3 -name '*.mp3'", "find", 1.5),
        ("Scan, track reading on", "BM_ScanReadingOn", "Trackloom's scan, reading off", "off", 1.5),
        ("Scan, track reading on, 2 reader threads", "BM_ScanReadingOn (2 threads)",
         "Trackloom's scan, reading off", "off2", None),
        ("Scan, track reading on", "BM_ScanReadingOn", "plain reader, one file after another", "reader", 1.5),
        ("Cold scan, track reading off", "BM_ColdScanReadingOff", "cold find -maxdepth 3 -name '*.mp3'",
         "cold find", 1.5),
        ("Cold scan, track reading on", "BM_ColdScanReadingOn", "cold find -maxdepth 3 -name '*.mp3'",
         "cold find", 2.0),
        ("Cold scan, track reading on, 2 reader threads", "BM_ColdScanReadingOn (2 threads)",
         "cold find -maxdepth 3 -name '*.mp3'", "cold find", None),
        ("Song List open + OK (10,000 songs)", "BM_SongListOpenOk", "10,000 plain rows, same list", "song rows", 3.0),
        ("Refresh of 3000 albums", "BM_RefreshAlbumList", "3000 plain rows, same widget", "rows", 2.0),
        ("Launch, list order (51,000 songs)", "BM_LaunchListOrder", "shuf of the same list", "shuf", 1.5),
        ("Launch, shuffled (51,000 songs)", "BM_LaunchShuffled", "shuf of the same list", "shuf", 1.5),
        ("Load of 3000 albums x 12 songs", "BM_LoadSelection", "cat FILE > /dev/null", "cat", 3.0),
        ("Save of 3000 albums x 12 songs", "BM_SaveSelection", "cp FILE OUT", "cp", 3.0),
    ]
    size = os.path.getsize(sel)
    print(f"Measured {date.today().isoformat()} on {platform.machine()}, {os.cpu_count()} cores, "
          f"{platform.platform()}; selection file {size} bytes; median of {REPETITIONS} runs "
          f"({COLD_REPETITIONS} for the cold rows, each after dropping the page cache); "
          f"{int(threads)} reader threads unless the row says 2.\n")
    print("| Operation | Trackloom | Floor | Floor time | Ratio | Aim |")
    print("|---|---:|---|---:|---:|---:|")
    for label, bench, floor_label, floor_key, aim in rows:
        # Rows without an aim show the scans with the pool cut to two threads, for comparison.
        aim_text = f"≤ {aim}" if aim else "none"
        mine, floor = ours.get(bench), floors[floor_key]
        if mine is None or floor is None:
            print(f"| {label} | skipped | {floor_label} | skipped | (needs root to drop the page cache) | {aim_text} |")
            continue
        ratio = mine / floor
        flag = " (over)" if aim and ratio > aim else ""
        print(f"| {label} | {mine * 1e3:.1f} ms | {floor_label} | {floor * 1e3:.1f} ms | {ratio:.2f}{flag} | {aim_text} |")

if __name__ == "__main__":
    main()
