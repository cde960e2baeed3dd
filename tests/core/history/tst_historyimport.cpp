#include "core/history/historyimport.h"

#include <QTest>

#include "historyfixtures.h"
#include "testlocale.h"

Q_DECLARE_METATYPE(HistoryChoices)
Q_DECLARE_METATYPE(Game)

namespace {

using Writer = QByteArray (*)(const std::vector<HistoryDraw>&);

// ---- Published layouts, written from the draws

// UK Lotto's download: balls in columns, the bonus, ball set, machine,
// raffle codes in one quoted field; newest first, CRLF, no final line end.
QByteArray ukColumns(const std::vector<HistoryDraw>& draws)
{
    QStringList lines{u"DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,"
                      "Machine,Raffles,DrawNumber"_qs};
    for (int i = int(draws.size()) - 1; i >= 0; --i) {
        const HistoryDraw& d = draws[std::size_t(i)];
        lines << QStringLiteral("%1,%2,%3,%4,%5,\"AB%6,CD%6,EF%6\",%7")
                     .arg(d.date.toString(u"dd-MMM-yyyy"), joined(d.main, u","_qs))
                     .arg(d.second.front())
                     .arg(i % 8 + 1)
                     .arg(i % 2 ? u"Arthur"_qs : u"Merlin"_qs)
                     .arg(i)
                     .arg(1000 + i);
    }
    return lines.join(u"\r\n").toUtf8();
}

// Mega Millions' open data: the main numbers zero padded in one field, the
// Mega Ball beside them, the newest multipliers empty; a block of recent
// rows first, then the rest oldest first.
QByteArray megaPacked(const std::vector<HistoryDraw>& draws)
{
    QStringList rows;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const HistoryDraw& d = draws[i];
        rows << QStringLiteral("%1,%2,%3,%4")
                    .arg(d.date.toString(u"MM/dd/yyyy"), joined(d.main, u" "_qs, true),
                         padded(d.second.front()),
                         i + 10 >= draws.size() ? QString() : padded(int(i % 4) + 2));
    }
    const QStringList block = rows.mid(rows.size() - 40, 20);
    rows.remove(rows.size() - 40, 20);
    return (QStringList{u"Draw Date,Winning Numbers,Mega Ball,Multiplier"_qs} + block + rows)
               .join(u"\n")
               .toUtf8() +
           '\n';
}

// Powerball's: six numbers in one field, the last the Powerball.
QByteArray powerballShared(const std::vector<HistoryDraw>& draws)
{
    QStringList lines{u"Draw Date,Winning Numbers,Multiplier"_qs};
    for (const HistoryDraw& d : draws)
        lines << QStringLiteral("%1,%2 %3,%4")
                     .arg(d.date.toString(u"MM/dd/yyyy"), joined(d.main, u" "_qs, true),
                          padded(d.second.front()))
                     .arg(d.date.day() % 3 + 2);
    return lines.join(u"\n").toUtf8() + '\n';
}

// A scraped UK history: ISO dates, the balls as a bracketed list.
QByteArray ukBracketed(const std::vector<HistoryDraw>& draws)
{
    QStringList lines{u"draw_date,main_balls,bonus_ball"_qs};
    for (int i = int(draws.size()) - 1; i >= 0; --i) {
        const HistoryDraw& d = draws[std::size_t(i)];
        lines << QStringLiteral("%1,\"[%2]\",%3")
                     .arg(d.date.toString(Qt::ISODate), joined(d.main, u", "_qs))
                     .arg(d.second.front());
    }
    return lines.join(u"\n").toUtf8() + '\n';
}

// The German archive's JSON on one line: the Superzahl key only where drawn.
QByteArray germanJson(const std::vector<HistoryDraw>& draws)
{
    QStringList entries;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const HistoryDraw& d = draws[i];
        QString e = QStringLiteral("{\"id\":%1,\"date\":\"%2\",\"Lottozahl\":[%3]")
                        .arg(i + 1)
                        .arg(d.date.toString(u"dd.MM.yyyy"), joined(d.main, u","_qs));
        if (!d.second.isEmpty())
            e += QStringLiteral(",\"Superzahl\":%1").arg(d.second.front());
        entries << e + QLatin1Char('}');
    }
    return QStringLiteral("{\"data\":[%1]}").arg(entries.join(QLatin1Char(','))).toUtf8();
}

// The same idea with other keys: a list at the top, one draw a few lines,
// the pools inside an object, numbers as text and as a list, an amount.
QByteArray otherJson(const std::vector<HistoryDraw>& draws)
{
    QStringList entries;
    for (const HistoryDraw& d : draws)
        entries << QStringLiteral("  {\n    \"drawDate\": \"%1\",\n    \"result\": {\"numbers\": "
                                  "\"%2\", \"stars\": [%3]},\n    \"jackpot\": {\"amount\": "
                                  "\"\u20ac17,000,000\"}\n  }")
                       .arg(d.date.toString(Qt::ISODate), joined(d.main, u" "_qs, true),
                            joined(d.second, u", "_qs));
    return (u"[\n"_qs + entries.join(u",\n") + u"\n]\n"_qs).toUtf8();
}

// No headings, tabs, the bonus after the sorted main numbers.
QByteArray plainTabs(const std::vector<HistoryDraw>& draws)
{
    QStringList lines;
    for (const HistoryDraw& d : draws)
        lines << d.date.toString(Qt::ISODate) + QLatin1Char('\t') +
                     joined(d.main + d.second, u"\t"_qs);
    return lines.join(u"\n").toUtf8() + '\n';
}

// Rules of eras given as (date, shape), the first date invalid.
GameRules rulesOf(const char* firstShape, QList<std::pair<QDate, const char*>> later,
                  const char* name)
{
    GameRules rules = shapeRules(firstShape);
    for (const auto& [from, shape] : later) {
        const GameRules next = shapeRules(shape);
        Era era = next.eras.front();
        era.from = from;
        rules.eras.push_back(era);
        if (next.second != SecondPool::None)
            rules.second = next.second;
    }
    rules.title = u"T"_qs;
    rules.secondName = QString::fromUtf8(name);
    rules.setDrawDay(drawWeekday(Qt::Wednesday), true);
    rules.setDrawDay(drawWeekday(Qt::Saturday), true);
    return rules;
}

QStringList erasText(const GameRules& rules)
{
    QStringList out;
    for (const Era& era : rules.eras)
        out << (era.from.isValid() ? era.from.toString(Qt::ISODate) : u"first"_qs) +
                   QLatin1Char(' ') + eraShapeText(rules, era);
    return out;
}

QStringList leftOut(const HistoryImport& h)
{
    QStringList out;
    for (const HistoryColumn& c : h.columnsLeftOut())
        out << QStringLiteral("%1: %2").arg(c.index + 1).arg(leftOutText(c.leftOut));
    return out;
}

QStringList issues(const QList<HistoryIssue>& list)
{
    QStringList out;
    for (const HistoryIssue& i : list)
        out << i.lineText();
    return out;
}

// A Canada 6/49 file written line by line: the date cell as given.
QByteArray canadaLines(const QStringList& rows)
{
    return (u"Date,Num1,Num2,Num3,Num4,Num5,Num6,Bonus\r\n"_qs + rows.join(u"\r\n") + u"\r\n"_qs)
        .toUtf8();
}

QString canadaRow(const QString& date, const HistoryDraw& d)
{
    return QStringLiteral("\"%1\",%2,%3").arg(date, joined(d.main, u","_qs)).arg(d.second.front());
}

QString longDate(QDate d)
{
    return d.toString(u"MMMM d, yyyy");
}

} // namespace

class TestHistoryImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // One fixture a layout, no options: the game, its eras, its draws and
    // the columns left out come out as the draws were made.
    void layouts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Game>("expected");
        QTest::addColumn<QString>("split");
        QTest::addColumn<QStringList>("leftOut");

        const auto row = [](const char* name, const GameRules& rules, int count, quint64 seed,
                            QDate first, bool sorted, Writer write, const char* split,
                            QStringList leftOut) {
            const std::vector<HistoryDraw> draws = historyDraws(rules, count, seed, first, sorted);
            QTest::newRow(name) << write(draws) << historyGame(rules, draws)
                                << QString::fromLatin1(split) << leftOut;
        };
        row("columns, bonus by heading, CRLF, quoted commas",
            rulesOf("6/49+bonus1", {}, "Bonus Ball"), 60, 1, QDate(2014, 6, 7), false, ukColumns,
            "6+0",
            {u"9: the ball set"_qs, u"10: the draw machine"_qs, u"11: raffle codes"_qs,
             u"12: a draw number"_qs});
        // Both pools change on one day: the main range rises, the Mega Ball's falls.
        row("packed zero padded, blocks out of order, empty trailing fields",
            rulesOf("5/56+1/46", {{QDate(2013, 10, 19), "5/75+1/15"}}, "Mega Ball"), 600, 2,
            QDate(2011, 1, 1), true, megaPacked, "5+0", {u"4: a multiplier"_qs});
        row("second pool in the main field", rulesOf("5/69+1/26", {}, "Powerball"), 200, 3,
            QDate(2016, 1, 2), true, powerballShared, "5+1", {u"3: a multiplier"_qs});
        row("bracketed list, a rise of the range",
            rulesOf("6/49+bonus1", {{QDate(2015, 10, 10), "6/59+bonus1"}}, "Bonus ball"), 200, 4,
            QDate(2015, 1, 3), true, ukBracketed, "6+0", {});
        row("JSON, the second pool from a date on",
            rulesOf("6/49", {{QDate(1991, 12, 7), "6/49+1/0-9"}}, "Superzahl"), 200, 5,
            QDate(1991, 1, 2), false, germanJson, "6+0", {u"2: a draw number"_qs});
        row("JSON with other keys", rulesOf("5/50+2/1-12", {}, "Stars"), 120, 6, QDate(2020, 1, 1),
            true, otherJson, "5+0", {u"2: an amount (jackpot or prize)"_qs});
        row("no headings, the bonus after the main numbers", rulesOf("6/49+bonus1", {}, "Bonus"),
            100, 7, QDate(2021, 1, 2), true, plainTabs, "6+1", {});
    }
    void layouts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Game, expected);
        QFETCH(QString, split);
        QFETCH(QStringList, leftOut);
        HistoryChoices choices;
        choices.title = u"T"_qs;
        const HistoryImport h = importHistory(bytes, choices);
        QCOMPARE(h.failure, QString());
        QCOMPARE(issues(h.refused), QStringList());
        QCOMPARE(issues(h.warnings), QStringList());
        QCOMPARE(erasText(h.game.rules()), erasText(expected.rules()));
        QCOMPARE(h.game.rules().second, expected.rules().second);
        QCOMPARE(secondPoolName(h.game.rules()), secondPoolName(expected.rules()));
        QCOMPARE(QStringLiteral("%1+%2").arg(h.split.main).arg(h.split.second), split);
        QCOMPARE(::leftOut(h), leftOut);
        QCOMPARE(h.game.drawCount(), expected.drawCount());
        QVERIFY(h.game == expected);
        QCOMPARE(h.eras.size(), qsizetype(expected.rules().eras.size()));
        // The choices made import the same game again.
        QVERIFY(importHistory(bytes, h.choicesMade()).game == h.game);
    }

    // Faults of the source, named by line: refused, or kept with a warning.
    void sourceFaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("draws");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QStringList>("warnings");

        const std::vector<HistoryDraw> d =
            historyDraws(rulesOf("6/49+bonus1", {}, "Bonus"), 12, 8, QDate(2012, 9, 1), true);
        QStringList rows;
        for (const HistoryDraw& draw : d)
            rows << canadaRow(longDate(draw.date), draw);
        rows[2] = canadaRow(u"Febraury 5, 2012"_qs, d[2]);                           // line 4
        rows[4] = canadaRow(longDate(d[4].date.addYears(9)), d[4]);                  // line 6
        rows[6] = canadaRow(longDate(d[5].date), d[6]);                              // line 8
        rows[8] = rows[7];                                                           // line 10
        rows[10] = QStringLiteral("\"%1\",1,2,x,4,5,6,7").arg(longDate(d[10].date)); // line 12
        QTest::newRow("month, year, date twice, a repeat, a word")
            << canadaLines(rows) << 9
            << QStringList{u"line 4: bad date \"Febraury 5, 2012\" (not MMMM d, yyyy: "
                           "\"Febraury\" is not a month)"_qs,
                           u"line 10: same draw as line 9"_qs,
                           u"line 12: number 3 \"x\" is not a whole number"_qs}
            << QStringList{
                   QStringLiteral("line 6: %1 lies between %2 and %3, out of sequence (%4 would "
                                  "fit); kept as dated")
                       .arg(d[4].date.addYears(9).toString(Qt::ISODate),
                            d[3].date.toString(Qt::ISODate), d[5].date.toString(Qt::ISODate),
                            d[4].date.toString(Qt::ISODate)),
                   QStringLiteral("line 8: a second draw on %1, other than line 7's; both kept")
                       .arg(d[5].date.toString(Qt::ISODate))};

        // A misprint far above every number around it.
        std::vector<HistoryDraw> many =
            historyDraws(rulesOf("6/49", {}, ""), 500, 9, QDate(2000, 1, 1), true);
        many[250].main.back() = 95;
        QStringList lines{u"Date,N1,N2,N3,N4,N5,N6"_qs};
        for (const HistoryDraw& draw : many)
            lines << draw.date.toString(Qt::ISODate) + QLatin1Char(',') +
                         joined(draw.main, u","_qs);
        QTest::newRow("a stray number") << (lines.join(u"\n") + u"\n"_qs).toUtf8() << 499
                                        << QStringList{u"line 252: number 95 lies above every "
                                                       "number of the 200 draws before and after "
                                                       "it: a misprint?"_qs}
                                        << QStringList();

        // The Superzahl once drawn is missing in one draw; JSON names the entry.
        std::vector<HistoryDraw> de =
            historyDraws(rulesOf("6/49", {{QDate(1991, 12, 7), "6/49+1/0-9"}}, "Superzahl"), 80, 10,
                         QDate(1991, 6, 1));
        de[70].second.clear();
        QTest::newRow("a gap in the second pool")
            << germanJson(de) << 79 << QStringList{u"entry 71 on line 1: Superzahl missing"_qs}
            << QStringList();
    }
    void sourceFaults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, draws);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, warnings);
        const HistoryImport h = importHistory(bytes);
        QCOMPARE(h.failure, QString());
        QCOMPARE(issues(h.refused), refused);
        QCOMPARE(issues(h.warnings), warnings);
        QCOMPARE(h.game.drawCount(), draws);
        QVERIFY2(h.summary().startsWith(QStringLiteral("%1 draws imported, %2 line%3 refused, %4 "
                                                       "warning%5, ")
                                            .arg(draws)
                                            .arg(refused.size())
                                            .arg(refused.size() == 1 ? u""_qs : u"s"_qs)
                                            .arg(warnings.size())
                                            .arg(warnings.size() == 1 ? u""_qs : u"s"_qs)),
                 qPrintable(h.summary()));
    }

    // The year's weekday of a mistyped date is no draw day.
    void drawDaysFromTheDrawsKept()
    {
        const std::vector<HistoryDraw> d =
            historyDraws(rulesOf("6/49+bonus1", {}, "Bonus"), 12, 11, QDate(2012, 9, 1), true);
        QStringList rows;
        for (const HistoryDraw& draw : d)
            rows << canadaRow(longDate(draw.date), draw);
        // 2012-09-19 + 11 years is a Tuesday; a Thursday line is refused.
        rows[5] = canadaRow(longDate(d[5].date.addYears(11)), d[5]);
        rows[7] = QStringLiteral("\"%1\",1,2,3,4,5,5,7").arg(longDate(d[7].date.addDays(1)));
        const HistoryImport h = importHistory(canadaLines(rows));
        QCOMPARE(h.refused.size(), 1);
        QCOMPARE(h.warnings.size(), 1);
        for (int day = 1; day <= 7; ++day)
            QCOMPARE(h.game.rules().isDrawDay(day),
                     day == drawWeekday(Qt::Wednesday) || day == drawWeekday(Qt::Saturday));
    }

    // The main range rises; the Powerball's ten draws after it stay low by
    // chance, so its range stays as it was.
    void oneChangedPoolLeavesTheOther()
    {
        std::vector<HistoryDraw> draws =
            historyDraws(rulesOf("5/59+1/26", {}, ""), 300, 14, QDate(2015, 1, 3), true);
        RandomEngine random(15);
        QDate date = draws.back().date;
        for (int d = 0; d < 10; ++d) {
            date = date.addDays(date.dayOfWeek() == Qt::Saturday ? 4 : 3);
            QList<int> main = drawnFrom({1, 68}, 4, {}, random);
            main << 69;
            std::sort(main.begin(), main.end());
            draws.push_back({date, main, {random.oneTo(20)}});
        }
        const HistoryImport h = importHistory(powerballShared(draws));
        QCOMPARE(erasText(h.game.rules()),
                 (QStringList{u"first 5/59+1/1-26"_qs,
                              draws[300].date.toString(Qt::ISODate) + u" 5/69+1/1-26"_qs}));
        QCOMPARE(h.eras[1].evidence.size(), 1);
    }

    // A changed choice, imported again.
    void choices_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<HistoryChoices>("choices");
        QTest::addColumn<QStringList>("eras");
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<QString>("refused");

        const QByteArray powerball = powerballShared(
            historyDraws(rulesOf("5/69+1/26", {}, "Powerball"), 60, 12, QDate(2016, 1, 2), true));
        const QByteArray uk = ukBracketed(
            historyDraws(rulesOf("6/49+bonus1", {{QDate(2015, 10, 10), "6/59+bonus1"}}, ""), 200,
                         13, QDate(2015, 1, 3), true));
        HistoryChoices c;
        c.split = PackedSplit{6, 0};
        // The Powerball then repeats a main number now and then.
        QTest::newRow("no split") << powerball << c << QStringList{u"first 6/69"_qs}
                                  << QStringList{u"3: a multiplier"_qs} << u"drawn twice"_qs;
        c = {};
        c.mainColumns = QList<int>{1};
        c.secondColumns = QList<int>{1};
        c.secondKind = SecondPool::SeparateDrum;
        QTest::newRow("a main column named for the second pool")
            << powerball << c << QStringList{u"first 5/69+1/1-26"_qs}
            << QStringList{u"3: a multiplier"_qs} << QString();
        c = {};
        c.secondKind = SecondPool::None;
        QTest::newRow("no second pool")
            << uk << c << QStringList{u"first 6/49"_qs, u"2015-10-10 6/59"_qs}
            << QStringList{u"3: a second pool, left out"_qs} << QString();
        c = {};
        c.eraStarts = QList<QDate>();
        QTest::newRow("one set of rules")
            << uk << c << QStringList{u"first 6/59+bonus1"_qs} << QStringList() << QString();
        c = {};
        c.eraStarts = QList<QDate>{QDate(2015, 6, 1)};
        QTest::newRow("an era chosen")
            << uk << c << QStringList{u"first 6/49+bonus1"_qs, u"2015-06-03 6/59+bonus1"_qs}
            << QStringList() << QString();
        c = {};
        c.mainTop = 70;
        c.secondRange = NumberRange{1, 30};
        QTest::newRow("the last era's ranges")
            << powerball << c << QStringList{u"first 5/70+1/1-30"_qs}
            << QStringList{u"3: a multiplier"_qs} << QString();
    }
    void choices()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(HistoryChoices, choices);
        QFETCH(QStringList, eras);
        QFETCH(QStringList, leftOut);
        QFETCH(QString, refused);
        const HistoryImport h = importHistory(bytes, choices);
        QCOMPARE(h.failure, QString());
        for (const HistoryIssue& i : h.refused)
            QVERIFY2(!refused.isEmpty() && i.text.endsWith(refused), qPrintable(i.lineText()));
        QCOMPARE(h.refused.isEmpty(), refused.isEmpty());
        QCOMPARE(erasText(h.game.rules()), eras);
        QCOMPARE(::leftOut(h), leftOut);
    }

    // Choices that cannot make a game, and files that hold none.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<HistoryChoices>("choices");
        QTest::addColumn<QString>("failure");
        const QByteArray csv = "Date,A,B,C\n2026-01-03,1,2,3\n2026-01-07,4,5,6\n";
        HistoryChoices c;
        c.mainColumns = QList<int>{0, 1};
        QTest::newRow("date as a number")
            << csv << c << u"The date column cannot also be a number column."_qs;
        c = {};
        c.secondKind = SecondPool::SeparateDrum;
        QTest::newRow("a kind without a pool")
            << csv << c << u"No column and no split of the main field holds the second pool."_qs;
        c = {};
        c.split = PackedSplit{2, 1};
        c.secondKind = SecondPool::None;
        QTest::newRow("a split against no pool")
            << csv << c
            << u"A split with a second pool contradicts leaving the second pool out."_qs;
        QTest::newRow("no dates") << QByteArray("A,B\n1,2\n3,4\n") << HistoryChoices()
                                  << u"No column holds dates in a form the program knows (such "
                                     "as 2026-01-31, 31.01.2026 or January 31, 2026)."_qs;
        QTest::newRow("no numbers")
            << QByteArray("Date,Name\n2026-01-03,a\n2026-01-07,b\n") << HistoryChoices()
            << u"No line below the headings holds a number."_qs;
        QTest::newRow("no numbers in a column")
            << QByteArray("Date,Name,Amount\n2026-01-03,a,1500\n2026-01-07,b,2500\n")
            << HistoryChoices()
            << u"No column holds drawn numbers (numbers 1 to 99, one a column or several in one "
               "field)."_qs;
        QTest::newRow("neither CSV nor JSON")
            << QByteArray("<html><body>draws</body></html>\n") << HistoryChoices()
            << u"The file is neither a CSV table nor JSON: it looks like a web page or XML."_qs;
    }
    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(HistoryChoices, choices);
        QFETCH(QString, failure);
        const HistoryImport h = importHistory(bytes, choices);
        QCOMPARE(h.failure, failure);
        QVERIFY(!h.ok());
        QCOMPARE(h.imported(), 0);
    }

    // Why each choice was made, as the dialog shows it.
    void reasons()
    {
        const HistoryImport pb = importHistory(powerballShared(
            historyDraws(rulesOf("5/69+1/26", {}, ""), 60, 12, QDate(2016, 1, 2), true)));
        QVERIFY2(pb.splitWhy.startsWith(u"6 numbers a draw: the first 5 rise in 60 of 60 draws"_qs),
                 qPrintable(pb.splitWhy));
        QVERIFY2(pb.secondKindWhy.startsWith(u"a drum of its own: it equals a main number in "_qs),
                 qPrintable(pb.secondKindWhy));
        QCOMPARE(pb.secondFoundBy, u"the last 1 of the main field"_qs);
        QCOMPARE(pb.presets, QStringList{u"Powerball (United States)"_qs});

        const HistoryImport uk = importHistory(ukBracketed(
            historyDraws(rulesOf("6/49+bonus1", {{QDate(2015, 10, 10), "6/59+bonus1"}}, ""), 200,
                         13, QDate(2015, 1, 3), true)));
        QVERIFY2(uk.secondKindWhy.startsWith(u"drawn from the main drum: it never equals a main "
                                             "number in 200 draws"_qs),
                 qPrintable(uk.secondKindWhy));
        QCOMPARE(uk.eras.size(), 2);
        QCOMPARE(uk.eras[1].evidence.size(), 1);
        QVERIFY2(uk.eras[1].evidence.front().startsWith(
                     u"Main numbers and Bonus ball up to 59 from here (above 49 first in line "_qs),
                 qPrintable(uk.eras[1].evidence.front()));
        QVERIFY(uk.eras[1].evidence.front().endsWith(u"under 1 to 59"_qs));
    }
};

QTEST_GUILESS_MAIN(TestHistoryImport)
#include "tst_historyimport.moc"
