#include "cli/subcommand.h"
#include "cli/tiersubcommand.h"

#include "core/tickets/odds.h"
#include "core/tickets/prizelayouts.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

const QString GameOption = QStringLiteral("game");
const QString JackpotOption = QStringLiteral("jackpot");
const QString CoWinnersOption = QStringLiteral("co-winners");

void addGameOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A game file: its current rules and its own tiers (instead of --game)."),
        QStringLiteral("[FILE]"));
    parser.addOption({GameOption,
                      QStringLiteral("The game: k/n, k/n+k2/b, k/n+k2/a-b or k/n+bonusk2."),
                      QStringLiteral("GAME")});
    addTierOptions(parser);
}

void addValueOptions(QCommandLineParser& parser)
{
    addGameOptions(parser);
    parser.addOptions({
        {JackpotOption, QStringLiteral("The prize of the best tier, such as 20000000."),
         QStringLiteral("J")},
        {CoWinnersOption,
         QStringLiteral("Other winners the jackpot is expected to be shared with (a mean)."),
         QStringLiteral("C")},
    });
}

QString oneInField(const TierOdds& odds)
{
    return odds.oneIn.isEmpty() ? QStringLiteral("never") : QStringLiteral("1 in ") + odds.oneIn;
}

int runOdds(const QCommandLineParser& parser, CommandContext& context)
{
    int status = 0;
    const std::optional<Game> game = gameArgument(parser, context, status);
    if (!game)
        return status;
    const std::optional<PrizeTable> tiers =
        tierArgument(parser, context, game->prizeTable(), status);
    if (!tiers)
        return status;
    const GameRules& rules = game->rules();
    const GameOdds odds = gameOdds(rules, rules.currentEra(), *tiers);
    for (const TierOdds& tier : odds.tiers)
        context.out << matchesKey(tier.main, tier.second) << '\t' << tier.ways << '\t' << tier.total
                    << '\t' << oneInField(tier) << '\n';
    context.out << "any prize: " << oneInField(odds.anyPrize) << '\n';
    return 0;
}

int runValue(const QCommandLineParser& parser, CommandContext& context)
{
    int status = 0;
    const std::optional<Game> game = gameArgument(parser, context, status);
    if (!game)
        return status;
    const std::optional<PrizeTable> tiers =
        tierArgument(parser, context, game->prizeTable(), status);
    if (!tiers)
        return status;
    ValueOptions options;
    if (parser.isSet(JackpotOption)) {
        options.jackpotCents = parseMoney(parser.value(JackpotOption));
        if (!options.jackpotCents || *options.jackpotCents < 0) {
            context.err << "--jackpot takes an amount such as 20000000 or 1500000.50\n";
            return 2;
        }
    }
    if (parser.isSet(CoWinnersOption)) {
        bool ok = false;
        options.coWinners = parser.value(CoWinnersOption).toDouble(&ok);
        if (!ok || options.coWinners < 0) {
            context.err << "--co-winners takes a number of 0 or more, such as 0.5\n";
            return 2;
        }
    }
    const GameRules& rules = game->rules();
    const Result<SetValue> value = expectedReturn(rules, rules.currentEra(), *tiers, options);
    if (!value)
        return context.fail(value.failure());
    if (!value->unpriced.isEmpty())
        context.err << "Counted as 0, their amounts not set: " << value->unpriced.join(u", ")
                    << '\n';
    context.out << "expected return: " << value->expected << '\n';
    return 0;
}

} // namespace

extern const Subcommand oddsCommand{
    "odds",
    "odds (--game GAME | FILE) [--tiers CSV | --layout NAME]\n"
    "                                         the exact odds of every tier, best first: "
    "main+second, ways, total, 1 in X; then those of any prize",
    addGameOptions, runOdds};

extern const Subcommand valueCommand{
    "value",
    "value (--game GAME | FILE) (--tiers CSV | --layout NAME) [--jackpot J] [--co-winners C]\n"
    "                                         the expected return of one set, the "
    "sum of probability times prize",
    addValueOptions, runValue};
