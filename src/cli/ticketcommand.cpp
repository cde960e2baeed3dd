#include "cli/gamesubcommand.h"
#include "cli/subcommand.h"
#include "cli/tiersubcommand.h"

#include "core/common/numberlist.h"
#include "core/game/gamefile.h"
#include "core/picking/wheeltext.h"
#include "core/tickets/prizelayouts.h"
#include "core/tickets/replay.h"
#include "core/tickets/ticketcheck.h"
#include "core/tickets/ticketedit.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QString AddOption = QStringLiteral("add");
const QString FromOption = QStringLiteral("from");
const QString DrawsOption = QStringLiteral("draws");
const QString ToOption = QStringLiteral("to");
const QString CostOption = QStringLiteral("cost");
const QString NoteOption = QStringLiteral("note");
const QString RemoveOption = QStringLiteral("remove");
const QString ListOption = QStringLiteral("list");
const QString SecondOption = QStringLiteral("second");
const QString WheelOption = QStringLiteral("wheel");
const QString TicketOption = QStringLiteral("ticket");
const QString SetOption = QStringLiteral("set");
const QString ClearOption = QStringLiteral("clear");
const QString LayoutsOption = QStringLiteral("layouts");

int usage(CommandContext& context, const QString& text)
{
    context.err << text << '\n';
    return 2;
}

// A game file to change: a .LTO database cannot hold tickets or tiers.
bool isChangeableGame(CommandContext& context, const QString& path)
{
    if (isGameFileName(path))
        return true;
    context.err << "Tickets and prize tiers are kept in a .drawwise game file: convert " << path
                << " to one first.\n";
    return false;
}

std::optional<int> wholeNumber(const QString& text, int low, int high)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text.trimmed()).hasMatch())
        return std::nullopt;
    const int n = text.trimmed().toInt();
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

// --- tickets ------------------------------------------------------------------

void addTicketOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The game file."),
                                 QStringLiteral("FILE"));
    parser.addOptions({
        {AddOption,
         QStringLiteral("Add a ticket of these sets, separated by ';', each its main numbers and, "
                        "for a drum of its own, '+' and its numbers."),
         QStringLiteral("SETS")},
        {FromOption, QStringLiteral("The first draw date the ticket plays, yyyy-mm-dd."),
         QStringLiteral("DATE")},
        {DrawsOption, QStringLiteral("How many draws it plays."), QStringLiteral("N")},
        {ToOption, QStringLiteral("The last date it plays, yyyy-mm-dd."), QStringLiteral("DATE")},
        {CostOption, QStringLiteral("Its cost per set per draw, such as 2 or 0.50."),
         QStringLiteral("C")},
        {NoteOption, QStringLiteral("A note."), QStringLiteral("TEXT")},
        {RemoveOption, QStringLiteral("Remove ticket N."), QStringLiteral("N")},
        {ListOption, QStringLiteral("List the tickets: number, state, draws played, spent, won, "
                                    "sets, note.")},
    });
    addTierOptions(parser);
}

int addTicketTo(const QCommandLineParser& parser, CommandContext& context, Game& game,
                const QString& path)
{
    if (!parser.isSet(FromOption) || parser.isSet(DrawsOption) == parser.isSet(ToOption) ||
        !parser.isSet(CostOption))
        return usage(context, QStringLiteral("--add takes --from DATE, one of --draws N and --to "
                                             "DATE, and --cost C"));
    const Result<std::vector<TicketSet>> sets = parseTicketSets(parser.value(AddOption));
    if (!sets)
        return usage(context, sets.failure().reason);
    Ticket ticket;
    ticket.id = 0;
    ticket.sets = sets.value();
    ticket.from = isoDateArgument(parser.value(FromOption));
    if (!ticket.from.isValid())
        return usage(context, QStringLiteral("--from takes a date as yyyy-mm-dd"));
    if (parser.isSet(DrawsOption)) {
        const std::optional<int> draws = wholeNumber(parser.value(DrawsOption), 1, MaxTicketDraws);
        if (!draws)
            return usage(context,
                         QStringLiteral("--draws takes a number from 1 to %1").arg(MaxTicketDraws));
        ticket.draws = *draws;
    } else {
        ticket.draws = 0;
        ticket.to = isoDateArgument(parser.value(ToOption));
        if (!ticket.to.isValid())
            return usage(context, QStringLiteral("--to takes a date as yyyy-mm-dd"));
    }
    const std::optional<qint64> cost = parseMoney(parser.value(CostOption));
    if (!cost || *cost < 0)
        return usage(context, QStringLiteral("--cost takes an amount such as 2 or 0.50"));
    ticket.costCents = *cost;
    ticket.note = parser.value(NoteOption);
    const Result<int> id = addTicket(game, std::move(ticket));
    if (!id)
        return context.fail(id.failure());
    if (const Status failed = saveGameFile(game, path))
        return context.fail(*failed);
    context.out << id.value() << '\n';
    return 0;
}

int runTickets(const QCommandLineParser& parser, CommandContext& context)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        context.err << parser.helpText();
        return 2;
    }
    const QString& path = files.first();
    const bool changes = parser.isSet(AddOption) || parser.isSet(RemoveOption);
    if (parser.isSet(AddOption) && parser.isSet(RemoveOption))
        return usage(context, QStringLiteral("give --add or --remove, not both"));
    if (!changes &&
        (parser.isSet(FromOption) || parser.isSet(DrawsOption) || parser.isSet(ToOption) ||
         parser.isSet(CostOption) || parser.isSet(NoteOption)))
        return usage(context,
                     QStringLiteral("--from, --draws, --to, --cost and --note go with --add"));
    if (changes && !isChangeableGame(context, path))
        return 1;
    std::optional<Game> game = loadGameInput(context, path);
    if (!game)
        return 1;
    if (parser.isSet(AddOption))
        return addTicketTo(parser, context, *game, path);
    if (parser.isSet(RemoveOption)) {
        const std::optional<int> id = wholeNumber(parser.value(RemoveOption), 1, MaxTickets);
        if (!id)
            return usage(context, QStringLiteral("--remove takes a ticket's number"));
        if (const Status fault = removeTicket(*game, *id))
            return context.fail(*fault);
        if (const Status failed = saveGameFile(*game, path))
            return context.fail(*failed);
        return 0;
    }
    int status = 0;
    const std::optional<PrizeTable> tiers =
        tierArgument(parser, context, game->prizeTable(), status);
    if (!tiers)
        return status;
    const TicketReport report = checkTickets(*game, *tiers);
    QTextStream& out = context.out;
    if (parser.isSet(ListOption)) {
        const std::vector<Ticket>& tickets = game->ticketBook().tickets;
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const Ticket& ticket = tickets[t];
            const TicketTally& tally = report.tickets[t];
            const QString plays = ticket.playsToDate()
                                      ? QStringLiteral("to ") + ticket.to.toString(Qt::ISODate)
                                      : QString::number(ticket.draws);
            QString note = ticket.note;
            note.replace(QRegularExpression(QStringLiteral("[\\t\\r\\n]+")), QStringLiteral(" "));
            out << ticket.id << '\t' << ticketStateText(tally.state) << '\t'
                << ticket.from.toString(Qt::ISODate) << '\t' << tally.drawsPlayed << '/' << plays
                << '\t' << plainMoneyText(tally.spentCents) << '\t'
                << plainMoneyText(tally.wonCents) << '\t' << ticketSetsText(ticket.sets) << '\t'
                << note << '\n';
        }
        return 0;
    }
    for (const TicketWin& win : report.wins)
        out << win.ticket << '\t' << win.set << '\t' << win.date.toString(Qt::ISODate) << '\t'
            << matchesKey(win.matches.main, win.matches.second) << '\t' << win.tierName << '\t'
            << plainMoneyText(win.prizeCents.value_or(0)) << '\n';
    out << "spent: " << plainMoneyText(report.spentCents) << '\n';
    out << "won: " << plainMoneyText(report.wonCents) << '\n';
    if (!tiers->isEmpty() && report.unknownPrizes > 0)
        context.err << report.unknownPrizes
                    << (report.unknownPrizes == 1 ? " win has" : " wins have")
                    << " no amount set; counted as 0\n";
    return 0;
}

// --- replay -------------------------------------------------------------------

void addReplayOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The game file."),
                                 QStringLiteral("FILE"));
    parser.addPositionalArgument(QStringLiteral("numbers"),
                                 QStringLiteral("The set's main numbers."), QStringLiteral("N..."));
    parser.addOptions({
        {SecondOption, QStringLiteral("The set's numbers of a drum of its own, comma-separated."),
         QStringLiteral("S,S...")},
        {FromOption,
         QStringLiteral("Replay from this date on, yyyy-mm-dd (default: the first "
                        "draw)."),
         QStringLiteral("DATE")},
        {ToOption, QStringLiteral("Replay up to this date, yyyy-mm-dd (default: the last draw)."),
         QStringLiteral("DATE")},
        {WheelOption, QStringLiteral("Replay every set of a wheel file (with --second for each)."),
         QStringLiteral("FILE")},
        {TicketOption, QStringLiteral("Replay the sets of ticket N of the game file."),
         QStringLiteral("N")},
    });
    addTierOptions(parser);
}

int runReplay(const QCommandLineParser& parser, CommandContext& context)
{
    QStringList words = parser.positionalArguments();
    if (words.isEmpty()) {
        context.err << parser.helpText();
        return 2;
    }
    const QString path = words.takeFirst();
    const int sources = (words.isEmpty() ? 0 : 1) + (parser.isSet(WheelOption) ? 1 : 0) +
                        (parser.isSet(TicketOption) ? 1 : 0);
    if (sources != 1)
        return usage(context, QStringLiteral("replay takes the set's numbers, --wheel FILE or "
                                             "--ticket N"));
    if (parser.isSet(TicketOption) && parser.isSet(SecondOption))
        return usage(context, QStringLiteral("a ticket has its own second-pool numbers"));
    Period period;
    for (const QString& option : {FromOption, ToOption}) {
        if (!parser.isSet(option))
            continue;
        const QDate date = isoDateArgument(parser.value(option));
        if (!date.isValid())
            return usage(context, QStringLiteral("--%1 takes a date as yyyy-mm-dd").arg(option));
        (option == FromOption ? period.from : period.to) = date;
    }
    QList<int> second;
    if (parser.isSet(SecondOption)) {
        const Result<std::vector<int>> numbers =
            parseNumberList(parser.value(SecondOption), 0, MaxGameNumber);
        if (!numbers)
            return usage(context, QStringLiteral("--second takes whole numbers such as 5 or 3,9"));
        second = QList<int>(numbers->begin(), numbers->end());
    }
    const std::optional<Game> game = loadGameInput(context, path);
    if (!game)
        return 1;
    int status = 0;
    const std::optional<PrizeTable> tiers =
        tierArgument(parser, context, game->prizeTable(), status);
    if (!tiers)
        return status;
    std::vector<TicketSet> sets;
    qint64 cost = 0;
    if (parser.isSet(TicketOption)) {
        const std::optional<int> id = wholeNumber(parser.value(TicketOption), 1, MaxTickets);
        const Ticket* ticket = id ? game->ticketBook().find(*id) : nullptr;
        if (!ticket)
            return usage(context, QStringLiteral("--ticket takes the number of a ticket of the "
                                                 "game file"));
        sets = ticket->sets;
        cost = ticket->costCents;
    } else if (parser.isSet(WheelOption)) {
        const Result<NumberSets> wheel = readWheelFile(parser.value(WheelOption));
        if (!wheel)
            return context.fail(wheel.failure());
        sets = ticketSetsOf(wheel.value(), second);
    } else {
        const Result<std::vector<TicketSet>> typed = parseTicketSets(words.join(u' '));
        if (!typed || typed->size() != 1 || !typed->front().second.isEmpty())
            return usage(context, QStringLiteral("replay takes one set of main numbers, such as "
                                                 "3 9 17 22 40, and --second for the others"));
        sets = typed.value();
        std::sort(second.begin(), second.end());
        sets.front().second = second;
    }
    const Result<Replay> replay = replaySets(*game, sets, cost, *tiers, period);
    if (!replay)
        return context.fail(replay.failure());
    for (const ReplayTier& tier : replay->tiers)
        if (tier.hits > 0)
            context.out << matchesKey(tier.main, tier.second) << '\t' << tier.hits << '\n';
    context.out << "draws: " << replay->draws << '\n';
    return 0;
}

// --- tiers --------------------------------------------------------------------

void addTiersOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The game file."),
                                 QStringLiteral("[FILE]"));
    parser.addOptions({
        {SetOption, QStringLiteral("Give the game these tiers (CSV: main,second,name,prize)."),
         QStringLiteral("CSV")},
        {QStringLiteral("layout"),
         QStringLiteral("Give the game a standard layout (without FILE: "
                        "print it)."),
         QStringLiteral("NAME")},
        {ClearOption, QStringLiteral("Take the game's tiers away.")},
        {LayoutsOption, QStringLiteral("List the standard layouts: name, game, title.")},
    });
}

int runTiers(const QCommandLineParser& parser, CommandContext& context)
{
    const QStringList files = parser.positionalArguments();
    const QString layoutOption = QStringLiteral("layout");
    if (parser.isSet(LayoutsOption)) {
        for (const PrizeLayout& layout : prizeLayouts())
            context.out << layout.id << '\t' << layout.shape << '\t' << layout.name << '\n';
        return 0;
    }
    const int changes = (parser.isSet(SetOption) ? 1 : 0) + (parser.isSet(layoutOption) ? 1 : 0) +
                        (parser.isSet(ClearOption) ? 1 : 0);
    if (files.isEmpty() && parser.isSet(layoutOption) && changes == 1) {
        const PrizeLayout* layout = findPrizeLayout(parser.value(layoutOption));
        if (!layout)
            return usage(context, QStringLiteral("no standard layout is named %1; see --layouts")
                                      .arg(parser.value(layoutOption)));
        context.out << prizeTiersCsv(layout->table);
        return 0;
    }
    if (files.size() != 1 || changes > 1) {
        context.err << parser.helpText();
        return 2;
    }
    const QString& path = files.first();
    if (changes > 0 && !isChangeableGame(context, path))
        return 1;
    std::optional<Game> game = loadGameInput(context, path);
    if (!game)
        return 1;
    if (changes > 0) {
        PrizeTable table;
        if (parser.isSet(SetOption)) {
            const Result<PrizeTable> read = readPrizeTiersFile(parser.value(SetOption));
            if (!read)
                return context.fail(read.failure());
            table = read.value();
        } else if (parser.isSet(layoutOption)) {
            const PrizeLayout* layout = findPrizeLayout(parser.value(layoutOption));
            if (!layout)
                return usage(context, QStringLiteral("no standard layout is named %1; see "
                                                     "--layouts")
                                          .arg(parser.value(layoutOption)));
            table = layout->table;
        }
        if (const Status fault = setGamePrizes(*game, table))
            return context.fail(*fault);
        if (const Status failed = saveGameFile(*game, path))
            return context.fail(*failed);
    }
    if (!game->prizeTable().isEmpty())
        context.out << prizeTiersCsv(game->prizeTable());
    return 0;
}

} // namespace

extern const Subcommand ticketsCommand{
    "tickets",
    "tickets FILE [--add SETS --from DATE (--draws N | --to DATE) --cost C [--note TEXT]] "
    "[--remove N] [--list] [--tiers CSV | --layout NAME]\n"
    "                                         the game file's tickets: every win as ticket, set, "
    "date, main+second, tier, prize, then spent and won; --add prints the new ticket's number",
    addTicketOptions, runTickets};

extern const Subcommand replayCommand{
    "replay",
    "replay FILE (N... [--second S,S...] | --wheel FILE | --ticket N) [--from DATE] [--to DATE] "
    "[--tiers CSV | --layout NAME]\n"
    "                                         what-if: the tiers a set would have hit over the "
    "history, main+second and count, then the draws replayed",
    addReplayOptions, runReplay};

extern const Subcommand tiersCommand{
    "tiers",
    "tiers FILE [--set CSV | --layout NAME | --clear] | tiers --layouts | tiers --layout NAME\n"
    "                                         a game file's prize tiers as CSV, set from a file "
    "or a standard layout",
    addTiersOptions, runTiers};
