#!/usr/bin/env python3
"""Writes the small checked-in seeds in fuzz/corpus/<Target>/ that CTest replays through each fuzz target: inputs
of every short length, deterministic noise, and, where a target reads a known format, a well-formed example of
it to start from. Run again after adding a fuzz target; the files are committed. The seeds made with the
project's own writers come from fuzz/SeedWriter.cpp at build time."""

import io
import os
import random
import struct
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def noise(seed, size):
    rng = random.Random(seed)
    return bytes(rng.randrange(256) for _ in range(size))


def generic(name):
    seeds = {"empty": b"", "one": b"\x00", "ff8": b"\xff" * 8, "zero64": bytes(64)}
    for i, size in enumerate((3, 17, 96, 500, 2048)):
        seeds[f"noise{i}"] = noise(f"{name}-{i}", size)
    return seeds


def packet(packet_id, body):
    return struct.pack("<HHH", 6 + len(body), packet_id, 0) + body


def ktx(gl_type, gl_format, internal, base, width, height, levels):
    header = b"\xabKTX 11\xbb\r\n\x1a\n" + struct.pack(
        "<13I", 0x04030201, gl_type, 1 if gl_type else 0, gl_format, internal, base, width, height, 0, 0, 1,
        len(levels), 0)
    return header + b"".join(struct.pack("<I", len(level)) + level for level in levels)


def pvr(pixel_format, width, height, mips):
    header = struct.pack("<IIQIIIIIIIII", 0x03525650, 0, pixel_format, 0, 0, height, width, 1, 1, 1, mips, 0)
    size = 0
    w, h = width, height
    for _ in range(mips):
        size += max(w * h * (2 if pixel_format < 2 else 4) // 8, 32)
        w, h = max(w // 2, 1), max(h // 2, 1)
    return header + noise(f"pvr{pixel_format}", size)


def zipped(entries, method):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", compression=method) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


SPECIFIC = {
    "KTXFileFuzz": {
        "rgba1x1": ktx(0x1401, 0x1908, 0x8058, 0x1908, 1, 1, [b"\x10\x20\x30\x40"]),
        "etc1_4x4": ktx(0, 0, 0x8D64, 0x1907, 4, 4, [noise("etc1", 8)]),
        "rgba2x2_mips": ktx(0x1401, 0x1908, 0x8058, 0x1908, 2, 2, [bytes(16), bytes(4)]),
    },
    "PVRHeaderFuzz": {"pvrtc2": pvr(0, 8, 8, 1), "pvrtc4_mips": pvr(2, 16, 16, 3), "pvrtc4a": pvr(3, 4, 4, 1)},
    "ZipExtractorFuzz": {
        "stored": zipped([("a.txt", b"hello"), ("dir/b.bin", bytes(range(40)))], zipfile.ZIP_STORED),
        "deflated": zipped([("c.txt", b"kelvarin " * 30)], zipfile.ZIP_DEFLATED),
        "empty_zip": b"PK\x05\x06" + bytes(18),
    },
    "Utf8Fuzz": {
        "ascii": b"plain text",
        "mixed": "caf\u00e9 \u4e2d\u6587 \U0001f600".encode(),
        "broken": b"\xc3\x28 \xe2\x82 \xf0\x9f\x98 \xed\xa0\x80 \xff",
    },
    "PacketViewFuzz": {f"id{i}": packet(i, noise(f"view{i}", 64)) for i in (12, 21, 81, 90, 100, 120, 130, 240, 250, 261)},
    "BattleGuildPacketFuzz": {f"id{i}": packet(i, noise(f"battle{i}", 96)) for i in (300, 303, 311, 600, 700, 800, 1321, 1373)},
    "PacketAnswerFuzz": {f"pick{i}": struct.pack("<H", i) + noise(f"answer{i}", 80) for i in range(0, 40, 5)},
}


def main():
    for source in sorted(os.listdir(os.path.join(ROOT, "fuzz"))):
        if not source.endswith("Fuzz.cpp"):
            continue
        name = source[:-4]
        folder = os.path.join(CORPUS, name)
        os.makedirs(folder, exist_ok=True)
        seeds = generic(name)
        seeds.update(SPECIFIC.get(name, {}))
        for seed, data in seeds.items():
            with open(os.path.join(folder, seed), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
