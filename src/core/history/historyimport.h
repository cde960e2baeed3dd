#pragma once

#include "core/game/game.h"
#include "core/history/historytable.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A published draw history made a game with no options: the layout, the
// main numbers (in columns of their own or packed in one field), the second
// pool (found by its heading or at the end of the main field) and its kind,
// the eras the ranges show, and the columns that are not draws. Every
// choice comes back with the reason it was made, for a window to show and
// the user to change: the changed choices go into HistoryChoices and the
// history is imported again.

// How a field of several numbers divides into the pools: "5+1" reads six
// numbers as five main numbers and one of the second pool.
struct PackedSplit {
    // 0: all but the last `second`.
    int main = 0;
    int second = 0;

    friend bool operator==(const PackedSplit&, const PackedSplit&) = default;
};

enum class ColumnUse { Date, Main, Second, LeftOut };

// What a column left out holds.
enum class LeftOutKind {
    DrawNumber,
    Machine,
    BallSet,
    Raffle,
    Amount,
    Multiplier,
    Winners,
    Weekday,
    OtherDate,
    OtherFigure,
    Text,
    Empty,
    Unnamed, // numbers no heading names as drawn
    Dropped, // the second pool, left out by choice
};

struct HistoryColumn {
    int index = 0; // from 0
    // As the file heads it; empty without headings.
    QString heading;
    ColumnUse use = ColumnUse::LeftOut;
    LeftOutKind leftOut = LeftOutKind::Text;
    // "a draw number: it counts the draws", "5 numbers in one field".
    QString why;

    friend bool operator==(const HistoryColumn&, const HistoryColumn&) = default;
};

// A fault of the source: a line refused, or a line kept with a warning.
struct HistoryIssue {
    int line = 0;
    // JSON: the draw's place in its list, from 1; 0 for CSV.
    int entry = 0;
    QString text;

    // "line 12: ..." or "entry 7 on line 1: ...".
    QString lineText() const;

    friend bool operator==(const HistoryIssue&, const HistoryIssue&) = default;
};

// One era of the game as the draws show it.
struct EraProposal {
    // The rules; `era.from` is invalid for the first.
    Era era;
    // Draws of the era.
    int draws = 0;
    // Why it starts where it does, one sentence a pool: "Main numbers up to
    // 59 from here (a number above 49 first on line 81); the 80 draws before
    // stay within 1 to 49, a chance of 1 in 10^43 under 1 to 59."
    QStringList evidence;

    friend bool operator==(const EraProposal&, const EraProposal&) = default;
};

// What the user changed; everything left unset is detected. Columns count
// from 0.
struct HistoryChoices {
    std::optional<QChar> delimiter;
    std::optional<bool> header;
    std::optional<int> dateColumn;
    std::optional<QString> dateFormat;
    std::optional<QList<int>> mainColumns;
    // How the main field divides; {n, 0} keeps every number main.
    std::optional<PackedSplit> split;
    // The second pool's columns of its own, in the order drawn; empty: none.
    // A main column named here gives the second pool the last numbers of
    // its field, as many as it is named (the CLI's --second 2 on Powerball's
    // "11 21 27 36 62 24"), unless `split` says otherwise.
    std::optional<QList<int>> secondColumns;
    // None leaves the second pool out (its columns become columns left out).
    std::optional<SecondPool> secondKind;
    // A separate drum's range in the last era.
    std::optional<NumberRange> secondRange;
    std::optional<QString> secondName;
    // The main pool's highest number in the last era.
    std::optional<int> mainTop;
    // The first dates of the eras after the first; empty: one set of rules
    // (the second pool still starts or ends an era where the draws say).
    std::optional<QList<QDate>> eraStarts;
    QString title;

    friend bool operator==(const HistoryChoices&, const HistoryChoices&) = default;
};

// Era start dates as the user types them: yyyy-mm-dd, separated by commas
// or spaces. Nothing when any part is not such a date or none is given.
std::optional<QList<QDate>> eraStartsFromText(const QString& text);

struct HistoryImport {
    // Why nothing could be imported: the file is neither CSV nor JSON, no
    // column holds dates or drawn numbers, the choices contradict each
    // other, no line is a draw. Empty when the game was built.
    QString failure;

    // The layout.
    HistoryFormat format = HistoryFormat::Csv;
    QChar delimiter = QLatin1Char(',');
    bool header = false;
    // JSON: where the list of draws stands ("data").
    QString listPath;
    int dateColumn = 0;
    QString dateFormat;
    // Every date also reads as otherDateFormat (day and month swapped).
    bool dateAmbiguous = false;
    QString otherDateFormat;

    // Every column of the file with its use and the reason for it.
    QList<HistoryColumn> columns;

    QList<int> mainColumns;
    // The main numbers stand in one field ("20 36 37 48 67").
    bool packed = false;
    // Whether the main field holds the second pool too, how it divides and
    // why; `split.second` is 0 when it does not.
    PackedSplit split;
    bool splitChosen = false;
    QString splitWhy;

    SecondPool second = SecondPool::None;
    QList<int> secondColumns;
    QString secondName;
    // How the second pool was found ("its heading \"Mega Ball\"") and why
    // it is of its kind ("it equals a main number in 240 draws").
    QString secondFoundBy;
    QString secondKindWhy;
    bool secondKindChosen = false;

    // The eras, oldest first, as the rules of the game hold them.
    QList<EraProposal> eras;
    bool erasChosen = false;

    // The starting points (gamepresets.h) drawn like the last era.
    QStringList presets;

    Game game;
    // Records of draws read, headings and blank lines left out.
    int records = 0;
    // By line.
    QList<HistoryIssue> refused;
    QList<HistoryIssue> warnings;

    bool ok() const { return failure.isEmpty() && game.drawCount() > 0; }
    int imported() const { return ok() ? game.drawCount() : 0; }
    QList<HistoryColumn> columnsLeftOut() const;
    // "2396 draws imported, 1 line refused, 2 warnings, 1 column left out".
    QString summary() const;
    // Every choice made, as choices that import the same game again.
    HistoryChoices choicesMade() const;
};

// Reads a history's bytes under the choices: what Import in the dialog and
// `drawwise import` do.
HistoryImport importHistory(const QByteArray& bytes, const HistoryChoices& choices = {});
// The same from a file: the failure names it when it cannot be read.
HistoryImport importHistoryFile(const QString& path, const HistoryChoices& choices = {});

// The text of a left-out kind: "a draw number", "raffle codes".
QString leftOutText(LeftOutKind kind);
