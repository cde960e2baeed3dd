#include "cli/drawwisecommand.h"

#include "core/game/gamefile.h"
#include "core/game/setfilter.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "commandrun.h"
#include "gamefixtures.h"
#include "testlocale.h"

// randomness, backtest, filter-share and pick --filter: what a user types
// and reads.

namespace {

using Run = CommandRun;

Game weekly(const char* shape, const QList<QList<int>>& draws)
{
    QList<FixtureDraw> list;
    QDate date(2026, 1, 3);
    for (const QList<int>& main : draws) {
        list.append({date, main, {}});
        date = date.addDays(7);
    }
    return fixtureGame(shapeRules(shape), list);
}

} // namespace

class TestAnalysisCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        QVERIFY(m_dir.isValid());
        // 3 of 6, the same three numbers four times.
        QVERIFY(!saveGameFile(weekly("3/6", {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}, {1, 2, 3}}),
                              path(u"SAME.drawwise"_qs)));
        // 2 of 4, 1 2 and 3 4 by turns.
        QVERIFY(!saveGameFile(weekly("2/4", {{1, 2}, {3, 4}, {1, 2}, {3, 4}}),
                              path(u"ALT.drawwise"_qs)));
        QVERIFY(!saveGameFile(handCountedGame(), path(u"MINI.drawwise"_qs)));
        QVERIFY(!saveGameFile(generatedGame(shapeRules("6/30"), 80, 3), path(u"SIX.drawwise"_qs)));
    }

    // Counts test worked by hand: Pearson 12, corrected by 5/3 to 20, df 5;
    // every drawn pair beyond chance.
    void randomness()
    {
        const Run r = run({u"randomness"_qs, path(u"SAME.drawwise"_qs)});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out,
                 u"pool: main\n"
                 "period: first draw to last draw\n"
                 "tested: 3 numbers from 1 to 6 in 4 draws, 2026-01-03 to 2026-01-24.\n"
                 "draws: 4\n"
                 "chi2: 20.0000\n"
                 "pearson: 12.0000\n"
                 "df: 5\n"
                 "p: 0.00124973\n"
                 "expected-count: 2.0000 sd 1.0000\n"
                 "beyond2sd: 0 expected 0.0000\n"
                 "beyond3sd: 0 expected 0.0000\n"
                 "gaps: too few to test\n"
                 "pairs-expected: 0.8000\n"
                 "pairs-most: 1-2:4 1-3:4 2-3:4 1-4:0 1-5:0 1-6:0 2-4:0 2-5:0 2-6:0 3-4:0\n"
                 "pairs-least: 1-4:0 1-5:0 1-6:0 2-4:0 2-5:0 2-6:0 3-4:0 3-5:0 3-6:0 4-5:0\n"
                 "pairs-beyond-chance: 3\n"
                 "beyond-chance-pairs: 1-2:4 1-3:4 2-3:4\n"
                 "summary: The number counts depart from chance (p = 0.0012; 1 came 4 times, "
                 "2.0 expected); 3 pairs came together beyond chance (most: 1 and 2, 4 times, "
                 "0.8 expected), though with few draws (each number expected 2.0 times).\n"_qs);
    }

    // The pool and the period, as asked.
    void randomnessOfASecondPoolOverAPeriod()
    {
        const Run r = run({u"randomness"_qs, path(u"MINI.drawwise"_qs), u"--pool"_qs, u"second"_qs,
                           u"--to"_qs, u"2026-01-31"_qs});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith(u"pool: second (Star)\nperiod: first draw to 2026-01-31\n"
                                  "tested: 1 number from 0 to 4 in 3 draws"_qs),
                 qPrintable(r.out));
        QVERIFY(r.out.contains(u"\ndf: 4\n"_qs));
        QVERIFY(r.out.contains(u"\npairs-beyond-chance: 0\n"_qs));
    }

    void backtest()
    {
        const Run r = run({u"backtest"_qs, path(u"ALT.drawwise"_qs), u"--strategy"_qs,
                           u"set:1,2"_qs, u"--sets"_qs, u"1"_qs, u"--seed"_qs, u"5"_qs});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, u"strategy: Set 1 2\n"
                        "sets: 1\n"
                        "seed: 5\n"
                        "period: first draw to last draw\n"
                        "replayed: 2026-01-03 to 2026-01-24\n"
                        "draws: 4\n"
                        "skipped: 0\n"
                        "mean: 1.0000\n"
                        "expected: 1.0000\n"
                        "interval: 0.4342-1.5658\n"
                        "match 2: 2 expected 0.6667\n"
                        "match 1: 0 expected 2.6667\n"
                        "match 0: 2 expected 0.6667\n"
                        "summary: Set 1 2 matched 1.000 a set; chance gives 1.000 ± 0.566: no "
                        "edge.\n"_qs);
    }

    // Every strategy's word; a seed left out is chosen and printed, so the
    // run can be repeated.
    void backtestStrategies_data()
    {
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<QString>("name");
        QTest::newRow("random") << u"random"_qs << u"Random"_qs;
        QTest::newRow("hot") << u"hot:10"_qs << u"Hot 10"_qs;
        QTest::newRow("cold") << u"cold:10"_qs << u"Cold 10"_qs;
        QTest::newRow("due") << u"due:10"_qs << u"Due 10"_qs;
        QTest::newRow("band") << u"band:5-15"_qs << u"Band 5-15"_qs;
        QTest::newRow("set") << u"set:1,5,9,13,17,21"_qs << u"Set 1 5 9 13 17 21"_qs;
    }
    void backtestStrategies()
    {
        QFETCH(QString, strategy);
        QFETCH(QString, name);
        const QStringList args{u"backtest"_qs,   path(u"SIX.drawwise"_qs),
                               u"--strategy"_qs, strategy,
                               u"--sets"_qs,     u"5"_qs};
        const Run r = run(args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.startsWith(u"strategy: "_qs + name + u"\nsets: 5\nseed: "_qs));
        QVERIFY(r.out.contains(u"\nexpected: 1.2000\n"_qs));
        const QString seed = r.out.section(u"seed: "_qs, 1).section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(run(args + QStringList{u"--seed"_qs, seed}).out, r.out);
    }

    void filterShare_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("odd 3 of 6/49")
            << QStringList{u"--game"_qs, u"6/49"_qs, u"--filter"_qs, u"odd=3"_qs}
            << u"kept: 4655200 of 13983816\n"_qs;
        QTest::newRow("runs and decades")
            << QStringList{u"--game"_qs, u"6/49"_qs,     u"--filter"_qs,
                           u"run<=5"_qs, u"--filter"_qs, u"decade<=5"_qs}
            << u"kept: 13982872 of 13983816\n"_qs;
        QTest::newRow("in and out add up")
            << QStringList{u"--game"_qs,   u"3/10"_qs, u"--filter"_qs, u"in=1"_qs,
                           u"--filter"_qs, u"in=2"_qs, u"--filter"_qs, u"out=3,4"_qs}
            << u"kept: 6 of 120\n"_qs;
        QTest::newRow("a second pool is left alone")
            << QStringList{u"--game"_qs, u"5/69+1/26"_qs, u"--filter"_qs, u"sum=15-16"_qs}
            << u"kept: 2 of 11238513\n"_qs;
        // The history's game is 3 of 12 now: 200 sets hold a number up to 6,
        // less its 5 past draws.
        QTest::newRow("not a past draw") << QStringList{u"--history"_qs, path(u"MINI.drawwise"_qs),
                                                        u"--filter"_qs,  u"notpast"_qs,
                                                        u"--filter"_qs,  u"low=1-3"_qs}
                                         << u"kept: 195 of 220\n"_qs;
    }
    void filterShare()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const Run r = run(QStringList{u"filter-share"_qs} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, 0);
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("unknown filter")
            << QStringList{u"filter-share"_qs, u"--game"_qs, u"6/49"_qs, u"--filter"_qs,
                           u"even=3"_qs}
            << 2
            << u"--filter takes sum=A-B, odd=K, low=K, run<=K, decade<=K, in=N,N, out=N,N or "
               "notpast, not even=3\n"_qs;
        QTest::newRow("twice") << QStringList{u"filter-share"_qs, u"--game"_qs, u"6/49"_qs,
                                              u"--filter"_qs,     u"odd=3"_qs,  u"--filter"_qs,
                                              u"odd=2"_qs}
                               << 2 << u"--filter odd is given twice\n"_qs;
        QTest::newRow("notpast without history")
            << QStringList{u"filter-share"_qs, u"--game"_qs, u"6/49"_qs, u"--filter"_qs,
                           u"notpast"_qs}
            << 2 << u"notpast needs --history FILE\n"_qs;
        QTest::newRow("filter refused") << QStringList{u"filter-share"_qs, u"--game"_qs, u"6/49"_qs,
                                                       u"--filter"_qs, u"odd=7"_qs}
                                        << 1 << u"odd takes 0 to 6 numbers, as a set holds 6.\n"_qs;
        QTest::newRow("bad strategy")
            << QStringList{u"backtest"_qs, path(u"ALT.drawwise"_qs), u"--strategy"_qs, u"warm:3"_qs}
            << 2 << u"--strategy takes random, hot:N, cold:N, due:N, band:A-B or set:N,N,...\n"_qs;
        QTest::newRow("no second pool")
            << QStringList{u"randomness"_qs, path(u"ALT.drawwise"_qs), u"--pool"_qs, u"second"_qs}
            << 1 << u"The game has no second pool.\n"_qs;
        QTest::newRow("pick, filters keep nothing")
            << QStringList{u"pick"_qs, u"--game"_qs, u"6/49"_qs, u"--filter"_qs, u"decade<=1"_qs}
            << 1 << u"No set of 6 from 1 to 49 meets every filter.\n"_qs;
        QTest::newRow("pick, notpast without a file")
            << QStringList{u"pick"_qs, u"--game"_qs, u"6/49"_qs, u"--filter"_qs, u"notpast"_qs} << 2
            << u"notpast needs a FILE whose draws it leaves out\n"_qs;
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, err);
        const Run r = run(args);
        QCOMPARE(r.err, err);
        QCOMPARE(r.status, status);
    }

    // Every set meets every filter; the seed repeats the sets.
    void pickWithFilters_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("lines");
        QTest::newRow("pick") << QStringList{u"--game"_qs, u"6/49"_qs, u"--sets"_qs, u"10"_qs}
                              << 10;
        QTest::newRow("select all")
            << QStringList{u"--game"_qs, u"6/49"_qs, u"--select-all"_qs} << 9;
        QTest::newRow("a game file, not past")
            << QStringList{path(u"SIX.drawwise"_qs), u"--sets"_qs, u"10"_qs, u"--filter"_qs,
                           u"notpast"_qs}
            << 10;
    }
    void pickWithFilters()
    {
        QFETCH(QStringList, args);
        QFETCH(int, lines);
        const QStringList filterArgs{u"--filter"_qs, u"sum=100-200"_qs, u"--filter"_qs,
                                     u"odd=2-4"_qs,  u"--filter"_qs,    u"run<=2"_qs};
        const QStringList all = QStringList{u"pick"_qs, u"--seed"_qs, u"3"_qs} + args + filterArgs;
        const Run r = run(all);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        const QStringList sets = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(sets.size(), lines);
        SetFilters filters;
        filters.sum = NumberRange{100, 200};
        filters.odd = NumberRange{2, 4};
        filters.longestRun = 2;
        const SetShape shape = all.contains(u"6/49"_qs) ? SetShape{6, 49} : SetShape{6, 30};
        for (const QString& line : sets) {
            std::vector<int> set;
            for (const QString& word : line.split(QLatin1Char(' ')))
                set.push_back(word.toInt());
            if (int(set.size()) == shape.count)
                QVERIFY2(meetsFilters(set, filters, shape, {}), qPrintable(line));
        }
        QCOMPARE(run(all).out, r.out);
    }

private:
    Run run(const QStringList& args) { return runInDir(m_dir.path(), args); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestAnalysisCommands)
#include "tst_analysiscommands.moc"
