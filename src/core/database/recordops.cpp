#include "core/database/recordops.h"

#include "core/common/textformat.h"
#include "core/database/drawdates.h"
#include "core/game/drawfile.h"
#include "core/game/gameedit.h"

#include <algorithm>
#include <utility>

namespace {

Failure fail(Message message, QString param1 = {}, QString param2 = {})
{
    return Failure{message, std::move(param1), std::move(param2)};
}

QString boxText(const QStringList& boxes, int i)
{
    return i < boxes.size() ? boxes.at(i) : QString();
}

int boxValue(const NewRow& row, int i)
{
    return leadingValue(boxText(row.numbers, i));
}

// The era a row is checked against: its date's, the current one while the
// date is not valid yet.
const Era& eraOf(const Game& game, QDate date)
{
    const GameRules& rules = game.rules();
    if (!date.isValid())
        return rules.currentEra();
    return rules.eras[std::size_t(eraIndexAt(rules, date.toJulianDay()))];
}

// The checks a correction or insertion adds to checkEntry().
Status checkStored(const Game& game, const NewRow& row)
{
    if (!row.date.isValid())
        return fail(Message::ImproperDate);
    const Era& era = eraOf(game, row.date);
    if (auto f = checkNumbers(row, era.mainCount, era.mainTop, Message::ZeroInDraw))
        return f;
    return checkNotAfterLast(game, row.date);
}

QList<int> values(const QStringList& boxes, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out.append(leadingValue(boxText(boxes, i)));
    return out;
}

bool hasRepeats(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end();
}

// Puts the checked row into the game: the rules made lenient first when
// its numbers repeat. Nothing changes when the game refuses it (a second
// pool's fault, a date no game holds).
Status putDraw(Game& game, const NewRow& row, GameEdit& edit)
{
    const GameRules& rules = game.rules();
    const Era& era = eraOf(game, row.date);
    const QList<int> main = values(row.numbers, era.mainCount);
    const int secondCount = poolCount(rules, era, Pool::Second);
    // An empty box would read as 0, a number some second pools draw.
    for (int i = 0; i < secondCount; ++i)
        if (boxText(row.second, i).trimmed().isEmpty())
            return fail(Message::CorrectMissingNumber);
    const QList<int> second = values(row.second, secondCount);
    GameEdit made;
    const GameRules before = rules;
    if (!rules.lenient && hasRepeats(main)) {
        GameRules lenient = rules;
        lenient.lenient = true;
        if (Status fault = game.setRules(lenient))
            return fault;
        made.rulesChanged(before, game.rules());
    }
    const std::span<const qint32> days = game.days();
    const int at =
        int(std::upper_bound(days.begin(), days.end(), row.date.toJulianDay()) - days.begin());
    if (Status fault = game.addDraw(row.date, main, second)) {
        made.undo(game);
        return Failure::because(QStringLiteral("The draw cannot be added: ") + fault->reason +
                                QLatin1Char('.'));
    }
    made.inserted(game, at);
    edit.append(std::move(made));
    return std::nullopt;
}

} // namespace

Status checkEntry(const NewRow& row, int pickCount, bool allowDuplicates)
{
    if (boxValue(row, 0) == 0)
        return fail(Message::NothingToAdd);
    if (allowDuplicates)
        return {};
    for (int a = 0; a < pickCount; ++a) {
        const int n = boxValue(row, a);
        if (n == 0)
            continue;
        for (int b = a + 1; b < pickCount; ++b) {
            if (boxValue(row, b) == n)
                return fail(Message::DuplicateNumbers);
        }
    }
    return {};
}

Status checkNumbers(const NewRow& row, int pickCount, int topNumber, Message zeroMessage)
{
    for (int i = 0; i < pickCount; ++i) {
        const QString typed = boxText(row.numbers, i);
        if (typed.trimmed().isEmpty())
            return fail(Message::CorrectMissingNumber);
        const int n = leadingValue(typed);
        if (n > topNumber)
            return fail(Message::NumberTooHigh, typed);
        if (n < 1)
            return fail(zeroMessage);
    }
    return {};
}

Status checkNotAfterLast(const Game& game, QDate date)
{
    const QDate last = lastDrawDate(game);
    if (last.isValid() && last < date)
        return fail(Message::DateAfterLastRecord, shortDate(last));
    return {};
}

bool refusesNewRow(const Failure& refusal)
{
    switch (refusal.message) {
    case Message::NothingToAdd:
    case Message::DuplicateNumbers:
    case Message::CorrectMissingNumber:
    case Message::NumberTooHigh:
    case Message::ZeroInDraw:
    case Message::ImproperDate:
        return true;
    default:
        return false;
    }
}

Failure drawLimitFailure(int drawLimit)
{
    if (drawLimit == MaxRecords)
        return fail(Message::RecordLimit);
    return Failure::because(QStringLiteral("A game holds at most %1 draws.").arg(drawLimit));
}

Status appendDraw(Game& game, const NewRow& row, bool allowDuplicates, int drawLimit,
                  GameEdit& edit)
{
    const Era& era = eraOf(game, row.date);
    if (auto f = checkEntry(row, era.mainCount, allowDuplicates))
        return f;
    if (game.drawCount() >= drawLimit)
        return drawLimitFailure(drawLimit);
    if (!row.date.isValid())
        return fail(Message::ImproperDate);
    if (auto f = checkNumbers(row, era.mainCount, era.mainTop, Message::ZeroNotAllowed))
        return f;
    return putDraw(game, row, edit);
}

Status correctDraw(Game& game, int drawNumber, const NewRow& row, bool allowDuplicates,
                   GameEdit& edit)
{
    if (drawNumber < 1 || drawNumber > game.drawCount())
        return fail(Message::NoSuchRecord);
    if (auto f = checkEntry(row, eraOf(game, row.date).mainCount, allowDuplicates))
        return f;
    if (auto f = checkStored(game, row))
        return f;
    GameEdit made;
    const int at = drawNumber - 1;
    const StoredDraw old = game.storedDraw(at);
    made.removing(game, at);
    game.removeDraw(at);
    if (Status fault = putDraw(game, row, made)) {
        game.insertStored(at, old);
        return fault;
    }
    edit.append(std::move(made));
    return {};
}

Status insertDraw(Game& game, const NewRow& row, bool allowDuplicates, int drawLimit,
                  GameEdit& edit)
{
    if (auto f = checkEntry(row, eraOf(game, row.date).mainCount, allowDuplicates))
        return f;
    // The game has no room beyond the last draw its file holds.
    if (game.drawCount() >= drawLimit)
        return drawLimitFailure(drawLimit);
    if (auto f = checkStored(game, row))
        return f;
    return putDraw(game, row, edit);
}

Status deleteDraw(Game& game, int drawNumber, GameEdit& edit)
{
    if (drawNumber < 1 || drawNumber > game.drawCount())
        return fail(Message::NoSuchRecord);
    edit.removing(game, drawNumber - 1);
    game.removeDraw(drawNumber - 1);
    return {};
}

void deleteAllDraws(Game& game, GameEdit& edit)
{
    const Game before = game;
    game.clearDraws();
    game.setTitle(QString());
    edit.replaced(before, game);
}

Result<Game> extractGame(const Game& game, int low, int high)
{
    if (low > high)
        return fail(Message::LowAboveHigh);
    if (auto f = checkExtractLow(low, game.drawCount()))
        return *f;
    if (auto f = checkExtractHigh(high, low, game.drawCount()))
        return *f;
    Result<Game> part = extractDraws(game, low - 1, high - 1);
    if (part)
        part.value().setTitle(QStringLiteral("Extracted"));
    return part;
}

int recordDigits(int drawCount)
{
    return std::max(4, int(QString::number(drawCount).size()));
}

Status checkExtractLow(int value, int drawCount)
{
    if (value < 1 || value > drawCount)
        return fail(Message::MustBeBetween, numStr(drawCount), QStringLiteral(" 1"));
    return {};
}

Status checkExtractHigh(int value, int low, int drawCount)
{
    if (value < 1 || value > drawCount)
        return fail(Message::MustBeBetween, numStr(drawCount), numStr(low));
    return {};
}

Status checkPicks(int picks, int drawCount)
{
    if (picks < 1 || picks > MaxMainCount)
        return fail(Message::PicksRange);
    if (drawCount > 0)
        return fail(Message::ShapeLocked);
    return {};
}

Status checkTopNumber(int topNumber, int drawCount, int numberLimit)
{
    if (topNumber < 1 || topNumber > numberLimit)
        return topNumberRangeFailure(numberLimit);
    if (drawCount > 0)
        return fail(Message::ShapeLocked);
    return {};
}

Status setMainShape(Game& game, int picks, int topNumber, GameEdit& edit)
{
    if (!game.isEmpty())
        return fail(Message::ShapeLocked);
    const GameRules before = game.rules();
    GameRules rules = before;
    Era& era = rules.eras.back();
    era.mainCount = picks;
    era.mainTop = topNumber;
    // Without draws the game is lenient only when its shape needs it.
    rules.lenient = false;
    if (checkRules(rules))
        rules.lenient = true;
    if (Status fault = game.setRules(rules))
        return fault;
    edit.rulesChanged(before, game.rules());
    return {};
}
