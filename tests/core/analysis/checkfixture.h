/*
 * Builds a small fixed database in memory, numbering its records from 1 in list order, so the row
 * numbers noted beside the draws hold only while that order is kept.
 */
#pragma once

#include "database/drawtable.h"

#include <QDate>

#include <initializer_list>

// A 6/49 lottery of six draws; record 4 is short (four numbers drawn).
inline DrawDatabase checkFixture()
{
    DrawDatabase db;
    // Record number, date and six drawn numbers.
    db.columnCount = 8;
    db.topNumber = 49;
    db.title = QStringLiteral("Test Lotto");
    const std::initializer_list<std::initializer_list<int>> draws = {
        {6, 12, 23, 34, 45, 49}, // 1
        {1, 2, 3, 4, 5, 6},      // 2
        {12, 6, 40, 41, 42, 43}, // 3
        {7, 8, 9, 10},           // 4, short
        {23, 12, 6, 30, 31, 32}, // 5
        {44, 45, 46, 47, 48, 49} // 6
    };
    int r = 0;
    for (const auto& draw : draws) {
        ++r;
        Record record;
        record[0] = Cell::number(r);
        // Weekly dates: record 3 falls on 2026-01-17.
        record[1] = Cell::date(QDate(2026, 1, 3).addDays(7 * (r - 1)));
        int c = FirstNumberColumn;
        for (int n : draw)
            record[std::size_t(c++)] = Cell::number(n);
        db.records().push_back(record);
    }
    return db;
}
