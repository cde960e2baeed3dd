#pragma once

#include "database/drawtable.h"

#include <QList>

// A database of `draws`, oldest first, one record every day; 0 is an empty
// cell.
inline DrawDatabase drawsFixture(int top, int picks, const QList<QList<int>>& draws)
{
    DrawDatabase db;
    db.topNumber = top;
    db.columnCount = picks + 2;
    db.title = QStringLiteral("Fixture");
    int r = 0;
    for (const QList<int>& draw : draws) {
        Record rec{};
        rec[0] = Cell::number(++r);
        rec[1] = Cell::date(QDate(2026, 1, 1).addDays(r));
        for (int i = 0; i < draw.size(); ++i)
            rec[std::size_t(2 + i)] = draw[i] ? Cell::number(draw[i]) : Cell();
        db.records().push_back(rec);
    }
    return db;
}
