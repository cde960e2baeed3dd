#!/usr/bin/env python3
"""Writes data/firstrun/Sample.LTO: a made-up 6-from-49 lottery drawn on
Wednesdays and Saturdays, 300 draws ending on Saturday 6 June 2026.

The numbers come from a fixed linear congruential generator, so running the
script again gives the same bytes. Run from the repository root."""

import datetime
import pathlib

DRAWS = 300
PICKS = 6
TOP = 49
LAST_DRAW = datetime.date(2026, 6, 6)
TITLE = "Sample 6 from 49"
# Draw-day rows 1..7 are Sunday..Saturday.
DRAW_DAYS = {4, 7}


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return (self.state >> 33) % n


def draw_dates():
    dates = []
    day = LAST_DRAW
    while len(dates) < DRAWS:
        if day.isoweekday() % 7 + 1 in DRAW_DAYS:
            dates.append(day)
        day -= datetime.timedelta(days=1)
    return sorted(dates)


def main():
    rng = Lcg(20260606)
    lines = [f'{DRAWS},{PICKS + 2},{TOP},"{TITLE}"']
    lines += [f",{k if k in DRAW_DAYS else 0}" for k in range(1, 11)]
    for r, date in enumerate(draw_dates(), start=1):
        numbers = set()
        while len(numbers) < PICKS:
            numbers.add(rng.below(TOP) + 1)
        fields = [str(r), date.strftime("#%Y-%m-%d#")] + [str(n) for n in sorted(numbers)]
        fields += [""] * (12 - len(fields))
        lines.append(",".join(fields))
    out = pathlib.Path("data/firstrun/Sample.LTO")
    out.write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))


if __name__ == "__main__":
    main()
