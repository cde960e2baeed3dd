#pragma once

#include "core/common/result.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A published draw history read into records of fields, whatever its form:
// a CSV table, or a JSON list of draws whose keys become the columns. What
// the fields mean is worked out by historyimport.h.

enum class HistoryFormat { Csv, Json };

struct HistoryRow {
    // Where the record starts in the file, from 1.
    int line = 0;
    // JSON: the draw's place in its list, from 1 (a whole history may stand
    // on one line). CSV: 0.
    int entry = 0;
    QStringList fields;
};

struct HistoryTable {
    HistoryFormat format = HistoryFormat::Csv;
    // CSV: the delimiter, and whether headings stand above the draws.
    QChar delimiter = QLatin1Char(',');
    bool header = false;
    // By column: the CSV headings or the JSON keys ("result.numbers" for
    // a key inside a draw's object); empty without headings.
    QStringList headings;
    // The draws' records; headings (repeated ones too), title lines and
    // empty records left out.
    QList<HistoryRow> rows;
    // JSON: where the list of draws stands, "data" or "results.draws";
    // empty for a list at the top.
    QString listPath;

    int columnCount() const;
};

// "line 12", or "entry 7 on line 1" for a JSON draw.
QString rowPlace(const HistoryRow& row);

// The bytes of the history at `path`; the reason when it cannot be read or
// is far too big for a draw history.
Result<QByteArray> readHistoryBytes(const QString& path);

// The table of a history's bytes: JSON when they hold a JSON document
// (starting with '{' or '['), CSV otherwise, with the delimiter and the
// header detected unless given. The reason when the file is neither: empty,
// not text, HTML, JSON with a fault at a line, or lines no delimiter splits
// into fields.
Result<HistoryTable> readHistoryTable(const QByteArray& bytes,
                                      std::optional<QChar> delimiter = std::nullopt,
                                      std::optional<bool> header = std::nullopt);

// The table of a JSON history; the reason when it is not JSON or holds no
// list of draws (objects or lists). A list of numbers in a draw becomes one
// field of numbers apart by spaces, a list of such lists one with '+'
// between them.
Result<HistoryTable> readJsonHistory(const QByteArray& bytes);
