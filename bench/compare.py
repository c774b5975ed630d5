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


def run_benchmarks(build, library, out):
    env = dict(os.environ, TRACKLOOM_BENCH_LIBRARY=library, TRACKLOOM_BENCH_OUT=out,
               XDG_CONFIG_HOME=os.path.join(out, "config"), QT_QPA_PLATFORM="offscreen")
    result = os.path.join(out, "benchmarks.json")
    subprocess.run([os.path.join(build, "bench", "trackloom_bench"), f"--benchmark_repetitions={REPETITIONS}",
                    "--benchmark_report_aggregates_only=true", f"--benchmark_out={result}",
                    "--benchmark_out_format=json"], env=env, check=True, stdout=subprocess.DEVNULL)
    with open(result) as f:
        data = json.load(f)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
            medians[b["run_name"]] = b["real_time"] * scale
    return medians


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    library = os.path.join(out, "library")
    os.makedirs(out, exist_ok=True)
    make_library(library)

    ours = run_benchmarks(args.build, library, out)
    reader = os.path.join(args.build, "bench", "plain_track_reader")
    sel = os.path.join(out, "selection.cfg")
    floors = {
        "find": median_seconds(f"find '{library}' -maxdepth 3 -name '*.mp3'"),
        "reader": median_seconds(f"'{reader}' '{library}'"),
        "shuf": median_seconds(f"shuf '{out}/launch-entries.txt' > '{out}/shuf.m3u'"),
        "cat": median_seconds(f"cat '{sel}' > /dev/null"),
        "cp": median_seconds(f"cp '{sel}' '{out}/copy.cfg'"),
        "rows": ours["BM_PlainRows"],
    }
    rows = [
        ("Scan, track reading off", "BM_ScanReadingOff", "find -maxdepth 3 -name '*.mp3'", "find", 1.5),
        ("Scan, track reading on", "BM_ScanReadingOn", "plain reader of every song's byte", "reader", 1.5),
        ("Refresh of 3000 albums", "BM_RefreshAlbumList", "3000 plain rows, same widget", "rows", 2.0),
        ("Launch, list order (51,000 songs)", "BM_LaunchListOrder", "shuf of the same list", "shuf", 1.5),
        ("Launch, shuffled (51,000 songs)", "BM_LaunchShuffled", "shuf of the same list", "shuf", 1.5),
        ("Load of 3000 albums x 12 songs", "BM_LoadSelection", "cat FILE > /dev/null", "cat", 3.0),
        ("Save of 3000 albums x 12 songs", "BM_SaveSelection", "cp FILE OUT", "cp", 3.0),
    ]
    size = os.path.getsize(sel)
    print(f"Measured {date.today().isoformat()} on {platform.machine()}, {os.cpu_count()} cores, "
          f"{platform.platform()}; selection file {size} bytes; median of {REPETITIONS} runs.\n")
    print("| Operation | Trackloom | Floor | Floor time | Ratio | Aim |")
    print("|---|---:|---|---:|---:|---:|")
    for label, bench, floor_label, floor_key, aim in rows:
        mine, floor = ours[bench], floors[floor_key]
        ratio = mine / floor
        flag = "" if ratio <= aim else " (over)"
        print(f"| {label} | {mine * 1e3:.1f} ms | {floor_label} | {floor * 1e3:.1f} ms | {ratio:.2f}{flag} | ≤ {aim} |")


if __name__ == "__main__":
    main()
