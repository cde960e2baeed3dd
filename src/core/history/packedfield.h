#pragma once

#include <QList>
#include <QStringView>

// One field holding several drawn numbers, as histories publish them:
// "20 36 37 48 67", "04-11-23", "[22, 31, 47, 52, 55, 59]", and with the
// second pool set apart, "5 9 14 33 42 + 4" or "1 2 3 4 5 | 6 7".

struct PackedField {
    // False when the field is not a list of numbers 0..99 (a word, a
    // decimal, an amount, unbalanced brackets, nothing at all).
    bool valid = false;
    // In the order written.
    QList<int> numbers;
    // Where a '+' or '|' starts the second group; -1 without one.
    int groupStart = -1;
    // Written in brackets: "[1, 2, 3]".
    bool bracketed = false;
};

// Numbers are runs of one or two digits (zero padded allowed),
// apart by spaces, commas, semicolons or hyphens; the whole list may stand
// in one pair of brackets. A single number is a valid field of one.
PackedField splitPackedField(QStringView text);
