#include "core/common/appstate.h"
#include "core/database/countsummary.h"
#include "core/database/databaseprintout.h"
#include "core/database/drawdatabase.h"
#include "core/game/poolstats.h"

#include <QTest>

#include "drawsfixture.h"
#include "gamefixtures.h"
#include "testlocale.h"

namespace {

// `count` records of 6 numbers from 1..49, one a day from 2 January 2026.
DrawDatabase database(int count)
{
    DrawDatabase db = drawsFixture(
        49, 6, generatedDraws(count, 6, [](int r, int i) { return (r + 7 * (i + 2)) % 49 + 1; }));
    db.title = QStringLiteral("Test");
    return db;
}

// Figures of numbers 1..top, none counted.
PoolFigures noFigures(int top = 49)
{
    PoolFigures f;
    f.range = {1, top};
    return f;
}

const QString Heading = QStringLiteral("    Winning numbers in Test Draw");
const QString Rule = QStringLiteral("    ") + QString(45, QLatin1Char('_'));

} // namespace

class TestDatabasePrintout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void pagesBreakAfter47ThenEvery49_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<int>>("recordsPerPage");
        QTest::addRow("47") << 47 << QList<int>{47};
        QTest::addRow("48") << 48 << QList<int>{47, 1};
        QTest::addRow("96") << 96 << QList<int>{47, 49};
        QTest::addRow("97") << 97 << QList<int>{47, 49, 1};
    }
    void pagesBreakAfter47ThenEvery49()
    {
        QFETCH(int, records);
        QFETCH(QList<int>, recordsPerPage);
        const Game game = gameOf(database(records));
        const Printout p = databasePrintout(game, noFigures(), QStringList(4), 53);
        QCOMPARE(p.pages.size(), recordsPerPage.size());
        int record = 0;
        for (int page = 0; page < p.pages.size(); ++page) {
            const QStringList lines = p.pageLines(page);
            const int first = page == 0 ? 5 : 4;
            const QStringList heading = page == 0 ? QStringList{{}, {}, Heading, Rule, {}}
                                                  : QStringList{{}, Heading, Rule, {}};
            QCOMPARE(lines.mid(0, first), heading);
            for (int i = 0; i < recordsPerPage[page]; ++i) {
                ++record;
                QVERIFY2(
                    lines.at(first + i).startsWith(
                        QStringLiteral("    ") +
                        QDate(2026, 1, 1).addDays(record).toString(QStringLiteral("M/d/yyyy"))),
                    qPrintable(lines.at(first + i)));
            }
            const bool full = page < p.pages.size() - 1;
            if (full) {
                QCOMPARE(lines.size(), first + recordsPerPage[page] + 2);
                const QStringList footer{{},
                                         QString(39, QLatin1Char(' ')) + QStringLiteral("Page ") +
                                             QString::number(page + 1) + QLatin1Char(' ')};
                QCOMPARE(lines.mid(lines.size() - 2), footer);
            } else {
                QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("Page")));
            }
        }
        QCOMPARE(record, records);
    }

    void recordLinePlacesNumbersInColumnsOfFive()
    {
        DrawDatabase db = database(1);
        db.records()[0][3] = Cell(); // a short record prints blanks
        db.records()[0][7] = Cell::number(49);
        const Printout p = databasePrintout(gameOf(db), noFigures(), QStringList(4), 53);
        const int n2 = db.records()[0][2].toNumber();
        const QStringList cells{text(n2),
                                QStringLiteral("    "),
                                text(db.records()[0][4].toNumber()),
                                text(db.records()[0][5].toNumber()),
                                text(db.records()[0][6].toNumber()),
                                QStringLiteral("  49")};
        QCOMPARE(p.lines().at(5),
                 QStringLiteral("    1/2/2026       ") + cells.join(QLatin1Char(' ')));
    }

    void countSectionForTopNumber49()
    {
        const Game game = gameOf(database(2));
        PoolFigures counts = noFigures();
        for (int n = 1; n <= 49; ++n)
            counts.figures[std::size_t(n)] = n % 4 == 0 ? 0 : 100 + n;
        QStringList summary(4);
        summary[1] = QStringLiteral("Caption");
        summary[2] = QStringLiteral(" 7   8  ");
        const QStringList lines = databasePrintout(game, counts, summary, 53).lines();

        auto row = [&](int from, int to, bool figures) {
            QString s;
            for (int n = from; n <= to; ++n) {
                const int v = figures ? counts.figures[std::size_t(n)] : n;
                s += v == 0 ? QStringLiteral("    ") : QString::number(v).rightJustified(4);
            }
            return s;
        };
        const QStringList expected{
            {},
            {},
            QStringLiteral("  Caption"),
            {},
            QStringLiteral("   7   8  "),
            QStringLiteral("  ") + QString(70, QLatin1Char('_')),
            {},
            row(1, 18, false),
            row(1, 18, true),
            {},
            row(19, 36, false),
            row(19, 36, true),
            {},
            row(37, 49, false),
            row(37, 49, true),
            {},
            {},
            {},
        };
        QCOMPARE(lines.mid(7), expected);
        QCOMPARE(lines.at(7 + 13), QStringLiteral("  37  38  39") + row(40, 49, false));
    }

    // A range to 99 takes six blocks of 18 where 60 took four.
    void countSectionGrowsWithTheRange()
    {
        const QStringList lines =
            databasePrintout(gameOf(database(2)), noFigures(99), QStringList(4), 53).lines();
        const qsizetype last = lines.lastIndexOf(QStringLiteral("  91  92  93  94  95  96  97  "
                                                                "98  99"));
        QVERIFY(last > 0);
        QCOMPARE(lines.at(last - 3),
                 QStringLiteral("  73  74  75  76  77  78  79  80  81  82  83  84  85  86  87  "
                                "88  89  90"));
    }

    void summaryNamesTheTopNumbers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("figures"); // of numbers 1..
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("top");
        QList<int> absent(49, 1);
        const QList<int> order{7, 23, 41, 12, 3, 30};
        for (int i = 0; i < order.size(); ++i)
            absent[order[i] - 1] = 50 - i;
        QTest::addRow("draws since")
            << int(CountMode::DrawsSince) << absent
            << QStringLiteral("Number of draws since last drawn/not drawn. Top  6 =  ")
            << QStringLiteral(" 7   23   41   12   3   30  ");
        QTest::addRow("times drawn")
            << int(CountMode::TimesDrawn) << absent
            << QStringLiteral("Showing count of times numbers drawn. Top  6 =  ")
            << QStringLiteral(" 7   23   41   12   3   30  ");
        QTest::addRow("no figures")
            << int(CountMode::TimesDrawn) << QList<int>(49, 0) << QString() << QString();
    }
    void summaryNamesTheTopNumbers()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, figures);
        QFETCH(QString, caption);
        QFETCH(QString, top);
        PoolFigures counts = noFigures();
        for (int n = 1; n <= figures.size(); ++n)
            counts.figures[std::size_t(n)] = figures[n - 1];
        const QStringList summary = statsSummary(sortPool(counts, false), CountMode(mode), 6);
        QCOMPARE(summary.size(), 4);
        QCOMPARE(summary[1], caption);
        QCOMPARE(summary[2], top);
    }

    // Another window may have left figures of the other mode behind: the
    // printout counts afresh and leaves the shared figures alone.
    void printCountsAfreshAndLeavesSharedFiguresAlone()
    {
        AppState state;
        state.game = gameOf(database(3));
        state.countMode = CountMode::TimesDrawn;
        state.poolFigures[0].figures.fill(7);
        state.statsSummary[1] = QStringLiteral("stale");
        state.sortNumberOrder = true;
        state.sortedFigures[0] = {{1, 7}};
        const AppState before = state;
        const Printout p = printDatabase(state);
        const PoolFigures fresh =
            countPool(state.game, Pool::Main, Period::allDraws(), CountMode::TimesDrawn);
        const QStringList summary = statsSummary(sortPool(fresh, false), CountMode::TimesDrawn, 6);
        QVERIFY(p.lines().contains(QStringLiteral("  ") + summary[1]));
        QCOMPARE(p.lines(),
                 databasePrintout(state.game, fresh, summary, state.linesPerPage, u"all draws"_qs)
                     .lines());
        QCOMPARE(state.poolFigures[0].figures, before.poolFigures[0].figures);
        QCOMPARE(state.statsSummary, before.statsSummary);
        QCOMPARE(state.sortedFigures, before.sortedFigures);
    }

    // handCountedGame over all draws: the stars follow each draw's main
    // numbers after a "+", lined up past the widest draw, and get counts of
    // their own under their name, 0 included.
    void secondPoolAndPeriod()
    {
        AppState state;
        state.game = handCountedGame();
        state.countMode = CountMode::TimesDrawn;
        state.period = Period::allDraws();
        const QStringList lines = printDatabase(state).lines();
        QVERIFY(lines.contains(u"    1/3/2026          1    2    3    +    0"_qs));
        QVERIFY(lines.contains(u"    2/7/2026         12    1    2    +    5    0"_qs));
        QVERIFY(lines.contains(u"  Counted over all draws"_qs));
        const qsizetype main = lines.indexOf(u"  Main numbers"_qs);
        const qsizetype stars = lines.indexOf(u"  Star"_qs);
        QVERIFY(main > 0 && stars > main);
        const qsizetype numbers = lines.indexOf(u"   0   1   2   3   4   5"_qs, stars);
        QVERIFY(numbers > stars);
        QCOMPARE(lines.at(numbers + 1), u"   3   1   1       1   1"_qs);
    }

private:
    static QString text(int n) { return QString::number(n).rightJustified(4); }
};

QTEST_GUILESS_MAIN(TestDatabasePrintout)
#include "tst_databaseprintout.moc"
