#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus under fuzz/corpus/<target>/: valid files of
each layout and size, and the malformed cases the readers must refuse.
Deterministic; run from the repository root."""

import pathlib
import random

ROOT = pathlib.Path("fuzz/corpus")
rng = random.Random(20261222)


def lto(records, picks, top, title="Seed", earlier=False, line_end="\r\n"):
    head = f'{records},{picks + 2},{top},"{title}"'
    lines = [head + (',0,0,0' if earlier else '')]
    if not earlier:
        lines += [f",{k if k in (4, 7) else 0}" for k in range(1, 11)]
    for r in range(1, records + 1):
        nums = rng.sample(range(1, top + 1), picks)
        year, day = 2000 + r // 300, 1 + r % 28
        fields = [str(r), f"#{year:04d}-{1 + r % 12:02d}-{day:02d}#"] + [str(n) for n in nums]
        fields += [""] * (12 - len(fields))
        lines.append(",".join(fields))
    return (line_end.join(lines) + line_end).encode("latin-1")


def inv(rows):
    lines = [str(len(rows))]
    for desc, amount in rows:
        lines.append(f'"{desc}",{amount}')
    lines += [","] * (111 - len(rows))
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def write(target, name, data):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def main():
    write("fuzz_ltofile", "empty-current", lto(0, 6, 49))
    write("fuzz_ltofile", "small-current", lto(5, 6, 49))
    write("fuzz_ltofile", "ten-picks", lto(40, 10, 60))
    write("fuzz_ltofile", "one-pick", lto(12, 1, 9))
    write("fuzz_ltofile", "earlier-layout", lto(6, 5, 39, earlier=True))
    write("fuzz_ltofile", "lf-only", lto(4, 6, 49, line_end="\n"))
    write("fuzz_ltofile", "cr-only", lto(4, 6, 49, line_end="\r"))
    write("fuzz_ltofile", "too-many-records", b'9999,8,49,"X"\r\n')
    write("fuzz_ltofile", "too-many-columns", b'1,40,49,"X"\r\n')
    write("fuzz_ltofile", "top-99", b'0,8,99,"X"\r\n')
    write("fuzz_ltofile", "negative", b'-1,8,49,"X"\r\n')
    write("fuzz_ltofile", "truncated", lto(5, 6, 49)[:-40])
    write("fuzz_ltofile", "bad-date", lto(2, 6, 49).replace(b"#2000-02-01#", b"#2000-02-31#"))
    write("fuzz_ltofile", "text-number", lto(2, 6, 49).replace(b"\r\n1,", b'\r\n"a",', 1))

    write("fuzz_invfile", "example", inv([("Tickets", "-10"), ("Win", "25.5"), ("Sub Total", "15.5")]))
    write("fuzz_invfile", "fractions", inv([("A", ".5"), ("B", "-.5"), ("C, with comma", "1.005")]))
    write("fuzz_invfile", "full", inv([(f"Row {i}", str(i - 50)) for i in range(105)]))
    write("fuzz_invfile", "short", inv([("A", "1")])[:200])
    write("fuzz_invfile", "text-amount", inv([("A", '"5"')]))

    write("fuzz_settings", "normal", b'6,49,1,"$","My Name"\r\n')
    write("fuzz_settings", "zero-picks", b'0,49,1,"$",""\r\n')
    write("fuzz_settings", "long", b'6,49,1,"EUR","' + b"n" * 120 + b'"\r\n')
    write("fuzz_settings", "junk", b'6,x,1,"$","Me",extra,stuff\r\n')

    write("fuzz_typed", "digits", b"\x00 12")
    write("fuzz_typed", "date", b"\x01" + b"1/7/2025")
    write("fuzz_typed", "amount", b"\x02" + b"-1234.56")
    write("fuzz_typed", "keys", b"\x03" + b"\x01Tickets\x02-10\x03Sub Total\x7f")


if __name__ == "__main__":
    main()
