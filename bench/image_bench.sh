#!/usr/bin/env bash
# Measures launcher-check --image on a large medium: a folder of sparse
# files (GB_TOTAL gigabytes in all, default 4.7, as a single-layer DVD holds,
# in files of 700 MB), imaged by the release launcher-check (no sanitizers).
# Prints the time, the peak memory and the image's sizes; fails on no figure.
#   bench/image_bench.sh [LAUNCHER_CHECK]   (default: builds build/bench-native's)
# Sparse files are read as zeros from memory, not from the disk: the time is
# libisofs's and launcher-check's own work (walking, writing the image,
# reading it back), not a disk's or a drive's speed. The image is written
# sparse where its files are, so it takes little disk either.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
checker=${1:-}
if [ -z "$checker" ]; then
  native=$root/build/bench-native
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAUNCHER_SANITIZE=OFF -DLAUNCHER_TESTS=OFF \
    >/dev/null
  cmake --build "$native" --target launcher-check >/dev/null
  checker=$native/launcher-check
fi
total_mb=$(python3 -c "print(int(float('${GB_TOTAL:-4.7}') * 1000))")

work=$(mktemp -d "${TMPDIR:-/tmp}/image-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
medium=$work/cdroot
mkdir -p "$medium/setup"
printf '[autorun]\r\nopen=launcher.exe\r\n' >"$medium/autorun.inf"
printf '[Application]\r\nTitre=Mesure\r\nNbProgs=1\r\n[Programme_1]\r\nAction=setup\\part-1.bin\r\n' >"$medium/start.ini"
left=$total_mb n=0
while [ "$left" -gt 0 ]; do
  n=$((n + 1))
  size=$((left < 700 ? left : 700))
  truncate -s "${size}MB" "$medium/setup/part-$n.bin"
  left=$((left - size))
done

/usr/bin/time -f '%e %M' -o "$work/time" "$checker" --image "$work/medium.iso" "$medium" >"$work/report" ||
  { cat "$work/report"; exit 1; }
read -r seconds peak_kb <"$work/time"
folder_bytes=$(du -sb --apparent-size "$medium" | cut -f1)
image_bytes=$(stat -c %s "$work/medium.iso")
image_disk=$(( $(stat -c "%b * %B" "$work/medium.iso") ))
python3 - "$n" "$folder_bytes" "$seconds" "$peak_kb" "$image_bytes" "$image_disk" <<'PY'
import sys
files, folder, seconds, peak_kb, image, disk = sys.argv[1:]
folder, seconds, peak_kb, image, disk = int(folder), float(seconds), int(peak_kb), int(image), int(disk)
print("| Figure | launcher-check --image |")
print("| --- | --- |")
print(f"| the folder | {files} sparse files, {folder / 1e9:.2f} GB |")
print(f"| time (walk, write, read back, compare) | {seconds:.1f} s ({folder / 1e6 / max(seconds, 0.01):.0f} MB/s) |")
print(f"| peak memory (maximum resident set) | {peak_kb / 1024:.1f} MB |")
print(f"| the image | {image / 1e9:.2f} GB, {disk / 1e6:.1f} MB on disk (sparse) |")
PY
