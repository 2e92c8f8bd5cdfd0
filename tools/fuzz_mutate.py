#!/usr/bin/env python3
"""Writes a fixed set of mutants of a fuzz target's stored inputs, for the CI's short exploration.

    tools/fuzz_mutate.py SEED_DIR OUT_DIR COUNT [SEED]

The same stored inputs, count and seed give the same files on every run (our own generator, no
coverage feedback), so the exploration's verdict depends on the commit alone. The mutations are
the ones that find faults in this game's readers: bytes flipped, set to boundary values, inserted,
removed or repeated; pieces spliced from another stored input; and decimal numbers in text
replaced by extremes (the data files are mostly whitespace-separated decimals, and most faults
found so far were 32-bit overflows of such numbers).
"""
import os
import re
import sys

EXTREME_NUMBERS = [b"0", b"-1", b"1", b"2147483647", b"-2147483648", b"2147483648", b"-2147483649",
                   b"4294967295", b"99999999999", b"-99999999999", b"65535", b"32767", b"-32768",
                   b"255", b"256", b"1000", b"10000", b"-10000", b"999999999", b"1000000000"]
BOUNDARY_BYTES = [0x00, 0x01, 0x7F, 0x80, 0xFF, 0x20, 0x0A, 0x0D, 0x5C, 0x3B, 0x2D, 0x81, 0x9F, 0xE0, 0xFC]
NUMBER = re.compile(rb"-?\d+")
MAX_LEN = 1 << 16


class Lcg:
    """The C library's generator (state x 214013 + 2531011, bits 16-30), as the game's own."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self, n):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        hi = (self.state >> 16) & 0x7FFF
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        lo = (self.state >> 16) & 0x7FFF
        return ((hi << 15) | lo) % n if n > 0 else 0


def mutate(data, others, rng):
    data = bytearray(data)
    for _ in range(1 + rng.next(4)):
        kind = rng.next(8)
        if kind == 0 and data:  # flip a bit
            i = rng.next(len(data))
            data[i] ^= 1 << rng.next(8)
        elif kind == 1 and data:  # a boundary byte
            data[rng.next(len(data))] = BOUNDARY_BYTES[rng.next(len(BOUNDARY_BYTES))]
        elif kind == 2:  # insert bytes
            i = rng.next(len(data) + 1)
            data[i:i] = bytes(BOUNDARY_BYTES[rng.next(len(BOUNDARY_BYTES))] for _ in range(1 + rng.next(8)))
        elif kind == 3 and data:  # remove a run
            i = rng.next(len(data))
            del data[i:i + 1 + rng.next(16)]
        elif kind == 4 and data:  # repeat a run
            i = rng.next(len(data))
            piece = data[i:i + 1 + rng.next(64)]
            data[i:i] = piece * (1 + rng.next(4))
        elif kind == 5 and others:  # splice from another stored input
            other = others[rng.next(len(others))]
            if other:
                j = rng.next(len(other))
                i = rng.next(len(data) + 1)
                data[i:] = other[j:j + 1 + rng.next(256)] + data[i:]
        else:  # a decimal number replaced by an extreme
            numbers = list(NUMBER.finditer(data))
            if numbers:
                m = numbers[rng.next(len(numbers))]
                data[m.start():m.end()] = EXTREME_NUMBERS[rng.next(len(EXTREME_NUMBERS))]
            elif data:
                data[rng.next(len(data))] = BOUNDARY_BYTES[rng.next(len(BOUNDARY_BYTES))]
    return bytes(data[:MAX_LEN])


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    seed_dir, out_dir, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rng = Lcg(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    names = sorted(os.listdir(seed_dir)) if os.path.isdir(seed_dir) else []
    seeds = []
    for name in names:
        with open(os.path.join(seed_dir, name), "rb") as f:
            seeds.append(f.read())
    if not seeds:
        seeds = [b""]
    os.makedirs(out_dir, exist_ok=True)
    for k in range(count):
        base = seeds[k % len(seeds)]
        with open(os.path.join(out_dir, f"m{k:05d}"), "wb") as f:
            f.write(mutate(base, seeds, rng))
    return 0


if __name__ == "__main__":
    sys.exit(main())
