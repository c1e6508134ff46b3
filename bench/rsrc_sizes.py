#!/usr/bin/env python3
"""Prints the bytes each resource type takes in a PE file's resource section,
one "TYPE BYTES" line per type, for the size part of the benchmark table."""

import struct
import sys

NAMES = {1: "RT_CURSOR", 2: "RT_BITMAP", 3: "RT_ICON", 6: "RT_STRING", 10: "RT_RCDATA", 14: "RT_GROUP_ICON",
         16: "RT_VERSION", 24: "RT_MANIFEST"}


def sections(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    for i in range(count):
        name, vsize, va, rsize, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
        yield name.rstrip(b"\0").decode(), va, vsize, raw, rsize


def leaf_sizes(data, base, offset, depth, kind, out):
    named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
    for i in range(named + numbered):
        ident, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
        here = kind if depth else (NAMES.get(ident, str(ident)) if not ident & 0x80000000 else "named")
        if target & 0x80000000:
            leaf_sizes(data, base, target & 0x7FFFFFFF, depth + 1, here, out)
        else:
            size = struct.unpack_from("<I", data, base + target + 4)[0]
            out[here] = out.get(here, 0) + size


def main(path):
    data = open(path, "rb").read()
    for name, va, vsize, raw, rsize in sections(data):
        if name == ".rsrc":
            out = {}
            leaf_sizes(data, raw, 0, 0, None, out)
            print(f".rsrc {rsize}")
            for kind, size in sorted(out.items()):
                print(f"{kind} {size}")
            return
    print(".rsrc 0")


if __name__ == "__main__":
    main(sys.argv[1])
