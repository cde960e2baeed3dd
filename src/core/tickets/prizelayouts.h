#pragma once

#include "core/common/result.h"
#include "core/game/prizetiers.h"

#include <QString>
#include <QStringView>

#include <vector>

// Prize tiers from outside the game file: the standard layouts of the
// well-known games, and tier tables as CSV.

struct PrizeLayout {
    // What the command line names it by: "powerball".
    QString id;
    QString name;
    // The game it fits, as parseGameShape reads it: "5/69+1/26".
    QString shape;
    // Amounts left empty where they vary from draw to draw.
    PrizeTable table;
};

// Every standard layout: Lotto 6/49 in one pool, UK Lotto, Canada's Lotto
// 6/49, Powerball, Mega Millions, EuroMillions, Lotto 6aus49.
const std::vector<PrizeLayout>& prizeLayouts();
// The layout of that id; nullptr when there is none.
const PrizeLayout* findPrizeLayout(QStringView id);
// The layouts whose shape is that of the current era of `rules`.
std::vector<const PrizeLayout*> layoutsFor(const GameRules& rules);

// A tier table as CSV, one tier a line: main,second,name,prize. A heading
// line is skipped; the name may be quoted. The prize is an amount ("50",
// "1000000.00") for a fixed prize, "fixed" for a fixed prize not yet known,
// "shared" or nothing for a shared prize not known, "shared AMOUNT" for a
// shared prize and its average. Sorted best first; refused naming the line
// at fault, or as checkPrizeTable refuses it.
Result<PrizeTable> parsePrizeTiersCsv(QStringView text);
Result<PrizeTable> readPrizeTiersFile(const QString& path);
// The table written so parsePrizeTiersCsv reads it back the same (the
// amounts per draw are not part of it).
QString prizeTiersCsv(const PrizeTable& table);

// An amount typed in currency units ("2", "0.50", "1,000,000.00") as whole
// cents; nothing when it is not one.
std::optional<qint64> parseMoney(QStringView text);
