#include "cli/subcommand.h"

#include "cli/gamesubcommand.h"

#include "cli/historyreport.h"

#include "core/database/csvlayout.h"
#include "core/database/ltofile.h"
#include "core/game/gamefile.h"
#include "core/game/ltoconvert.h"
#include "core/history/historyappend.h"
#include "core/history/historyimport.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace {

const QString DelimiterOption = QStringLiteral("delimiter");
const QString DateColumnOption = QStringLiteral("date-column");
const QString DateFormatOption = QStringLiteral("date-format");
const QString NumbersOption = QStringLiteral("numbers");
const QString TopOption = QStringLiteral("top");
const QString TitleOption = QStringLiteral("title");
const QString SecondOption = QStringLiteral("second");
const QString SecondRangeOption = QStringLiteral("second-range");
const QString SecondNameOption = QStringLiteral("second-name");
const QString BonusOption = QStringLiteral("bonus");

const QString SplitOption = QStringLiteral("split");
const QString SecondKindOption = QStringLiteral("second-kind");
const QString ErasOption = QStringLiteral("eras");

void addOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("history"),
                                 QStringLiteral("The draw history: CSV or JSON."),
                                 QStringLiteral("HISTORY"));
    parser.addPositionalArgument(
        QStringLiteral("out"),
        QStringLiteral("The database to write: a .drawwise game file, else a .LTO database."),
        QStringLiteral("OUT"));
    parser.addOptions({
        {DelimiterOption, QStringLiteral("Field delimiter: a character or 'tab'."),
         QStringLiteral("C")},
        {DateColumnOption, QStringLiteral("Column of the draw date, from 1."), QStringLiteral("N")},
        {DateFormatOption, QStringLiteral("QDate format of the dates, such as dd.MM.yyyy."),
         QStringLiteral("F")},
        {NumbersOption, QStringLiteral("Columns of the drawn numbers in the order drawn, from 1."),
         QStringLiteral("A-B")},
        {TopOption,
         QStringLiteral("Highest main number of the last era (default: the highest found)."),
         QStringLiteral("T")},
        {TitleOption, QStringLiteral("Title of the database (default: the file's name)."),
         QStringLiteral("TEXT")},
        {SecondOption,
         QStringLiteral("Columns of a second pool from a drum of its own (Powerball, stars), from "
                        "1, or 'none' to leave the second pool out. A column that also holds the "
                        "main numbers gives its last number; name it twice for its last two."),
         QStringLiteral("COLUMNS")},
        {SecondRangeOption,
         QStringLiteral("Range of the second pool in the last era (default: 0 or 1 to the "
                        "highest found)."),
         QStringLiteral("A-B")},
        {SecondNameOption,
         QStringLiteral("Name of the second pool (default: its column's heading)."),
         QStringLiteral("NAME")},
        {BonusOption,
         QStringLiteral("Columns of bonus numbers drawn from the main drum after the main "
                        "numbers, from 1."),
         QStringLiteral("COLUMNS")},
        {SecondKindOption,
         QStringLiteral("Kind of the second pool found: 'drum' (a drum of its own) or 'bonus' "
                        "(drawn from the main drum)."),
         QStringLiteral("KIND")},
        {SplitOption,
         QStringLiteral("How the main field divides: 5+1 reads six numbers as five main and one "
                        "of the second pool; 6 keeps them all main."),
         QStringLiteral("M+S")},
        {ErasOption,
         QStringLiteral("Eras of the rules: 'auto' (from the data, the default), 'none' (one set "
                        "of rules), or the dates eras start, yyyy-mm-dd,..."),
         QStringLiteral("auto|none|DATES")},
    });
}

Failure usage(const QString& text)
{
    return Failure::because(text);
}

// The choices given on the command line; a usage error names the option.
Status readChoices(const QCommandLineParser& parser, HistoryChoices& choices, int maxTop)
{
    if (parser.isSet(DelimiterOption)) {
        const QString d = parser.value(DelimiterOption);
        if (d.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0 || d == QLatin1String("\\t"))
            choices.delimiter = QLatin1Char('\t');
        else if (d.size() == 1 && d[0] != QLatin1Char('"') && d[0] != QLatin1Char('\n'))
            choices.delimiter = d[0];
        else
            return usage(QStringLiteral("--delimiter takes one character or 'tab'"));
    }
    if (parser.isSet(DateColumnOption)) {
        bool ok = false;
        const int column = parser.value(DateColumnOption).toInt(&ok);
        if (!ok || column < 1)
            return usage(QStringLiteral("--date-column takes a column number from 1"));
        choices.dateColumn = column - 1;
    }
    if (parser.isSet(DateFormatOption)) {
        if (parser.value(DateFormatOption).trimmed().isEmpty())
            return usage(QStringLiteral("--date-format takes a date format such as dd.MM.yyyy"));
        choices.dateFormat = parser.value(DateFormatOption);
    }
    if (parser.isSet(NumbersOption)) {
        const QList<int> columns = parseColumnList(parser.value(NumbersOption));
        if (columns.isEmpty())
            return usage(QStringLiteral("--numbers takes columns from 1 such as 3-8 or 2,4,6"));
        choices.mainColumns = columns;
    }
    if (parser.isSet(TopOption)) {
        bool ok = false;
        const int top = parser.value(TopOption).toInt(&ok);
        if (!ok || top < 1 || top > maxTop)
            return usage(QStringLiteral("--top takes the highest number, 1 to %1").arg(maxTop));
        choices.mainTop = top;
    }
    return std::nullopt;
}

// The second pool's options; a usage error names the option.
Status readSecondPool(const QCommandLineParser& parser, HistoryChoices& choices)
{
    if (parser.isSet(SecondOption) && parser.isSet(BonusOption))
        return usage(
            QStringLiteral("--second and --bonus both name the second pool: give one of them"));
    const bool none =
        parser.isSet(SecondOption) &&
        parser.value(SecondOption).trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) ==
            0;
    if (none) {
        if (parser.isSet(SecondRangeOption) || parser.isSet(SecondNameOption) ||
            parser.isSet(SecondKindOption))
            return usage(QStringLiteral("--second none leaves the second pool out: "
                                        "--second-range, --second-name and --second-kind "
                                        "go with one"));
        choices.secondKind = SecondPool::None;
    } else if (parser.isSet(SecondOption) || parser.isSet(BonusOption)) {
        const bool bonus = parser.isSet(BonusOption);
        const QString option = bonus ? BonusOption : SecondOption;
        const QList<int> columns = parseColumnList(parser.value(option));
        if (columns.isEmpty())
            return usage(QStringLiteral("--%1 takes columns from 1 such as 7 or 7-8").arg(option));
        if (parser.isSet(SecondKindOption))
            return usage(QStringLiteral("--%1 names the kind already: --second-kind goes "
                                        "without it")
                             .arg(option));
        choices.secondColumns = columns;
        choices.secondKind = bonus ? SecondPool::SameDrumBonus : SecondPool::SeparateDrum;
    }
    if (parser.isSet(SecondKindOption)) {
        const QString kind = parser.value(SecondKindOption).trimmed().toLower();
        if (kind == QLatin1String("drum"))
            choices.secondKind = SecondPool::SeparateDrum;
        else if (kind == QLatin1String("bonus"))
            choices.secondKind = SecondPool::SameDrumBonus;
        else
            return usage(QStringLiteral("--second-kind takes drum or bonus"));
    }
    if (parser.isSet(SecondRangeOption)) {
        if (choices.secondKind == SecondPool::SameDrumBonus)
            return usage(QStringLiteral("a bonus is drawn from the main numbers: "
                                        "--second-range goes with --second"));
        static const QRegularExpression range(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
        const QRegularExpressionMatch m = range.match(parser.value(SecondRangeOption).trimmed());
        const int low = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int high = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (!m.hasMatch() || low >= high)
            return usage(QStringLiteral("--second-range takes A-B with 0 <= A < B <= %1, such as "
                                        "1-26 or 0-9")
                             .arg(MaxSecondTop));
        choices.secondRange = NumberRange{low, high};
    }
    if (parser.isSet(SecondNameOption))
        choices.secondName = parser.value(SecondNameOption).trimmed();
    return std::nullopt;
}

// --split and --eras; a usage error names the option.
Status readShape(const QCommandLineParser& parser, HistoryChoices& choices)
{
    if (parser.isSet(SplitOption)) {
        static const QRegularExpression split(QStringLiteral("^(\\d{1,2})(?:\\+(\\d{1,2}))?$"));
        const QRegularExpressionMatch m = split.match(parser.value(SplitOption).trimmed());
        const int main = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int second = m.hasMatch() && m.hasCaptured(2) ? m.captured(2).toInt() : 0;
        if (!m.hasMatch() || main < 1 || main > MaxMainCount || second > MaxSecondCount)
            return usage(QStringLiteral("--split takes M+S, such as 5+1 (1 to %1 main numbers, "
                                        "0 to %2 of the second pool)")
                             .arg(MaxMainCount)
                             .arg(MaxSecondCount));
        if (second > 0 && choices.secondKind == SecondPool::None)
            return usage(QStringLiteral("--split %1+%2 reads a second pool that --second none "
                                        "leaves out")
                             .arg(main)
                             .arg(second));
        choices.split = PackedSplit{main, second};
    }
    if (parser.isSet(ErasOption)) {
        const QString eras = parser.value(ErasOption).trimmed();
        if (eras == QLatin1String("none")) {
            choices.eraStarts = QList<QDate>();
        } else if (eras != QLatin1String("auto")) {
            choices.eraStarts = eraStartsFromText(eras);
            if (!choices.eraStarts)
                return usage(QStringLiteral("--eras takes auto, none or dates as "
                                            "yyyy-mm-dd,..."));
        }
    }
    return std::nullopt;
}

int run(const QCommandLineParser& parser, CommandContext& context)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        context.err << parser.helpText();
        return 2;
    }
    const bool toGame = isGameFileName(files[1]);
    HistoryChoices choices;
    Status bad = readChoices(parser, choices, toGame ? MaxMainTop : MaxTopNumber);
    if (!bad)
        bad = readSecondPool(parser, choices);
    if (!bad)
        bad = readShape(parser, choices);
    if (bad) {
        context.err << bad->reason << '\n';
        return 2;
    }
    const Result<QByteArray> bytes = readHistoryBytes(files[0]);
    if (!bytes)
        return context.fail(bytes.failure());
    choices.title = parser.isSet(TitleOption) ? parser.value(TitleOption)
                                              : QFileInfo(files[0]).completeBaseName();
    const HistoryImport history = importHistory(bytes.value(), choices);
    printHistoryReport(context.err, history);
    printHistoryIssues(context.err, history);
    HistoryImport counted = history;
    int status = history.refused.isEmpty() ? 0 : 1;
    if (!history.failure.isEmpty()) {
        context.err << history.failure << '\n';
        status = 1;
    } else if (!history.ok()) {
        status = 1;
    } else if (!toGame) {
        // A game the .LTO cannot hold whole is refused before anything is
        // written, never cut down to what fits.
        const MisfitWays options{
            QStringLiteral("import into a .drawwise game file to keep it whole"),
            QStringLiteral("leave the second pool out with --second none"),
            QStringLiteral("read one set of rules with --eras none")};
        if (const QString misfit = databaseMisfit(history.game, options); !misfit.isEmpty()) {
            context.err << misfit << '\n';
            status = 1;
            counted.game = Game();
        }
    }
    if (counted.ok() && !saveGameOutput(context, counted.game, files[1])) {
        status = 1;
        counted.game = Game();
    }
    context.err << counted.summary() << '\n';
    return status;
}

} // namespace

extern const Subcommand importCommand{
    "import",
    "import HISTORY OUT [--delimiter C] [--date-column N] [--date-format F] [--numbers A-B] "
    "[--top T] [--title TEXT] [--second COLUMNS|none] [--second-range A-B] [--second-name NAME] "
    "[--bonus COLUMNS] [--second-kind drum|bonus] [--split M+S] [--eras auto|none|DATES]\n"
    "                                         a draw history from CSV or JSON into a new "
    "database, its layout, pools and eras found from the data; OUT is a .drawwise game file "
    "(ranges to 99, a second pool, eras, any number of draws) or a .LTO database, which refuses "
    "a game it cannot hold whole",
    addOptions, run};
