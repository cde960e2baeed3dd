#include "cli/filtersubcommand.h"
#include "cli/gamesubcommand.h"
#include "cli/subcommand.h"

#include "core/game/setfilter.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

const QString GameOption = QStringLiteral("game");
const QString FilterOption = QStringLiteral("filter");
const QString HistoryOption = QStringLiteral("history");

void addOptions(QCommandLineParser& parser)
{
    parser.addOption({GameOption,
                      QStringLiteral("The game: k/n (a second pool is left alone; default: "
                                     "the current era of --history)."),
                      QStringLiteral("GAME")});
    parser.addOption({FilterOption, filterOptionHelp(), QStringLiteral("NAME=VALUE")});
    parser.addOption({HistoryOption,
                      QStringLiteral("The game file or .LTO database whose draws notpast "
                                     "leaves out."),
                      QStringLiteral("FILE")});
}

int usage(CommandContext& context, const QString& text)
{
    context.err << text << '\n';
    return 2;
}

int run(const QCommandLineParser& parser, CommandContext& context)
{
    if (!parser.positionalArguments().isEmpty())
        return usage(context, QStringLiteral("filter-share takes no FILE: give --history FILE"));
    if (!parser.isSet(GameOption) && !parser.isSet(HistoryOption))
        return usage(context, QStringLiteral("filter-share needs --game GAME or --history FILE"));
    QString error;
    const std::optional<SetFilters> filters =
        parseFilterArguments(parser.values(FilterOption), error);
    if (!filters)
        return usage(context, error);
    if (filters->notPast && !parser.isSet(HistoryOption))
        return usage(context, QStringLiteral("notpast needs --history FILE"));

    std::optional<Game> history;
    if (parser.isSet(HistoryOption)) {
        history = loadGameInput(context, parser.value(HistoryOption));
        if (!history)
            return 1;
    }
    SetShape shape;
    if (parser.isSet(GameOption)) {
        const Result<GameRules> rules = parseGameShape(parser.value(GameOption));
        if (!rules)
            return usage(context, rules.failure().reason);
        shape = currentSetShape(rules.value());
    } else {
        shape = currentSetShape(history->rules());
    }
    const PastSets past = filters->notPast ? pastSets(*history, shape) : PastSets{};
    const Result<FilterShare> share = countKeptSets(*filters, shape, past);
    if (!share)
        return context.fail(share.failure());
    context.out << "kept: " << share->kept << " of " << share->total << '\n';
    return 0;
}

} // namespace

extern const Subcommand filterShareCommand{
    "filter-share",
    "filter-share (--game GAME | --history FILE) --filter NAME=VALUE ...   how many sets the "
    "filters keep, counted exactly: kept: K of T",
    addOptions, run};
