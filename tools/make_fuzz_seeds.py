#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus under fuzz/corpus/<target>/: valid files of
each layout and size, and the malformed cases the readers must refuse.
Deterministic; run from the repository root."""

import datetime
import os
import pathlib
import random
import sqlite3
import tempfile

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


# The game file's layout, version 1, as the program writes it.
GAME_SCHEMA = """
CREATE TABLE game (title TEXT NOT NULL, second_pool TEXT NOT NULL, second_name TEXT NOT NULL);
CREATE TABLE eras (from_day INTEGER, main_count INTEGER NOT NULL, main_top INTEGER NOT NULL,
    second_count INTEGER NOT NULL, second_low INTEGER NOT NULL, second_high INTEGER NOT NULL);
CREATE TABLE draw_days (line INTEGER PRIMARY KEY, label TEXT NOT NULL, value INTEGER NOT NULL);
CREATE TABLE draws (day INTEGER NOT NULL, main BLOB NOT NULL, second BLOB NOT NULL);
"""
APPLICATION_ID = 0x44574731


def julian(date):
    return date.toordinal() + 1721425


def game_file(kind, eras, draws, version=1, app_id=APPLICATION_ID, extra_sql=""):
    """eras: (from date or None, k, n, k2, a, b); the draws follow them."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "seed.drawwise")
        db = sqlite3.connect(path)
        db.executescript(GAME_SCHEMA)
        db.execute(f"PRAGMA application_id = {app_id}")
        db.execute(f"PRAGMA user_version = {version}")
        db.execute("INSERT INTO game VALUES ('Seed', ?, 'Ball')", (kind,))
        for era in eras:
            db.execute("INSERT INTO eras VALUES (?, ?, ?, ?, ?, ?)",
                       (julian(era[0]) if era[0] else None,) + tuple(era[1:]))
        for line in range(1, 11):
            db.execute("INSERT INTO draw_days VALUES (?, '', ?)", (line, line if line in (4, 7) else 0))
        day = datetime.date(2015, 9, 2)
        for _ in range(draws):
            era = [e for e in eras if e[0] is None or e[0] <= day][-1]
            _, k, n, k2, a, b = era
            main = rng.sample(range(1, n + 1), k)
            if kind == "bonus":
                second = rng.sample([x for x in range(1, n + 1) if x not in main], k2)
            else:
                second = rng.sample(range(a, b + 1), k2) if k2 else []
            db.execute("INSERT INTO draws VALUES (?, ?, ?)", (julian(day), bytes(main), bytes(second)))
            day += datetime.timedelta(days=3 if day.weekday() == 2 else 4)
        db.commit()
        if extra_sql:
            db.executescript(extra_sql)
            db.commit()
        db.close()
        return pathlib.Path(path).read_bytes()


def write(target, name, data):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def draws(count, k, n, second=None, start=datetime.date(2015, 1, 3)):
    """Draws of k of 1..n (sorted) and a second pool (a, b) or a bonus ("bonus")."""
    day = start
    out = []
    for _ in range(count):
        main = sorted(rng.sample(range(1, n + 1), k))
        if second == "bonus":
            extra = [rng.choice([x for x in range(1, n + 1) if x not in main])]
        elif second:
            extra = [rng.randint(*second)]
        else:
            extra = []
        out.append((day, main, extra))
        day += datetime.timedelta(days=3 if day.weekday() == 2 else 4)
    return out


def history_seeds():
    """The JSON reader's and the packed-field splitter's seeds, in the shapes
    histories are published in."""
    entries = ",".join(
        '{"id":%d,"date":"%s","Lottozahl":[%s]%s}' % (
            i + 1, d.strftime("%d.%m.%Y"), ",".join(map(str, m)),
            ',"Superzahl":%d' % s[0] if i >= 10 else "")
        for i, (d, m, s) in enumerate(draws(30, 6, 49, (0, 9))))
    write("fuzz_historyjson", "archive", ('{"data":[%s]}' % entries).encode())
    pretty = ",\n".join(
        '  {\n    "drawDate": "%s",\n    "result": {"numbers": "%s", "stars": [%s]},\n'
        '    "jackpot": {"amount": "17,000,000"}\n  }' % (
            d.isoformat(), " ".join("%02d" % x for x in m), ", ".join(map(str, s + [s[0] % 12 + 1])))
        for d, m, s in draws(20, 5, 50, (1, 11)))
    write("fuzz_historyjson", "other-keys", ("[\n" + pretty + "\n]\n").encode())
    rows = ",".join('["row-%d",%d,"%sT00:00:00","%s %02d","2"]' % (
        i, i, d.isoformat(), " ".join("%02d" % x for x in m), s[0])
        for i, (d, m, s) in enumerate(draws(25, 5, 69, (1, 26))))
    write("fuzz_historyjson", "portal", (
        '{"meta":{"view":{"columns":[{"name":"sid"},{"name":"position"},{"name":"Draw Date"},'
        '{"name":"Winning Numbers"},{"name":"Multiplier"}]}},"data":[%s]}' % rows).encode())
    write("fuzz_historyjson", "broken", b'{"data":[{"date":"01.01.2020","n":[1,2,3]},]}')
    write("fuzz_historyjson", "nested-lists", b'[{"d":"2020-01-01","n":[[1,2,3,4,5],[6]]},'
                                              b'{"d":"2020-01-04","n":[[7,8,9,10,11],[2]]}]')

    write("fuzz_packedfield", "powerball", "\n".join(
        " ".join("%02d" % x for x in m) + " %02d" % s[0] for _, m, s in draws(40, 5, 69, (1, 26))
    ).encode())
    write("fuzz_packedfield", "bracketed", "\n".join(
        "[" + ", ".join(map(str, m)) + "]" for _, m, _ in draws(30, 6, 59)).encode())
    write("fuzz_packedfield", "marked", "\n".join(
        " ".join(map(str, m)) + " + " + str(s[0]) for _, m, s in draws(30, 5, 50, (1, 12))
    ).encode())
    write("fuzz_packedfield", "bonus-last", "\n".join(
        "-".join(map(str, m + s)) for _, m, s in draws(30, 6, 49, "bonus")).encode())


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

    change = datetime.date(2015, 10, 7)
    powerball = [(None, 5, 59, 1, 1, 35), (change, 5, 69, 1, 1, 26)]
    write("fuzz_gamefile", "one-pool", game_file("none", [(None, 6, 49, 0, 0, 0)], 30))
    write("fuzz_gamefile", "two-era-drum", game_file("drum", powerball, 40))
    write("fuzz_gamefile", "bonus", game_file("bonus", [(None, 6, 59, 1, 0, 0)], 20))
    write("fuzz_gamefile", "superzahl", game_file("drum", [(None, 6, 49, 0, 0, 0),
                                                          (change, 6, 49, 1, 0, 9)], 30))
    write("fuzz_gamefile", "newer", game_file("none", [(None, 6, 49, 0, 0, 0)], 3, version=2))
    write("fuzz_gamefile", "foreign", game_file("none", [(None, 6, 49, 0, 0, 0)], 3, app_id=0))
    write("fuzz_gamefile", "out-of-era", game_file("drum", powerball, 10,
                                                   extra_sql="UPDATE draws SET main = x'4102030405';"))
    write("fuzz_gamefile", "out-of-order", game_file("drum", powerball, 10,
                                                     extra_sql="UPDATE draws SET day = day - 9 "
                                                               "WHERE rowid = 4;"))
    # Not SQLite: the rows of a file, as the fuzzer reads such bytes.
    write("fuzz_gamefile", "described-drum", bytes([0x05, 0x00, 13, 67, 9, 9, 34, 0x11, 14, 77, 9,
                                                    9, 34]) + bytes([11, 5, 1, 2, 3, 4, 5, 1, 9]) * 3)
    write("fuzz_gamefile", "described-hostile", bytes([0x9e, 0xf5, 6, 255, 0, 0, 0, 0xfe,
                                                       0xfd, 0xfc, 1]) + bytes(range(60)))

    csv = (b"Date,N1,N2,N3,N4,N5,PB,Mult\n2020-09-26,11 21 27 36 62 24,,3\n"
           b"2020-09-30,14,18,36,49,67,18,2\n2020-10-03,18,31,36,43,47,27,\n")
    write("fuzz_gameimport", "shared-cell", bytes([0x13, 0x01, 0x01, 78]) + csv)
    write("fuzz_gameimport", "drum-columns", bytes([0x03, 0x1f, 0x20, 0]) + csv)
    write("fuzz_gameimport", "bonus", bytes([0x05, 0x1f, 0x20, 0]) + csv)
    write("fuzz_gameimport", "leading-era", bytes([0x03, 0x1f, 0x20, 0]) +
          b"Date,A,B,C,D,E,S\n1990-01-06,1,2,3,4,5,\n1991-12-07,1,2,3,4,5,0\n"
          b"1991-12-11,6,7,8,9,10,\n")

    history_seeds()

    write("fuzz_typed", "digits", b"\x00 12")
    write("fuzz_typed", "date", b"\x01" + b"1/7/2025")
    write("fuzz_typed", "amount", b"\x02" + b"-1234.56")
    write("fuzz_typed", "keys", b"\x03" + b"\x01Tickets\x02-10\x03Sub Total\x7f")


if __name__ == "__main__":
    main()
