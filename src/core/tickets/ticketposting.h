#pragma once

#include "core/common/result.h"
#include "core/game/game.h"
#include "core/game/period.h"
#include "core/investment/moneysheet.h"

#include <span>
#include <vector>

// "Post to money sheet": the spend and the winnings of the tickets over a
// period as rows of the money sheet, so spend against won needs no retyping.
// A draw once posted for a ticket is never posted for it again.

struct PostedDays {
    int ticket = 0;
    // Days of the draws this posting covers, ascending.
    std::vector<qint32> days;

    friend bool operator==(const PostedDays&, const PostedDays&) = default;
};

struct SheetPosting {
    // A heading, per ticket its spend (negative) and its known winnings by
    // tier, a row without an amount for each win whose amount is not known,
    // then "Sub Total": won less spent. Empty when nothing is left to post.
    std::vector<SheetRow> rows;
    std::vector<PostedDays> posted;
    qint64 spentCents = 0;
    qint64 wonCents = 0;
    int unknownPrizes = 0;

    bool isEmpty() const { return rows.empty(); }
};

// What posting the draws of `period` would add: every ticket's draws in the
// period not posted before.
SheetPosting planPosting(const Game& game, const Period& period = Period::allDraws());
// The same, with the draws of `onSheet` counted as posted: postings that
// stand on a money sheet not saved yet are not planned twice.
SheetPosting planPosting(const Game& game, const Period& period,
                         std::span<const SheetPosting> onSheet);

// Appends the rows after the sheet's last used row and calculates it. When
// rows typed since the sheet's last Sub Total would fall into the posting's
// Sub Total, a "Sub Total" closing them goes first. Message 46 (the row
// limit) and the sheet untouched when the rows do not fit.
Status appendPosting(MoneySheet& sheet, const SheetPosting& posting);

// True when the posting's rows still stand together on the sheet, neither
// undone nor typed over: saving the sheet then keeps them.
bool sheetHolds(const MoneySheet& sheet, const SheetPosting& posting);

// Records the posting's draws as posted, once the sheet is saved with its
// rows: a sheet set aside unsaved leaves them to be posted again.
void markPosted(Game& game, const SheetPosting& posting);
