#pragma once

#include "core/database/csvreader.h"
#include "core/database/drawdatabase.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The layout of a draw history as lotteries publish it: the delimiter, date
// form and column order differ from one lottery to the next. Detection
// guesses them from the records; the user may fix any of them. Columns are
// counted from 0 here; the command line and the dialog show them from 1.

// ',' ';' or TAB: the one that splits the first lines into the most fields
// of one count.
QChar detectDelimiter(QStringView text);

// How the columns of a CSV file become draws.
struct CsvMapping {
    QChar delimiter = QLatin1Char(',');
    // The file starts with headings: every record before the first that
    // holds a number is left out (a title line may stand above the
    // headings), the last of them names the columns.
    bool header = false;
    int dateColumn = 0;
    QString dateFormat = QStringLiteral("yyyy-MM-dd"); // a QDate format
    // In the order drawn; a cell such as "04 11 23" gives several numbers.
    QList<int> numberColumns;

    // Every date fits both dateFormat and otherDateFormat (day and month
    // swapped); dateFormat is the one under which the dates run in order.
    bool dateAmbiguous = false;
    QString otherDateFormat;

    friend bool operator==(const CsvMapping&, const CsvMapping&) = default;
};

// What the user fixed; everything left empty is detected.
struct CsvChoices {
    std::optional<QChar> delimiter;
    std::optional<bool> header;
    std::optional<int> dateColumn;
    std::optional<QString> dateFormat;
    std::optional<QList<int>> numberColumns;
};

// The mapping of `text` with the choices kept and the rest detected: the
// header when the first record holds no number, the date column and
// format that read the most records, and the longest run of columns of
// numbers 1..60 whose heading does not name a bonus or prize figure.
CsvMapping detectMapping(QStringView text, const CsvChoices& choices = {});
// The same over records already split (a JSON history's draws); the
// delimiter is the choice's, ',' unless given.
CsvMapping detectMapping(const QList<CsvRow>& rows, const CsvChoices& choices = {});

// The date forms detection tries, preferred first.
QStringList csvDateFormats();

// Where the draws of `rows` start, and the headings above them (empty
// without a header).
qsizetype firstDrawRow(const QList<CsvRow>& rows, bool header);
QStringList columnHeadings(const QList<CsvRow>& rows, bool header);

// The date of a CSV cell under a QDate format. A time after the date is
// ignored; two-digit years are 1950..2049.
QDate parseCsvDate(QStringView cell, const QString& format);

// Column lists as the user types them, from 1: "3-8", "2,4,6", "3-5,7".
// Empty when the text is not such a list.
QList<int> parseColumnList(QStringView text);
QString columnListText(const QList<int>& columns);

// Cell `column` of `row`; empty past its end.
QStringView csvField(const CsvRow& row, int column);
// The value of a plain run of at most nine digits; -1 for anything else.
int csvWholeNumber(QStringView cell);
// The texts of the drawn numbers of `row` under `mapping`, in the order
// drawn: the cell of each number column, split when it holds a list.
QList<QStringView> drawnNumberTexts(const CsvRow& row, const CsvMapping& mapping);
