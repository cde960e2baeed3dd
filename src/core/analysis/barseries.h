#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a bar chart shows: a title and, per bar, its value and the label
// printed under it.
struct BarSeries {
    QString title;
    QStringList labels;
    QList<int> values;

    friend bool operator==(const BarSeries&, const BarSeries&) = default;
};
