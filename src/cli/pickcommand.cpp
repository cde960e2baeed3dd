#include "cli/pickcommand.h"

#include "cli/filtersubcommand.h"
#include "cli/gamesubcommand.h"

#include "core/common/appstate.h"
#include "core/common/randomengine.h"
#include "core/common/textformat.h"
#include "core/game/gamepick.h"
#include "core/game/setfilter.h"
#include "core/picking/pickboxes.h"
#include "core/picking/picker.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace {

const QString LotteryOption = QStringLiteral("lottery");
const QString SetsOption = QStringLiteral("sets");
const QString BandOption = QStringLiteral("band");
const QString SinceOption = QStringLiteral("since");
const QString FewerOption = QStringLiteral("fewer");
const QString SelectAllOption = QStringLiteral("select-all");
const QString SeedOption = QStringLiteral("seed");
const QString GameOption = QStringLiteral("game");
const QString SecondBandOption = QStringLiteral("second-band");
const QString FilterOption = QStringLiteral("filter");

void addOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A database to pick from."),
                                 QStringLiteral("[FILE.LTO]"));
    parser.addOptions({
        {LotteryOption, QStringLiteral("The lottery: picks per set and highest number."),
         QStringLiteral("PICKS/TOP")},
        {SetsOption, QStringLiteral("Number of sets (entry forms), 1 to 10."), QStringLiteral("N")},
        {BandOption, QStringLiteral("Pick from sorted positions LEFT to RIGHT of the database."),
         QStringLiteral("LEFT-RIGHT")},
        {SinceOption, QStringLiteral("Sort the band by draws since last drawn.")},
        {FewerOption, QStringLiteral("Allow fewer picks than the database has.")},
        {SelectAllOption, QStringLiteral("Deal every number of the range into sets.")},
        {SeedOption, QStringLiteral("Seed of the random numbers."), QStringLiteral("N")},
        {GameOption,
         QStringLiteral("The game: k/n, k/n+k2/b, k/n+k2/a-b or k/n+bonusk2 (a bonus is not "
                        "picked)."),
         QStringLiteral("GAME")},
        {SecondBandOption,
         QStringLiteral("Pick the second pool from its sorted positions LEFT to RIGHT (a game "
                        "file)."),
         QStringLiteral("LEFT-RIGHT")},
        {FilterOption, filterOptionHelp(), QStringLiteral("NAME=VALUE")},
    });
}

int usage(CommandContext& context, const QString& text)
{
    context.err << text << '\n';
    return 2;
}

// Runs a box's leave check on `text`; the value it ends with, or the
// failure status after printing its message.
std::optional<int> boxValue(CommandContext& context, PickBox box, const QString& text,
                            const QString& left, const BoxLimits& limits, int& status)
{
    const BoxCheck check = checkBox(box, text, left, limits);
    if (check.message) {
        status = context.fail(*check.message);
        return std::nullopt;
    }
    return leadingValue(check.text.value_or(text));
}

// A band as the options write it, LEFT-RIGHT; false after a usage message.
bool bandArgument(const QString& text, const QString& option, PoolSource& source,
                  CommandContext& context)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) {
        context.err << "--" << option << " wants LEFT-RIGHT, such as 1-25\n";
        return false;
    }
    source.band = true;
    source.left = m.captured(1).toInt();
    source.right = m.captured(2).toInt();
    return true;
}

// Sets for a game: the main pool and a separate drum, "5 17 22 41 60 + 9".
int runGame(const QCommandLineParser& parser, CommandContext& context, const QStringList& files,
            RandomEngine& random)
{
    if (!files.isEmpty() && parser.isSet(GameOption))
        return usage(context, QStringLiteral("pick takes a FILE or --game, not both"));
    if (parser.isSet(FilterOption) && parser.isSet(LotteryOption))
        return usage(context, QStringLiteral("--filter takes the game as --game k/n or a FILE, "
                                             "not --lottery"));
    if (files.isEmpty() && !parser.isSet(GameOption))
        return usage(context, QStringLiteral("pick takes a FILE or --game for a game's sets"));
    QString filterError;
    const std::optional<SetFilters> filters =
        parseFilterArguments(parser.values(FilterOption), filterError);
    if (!filters)
        return usage(context, filterError);
    if (filters->notPast && files.isEmpty())
        return usage(context, QStringLiteral("notpast needs a FILE whose draws it leaves out"));
    if (parser.isSet(LotteryOption) || parser.isSet(FewerOption))
        return usage(context, QStringLiteral("--lottery and --fewer go with a .LTO database"));
    Game game;
    if (parser.isSet(GameOption)) {
        Result<GameRules> rules = parseGameShape(parser.value(GameOption));
        if (!rules)
            return usage(context, rules.failure().reason);
        game = Game::create(std::move(rules.value())).value();
    } else {
        std::optional<Game> loaded = loadGameInput(context, files.first());
        if (!loaded)
            return 1;
        game = std::move(*loaded);
    }
    const bool band = parser.isSet(BandOption) || parser.isSet(SecondBandOption);
    if (parser.isSet(SelectAllOption)) {
        if (band)
            return usage(context, QStringLiteral("--select-all always deals the full range"));
        const Result<std::vector<GameSet>> sets = selectAllFilteredGameSets(game, *filters, random);
        if (!sets)
            return context.fail(sets.failure());
        for (const GameSet& set : sets.value())
            context.out << gameSetText(set) << '\n';
        return 0;
    }
    if (!band && parser.isSet(SinceOption))
        return usage(context, QStringLiteral("--since goes with --band or --second-band"));
    GamePickRequest request;
    request.sets = context.settings.entryForms;
    if (parser.isSet(SetsOption)) {
        const QString text = parser.value(SetsOption);
        request.sets = leadingValue(text);
        if (text.trimmed().isEmpty() || request.sets < 1 || request.sets > MaxGameSets)
            return context.fail(Message::PicksRange);
    }
    request.period = Period::currentEra(game.rules());
    const CountMode mode =
        parser.isSet(SinceOption) ? CountMode::DrawsSince : CountMode::TimesDrawn;
    request.main.mode = request.second.mode = mode;
    if (parser.isSet(BandOption) &&
        !bandArgument(parser.value(BandOption), BandOption, request.main, context))
        return 2;
    if (parser.isSet(SecondBandOption)) {
        if (!picksSecondPool(game.rules()))
            return context.fail(Failure::because(
                QStringLiteral("The game has no second pool of its own to pick from.")));
        if (!bandArgument(parser.value(SecondBandOption), SecondBandOption, request.second,
                          context))
            return 2;
    }
    const Result<std::vector<GameSet>> sets = pickFilteredGameSets(game, request, *filters, random);
    if (!sets)
        return context.fail(sets.failure());
    for (const GameSet& set : sets.value())
        context.out << gameSetText(set) << '\n';
    return 0;
}

int run(const QCommandLineParser& parser, CommandContext& context)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usage(context, QStringLiteral("pick takes at most one FILE.LTO"));
    const bool gamePath = parser.isSet(GameOption) || parser.isSet(SecondBandOption) ||
                          parser.isSet(FilterOption) ||
                          (!files.isEmpty() && isGameInput(files.first()));
    const bool band = parser.isSet(BandOption);
    if (!gamePath && !band && (parser.isSet(SinceOption) || parser.isSet(FewerOption)))
        return usage(context, QStringLiteral("--since and --fewer go with --band"));
    if (!gamePath && band && parser.isSet(SelectAllOption))
        return usage(context, QStringLiteral("--select-all always deals the full range"));

    std::optional<RandomEngine> random;
    if (parser.isSet(SeedOption)) {
        bool ok = false;
        const quint64 seed = parser.value(SeedOption).toULongLong(&ok);
        if (!ok)
            return usage(context, QStringLiteral("--seed wants a whole number"));
        random.emplace(seed);
    } else {
        random.emplace();
    }
    if (gamePath)
        return runGame(parser, context, files, *random);

    // Without a file, the lottery of the settings, as the window opens.
    AppState state;
    state.settings = context.settings;
    state.resetLotteryShape();
    if (!files.isEmpty()) {
        std::optional<Game> loaded = loadGameInput(context, files.first());
        if (!loaded)
            return 1;
        state.game = std::move(*loaded);
    }
    const Game& game = state.game;
    const Era& era = game.rules().currentEra();

    // The boxes as the window opens them, then as the options fill them in.
    PickBoxes boxes{era.mainCount, era.mainTop, context.settings.entryForms, 1,
                    (era.mainTop + 1) / 2};
    const BoxLimits limits{era.mainTop, context.settings.defaultPicks, era.mainCount + 2,
                           context.settings.entryForms, MaxTopNumber};
    int status = 0;
    if (parser.isSet(LotteryOption)) {
        static const QRegularExpression shape(QStringLiteral("^(\\d+)/(\\d+)$"));
        const QRegularExpressionMatch m = shape.match(parser.value(LotteryOption));
        if (!m.hasMatch())
            return usage(context, QStringLiteral("--lottery wants PICKS/TOP, such as 6/49"));
        const std::optional<int> picks =
            boxValue(context, PickBox::Picks, m.captured(1), {}, limits, status);
        if (!picks)
            return status;
        const std::optional<int> top =
            boxValue(context, PickBox::Highest, m.captured(2), {}, limits, status);
        if (!top)
            return status;
        boxes.picks = *picks;
        boxes.highest = *top;
    }
    if (parser.isSet(SetsOption)) {
        const std::optional<int> sets =
            boxValue(context, PickBox::EntryForms, parser.value(SetsOption), {}, limits, status);
        if (!sets)
            return status;
        boxes.entryForms = *sets;
    }

    PickMode mode = PickMode::FullRange;
    if (band) {
        static const QRegularExpression shape(QStringLiteral("^(\\d+)-(\\d+)$"));
        const QRegularExpressionMatch m = shape.match(parser.value(BandOption));
        if (!m.hasMatch())
            return usage(context, QStringLiteral("--band wants LEFT-RIGHT, such as 1-25"));
        if (game.isEmpty())
            return context.fail(Message::NoRecordsToWorkWith);
        const std::optional<int> left =
            boxValue(context, PickBox::Left, m.captured(1), {}, limits, status);
        if (!left)
            return status;
        const std::optional<int> right = boxValue(context, PickBox::Right, m.captured(2),
                                                  QString::number(*left), limits, status);
        if (!right)
            return status;
        boxes.left = *left;
        boxes.right = *right;
        mode = PickMode::SortedPositions;
    }

    PickOutcome out;
    if (parser.isSet(SelectAllOption)) {
        out = selectAllSets(boxes, game.rules(), *random);
    } else {
        const CountMode countMode =
            parser.isSet(SinceOption) ? CountMode::DrawsSince : CountMode::TimesDrawn;
        out = calculateSets(boxes, mode, parser.isSet(FewerOption),
                            {game, countMode, analysisPeriod(state), context.settings.entryForms},
                            *random);
    }
    for (const Failure& f : out.messages)
        status = context.fail(f);
    if (out.end != PickEnd::Drawn)
        return status == 0 ? 1 : status;

    for (int r = 1; r <= out.result.entryForms; ++r) {
        QStringList numbers;
        for (int c = 1; c <= out.result.picks; ++c)
            if (const int n = out.result.sets[std::size_t(r)][std::size_t(c)])
                numbers << QString::number(n);
        if (!numbers.isEmpty())
            context.out << numbers.join(QLatin1Char(' ')) << '\n';
    }
    return status;
}

} // namespace

const Subcommand pickCommand{
    "pick",
    "pick (FILE.LTO | --lottery PICKS/TOP) [--sets N] [--band LEFT-RIGHT [--since] [--fewer]] "
    "[--select-all] [--seed N]   sets to play, at random or from a band of the statistics\n"
    "  also (FILE.drawwise | --game GAME) [--second-band LEFT-RIGHT]: a set reads "
    "\"5 17 22 41 60 + 9\"\n"
    "  and [--filter NAME=VALUE ...]: every set meets every filter, picked uniformly among the "
    "sets they keep",
    addOptions,
    run,
};
