#include "cli/tiersubcommand.h"

#include "cli/gamesubcommand.h"
#include "cli/subcommand.h"

#include "core/tickets/prizelayouts.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

namespace {

const QString TiersOption = QStringLiteral("tiers");
const QString LayoutOption = QStringLiteral("layout");
const QString GameOption = QStringLiteral("game");

QString layoutNames()
{
    QStringList ids;
    for (const PrizeLayout& layout : prizeLayouts())
        ids.append(layout.id);
    return ids.join(QStringLiteral(", "));
}

} // namespace

void addTierOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {TiersOption,
         QStringLiteral("Prize tiers as CSV: main,second,name,prize (prize: an amount, fixed, "
                        "shared or shared AMOUNT)."),
         QStringLiteral("FILE")},
        {LayoutOption, QStringLiteral("A standard tier layout: %1.").arg(layoutNames()),
         QStringLiteral("NAME")},
    });
}

std::optional<PrizeTable> tierArgument(const QCommandLineParser& parser, CommandContext& context,
                                       const PrizeTable& fallback, int& status)
{
    if (parser.isSet(TiersOption) && parser.isSet(LayoutOption)) {
        context.err << "--tiers and --layout both give the tiers: give one of them\n";
        status = 2;
        return std::nullopt;
    }
    if (parser.isSet(LayoutOption)) {
        const PrizeLayout* layout = findPrizeLayout(parser.value(LayoutOption));
        if (!layout) {
            context.err << "--layout takes one of: " << layoutNames() << '\n';
            status = 2;
            return std::nullopt;
        }
        return layout->table;
    }
    if (parser.isSet(TiersOption)) {
        const Result<PrizeTable> table = readPrizeTiersFile(parser.value(TiersOption));
        if (!table) {
            status = context.fail(table.failure());
            return std::nullopt;
        }
        return table.value();
    }
    return fallback;
}

std::optional<Game> gameArgument(const QCommandLineParser& parser, CommandContext& context,
                                 int& status)
{
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(GameOption) == (files.size() == 1) || files.size() > 1) {
        context.err << "Give the game as --game GAME (such as 6/49, 5/69+1/26 or 6/59+bonus1) "
                       "or as one game FILE\n";
        status = 2;
        return std::nullopt;
    }
    if (parser.isSet(GameOption)) {
        Result<GameRules> rules = parseGameShape(parser.value(GameOption));
        if (!rules) {
            context.err << rules.failure().reason << '\n';
            status = 2;
            return std::nullopt;
        }
        return Game::create(std::move(rules.value())).value();
    }
    std::optional<Game> game = loadGameInput(context, files.first());
    if (!game)
        status = 1;
    return game;
}
