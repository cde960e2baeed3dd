#include "core/analysis/hotcold.h"
#include "core/common/helptexts.h"
#include "core/common/randomengine.h"
#include "core/database/drawdatabase.h"

#include <QTest>

#include "drawsfixture.h"
#include "gamefixtures.h"
#include "testlocale.h"

Q_DECLARE_METATYPE(Combination)
Q_DECLARE_METATYPE(GroupTable)
Q_DECLARE_METATYPE(Period)

using namespace Qt::StringLiterals;

namespace {

using Draws = QList<QList<int>>;

// 14 and 15 three times each, then 1..12 once each (one pick, TopNumber
// 15): the tie among the twelve decides who makes the hot group.
Draws tiedDraws()
{
    Draws draws{{15}, {14}, {15}, {14}, {15}, {14}};
    for (int n = 1; n <= 12; ++n)
        draws.append(QList<int>{n});
    return draws;
}

GroupTable groupsOf(const QList<int>& hot, const QList<int>& cold, const QList<int>& due)
{
    GroupTable table{};
    const QList<int>* lists[] = {&hot, &cold, &due};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < lists[g]->size(); ++i)
            table[std::size_t(1 + 10 * g + i)] = {lists[g]->at(i), 1};
    return table;
}

QList<int> range(int from, int to)
{
    QList<int> out;
    for (int n = from; n <= to; ++n)
        out.append(n);
    return out;
}

int groupOf(int n, const GroupTable& table)
{
    for (int row = 1; row <= 30; ++row)
        if (table[std::size_t(row)].number == n)
            return (row - 1) / 10;
    return -1;
}

} // namespace

class TestHotCold : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void groups_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("picks");
        QTest::addColumn<Draws>("draws");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("hot");
        QTest::addColumn<QString>("cold"); // empty: left as it was
        QTest::addColumn<QString>("due");
        QTest::addColumn<int>("distinct");

        const QString tiedDue = u"13:18 15:13 14:12 1:11 2:10 3:9 4:8 5:7 6:6 7:5"_s;
        QTest::addRow("ties decide hot, cold skips the undrawn")
            << 15 << 1 << tiedDraws() << 18 << u"14:3 15:3 1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1"_s
            << u"3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1"_s << tiedDue << 14;
        QTest::addRow("period of the last ten only")
            << 15 << 1 << tiedDraws() << 10 << u"3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1"_s
            << u"3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1"_s << tiedDue << 10;
        // Forty never-drawn numbers tie for due: five tie passes leave the
        // shell sort's order partly in place.
        QTest::addRow("nine distinct, due ties by the shell sort")
            << 49 << 1 << Draws{{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {1}, {2}, {3}} << 12
            << u"1:2 2:2 3:2 4:1 5:1 6:1 7:1 8:1 9:1 10:0"_s << QString()
            << u"25:12 26:12 27:12 28:12 10:12 11:12 12:12 13:12 14:12 15:12"_s << 9;
        QTest::addRow("TopNumber below ten")
            << 8 << 2 << Draws{{1, 2}, {3, 4}, {5, 1}, {2, 6}, {7, 1}, {3, 5},
                               {2, 4}, {6, 7}, {1, 3}, {5, 2}, {4, 6}}
            << 11 << u"1:4 2:4 3:3 4:3 5:3 6:3 7:2 8:0 0:0 0:0"_s << QString()
            << u"8:11 7:3 1:2 3:2 2:1 5:1 4:0 6:0 0:0 0:0"_s << 7;
    }
    void groups()
    {
        QFETCH(int, top);
        QFETCH(int, picks);
        QFETCH(Draws, draws);
        QFETCH(int, period);
        QFETCH(QString, hot);
        QFETCH(QString, cold);
        QFETCH(QString, due);
        QFETCH(int, distinct);
        const Game game = drawsGame(top, picks, draws);
        const Period all = Period::allDraws();

        GroupTable table{};
        for (int row = 11; row <= 20; ++row)
            table[std::size_t(row)] = {row + 40, 99}; // what an earlier period left
        const GroupTable before = table;
        const Status status = computeGroups(game, period, all, table);

        QCOMPARE(groupPairs(table, HotColdGroup::Hot), hot);
        QCOMPARE(groupPairs(table, HotColdGroup::Due), due);
        QCOMPARE(rankNumbers(tallyNumbers(game, TallyMode::Period, period, all), HotColdGroup::Hot,
                             table),
                 distinct);
        if (cold.isEmpty()) {
            QCOMPARE(groupPairs(table, HotColdGroup::Cold), groupPairs(before, HotColdGroup::Cold));
            QVERIFY(status.has_value());
            QCOMPARE(*status, (Failure{Message::TooFewDistinct,
                                       {},
                                       QLatin1Char(' ') + QString::number(distinct)}));
        } else {
            QCOMPARE(groupPairs(table, HotColdGroup::Cold), cold);
            QVERIFY(!status.has_value());
        }
    }

    // handCountedGame's figures by pool: times drawn over the last draws of
    // the period (ending where it ends), draws since over the whole period.
    void tallyByPoolAndPeriod_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("mode");
        QTest::addColumn<Period>("period");
        QTest::addColumn<int>("lastDraws");
        QTest::addColumn<QString>("figures"); // number:figure across the range
        const Period all = Period::allDraws();
        const Period january{QDate(), QDate(2026, 1, 31)};
        const Period era{QDate(2026, 2, 1), QDate()};
        const int main = int(Pool::Main);
        const int star = int(Pool::Second);
        const int times = int(TallyMode::Period);
        const int since = int(TallyMode::Since);
        QTest::addRow("stars, last two draws")
            << star << times << all << 2 << u"0:1 1:1 2:1 3:0 4:0 5:1"_s;
        QTest::addRow("stars since, current era")
            << star << since << era << 2 << u"0:1 1:0 2:0 3:2 4:2 5:1"_s;
        QTest::addRow("main, last two draws as of January")
            << main << times << january << 2 << u"1:0 2:2 3:1 4:1 5:1 6:0 7:0 8:0 9:1"_s;
        QTest::addRow("more draws asked than the period holds")
            << main << times << era << 10
            << u"1:1 2:1 3:1 4:0 5:0 6:0 7:0 8:0 9:0 10:1 11:1 12:1"_s;
    }
    void tallyByPoolAndPeriod()
    {
        QFETCH(int, pool);
        QFETCH(int, mode);
        QFETCH(Period, period);
        QFETCH(int, lastDraws);
        QFETCH(QString, figures);
        const PoolFigures counted =
            tallyNumbers(handCountedGame(), TallyMode(mode), lastDraws, period, Pool(pool));
        QStringList pairs;
        for (int n = counted.range.low; n <= counted.range.high; ++n)
            pairs << QString::number(n) + u':' + QString::number(counted.figures[std::size_t(n)]);
        QCOMPARE(pairs.join(u' '), figures);
    }

    void printoutNamesPoolAndPeriod()
    {
        PickedSets picked;
        picked.periodDraws = 12;
        picked.combination = {1, 0, 0};
        picked.sets[0] = {7};
        picked.setCount = 1;
        picked.poolName = u"Powerball"_s;
        picked.periodName = u"current era (from 2015-10-07)"_s;
        QCOMPARE(hotColdPrintout(picked, 1).lines().at(1),
                 u" Powerball numbers picked from: Last 12 Draws, current era (from 2015-10-07)"_s);
    }

    void groupChartLeavesEmptyRowsUnlabelled()
    {
        const Game game = drawsGame(8, 1, {{3}, {5}});
        GroupTable table{};
        computeGroups(game, 2, Period::allDraws(), table);
        const BarSeries hot = groupSeries(table, HotColdGroup::Hot);
        QCOMPARE(hot.title, u"Hot"_s);
        QCOMPARE(hot.labels.size(), 10);
        QCOMPARE(hot.labels.mid(0, 3), (QStringList{u"3"_s, u"5"_s, u"1"_s}));
        QCOMPARE(hot.labels.mid(8), (QStringList{QString(), QString()}));
    }

    void defaults()
    {
        for (int picks = 1; picks <= 10; ++picks)
            QCOMPARE(defaultCombination(picks).total(), picks);
        QCOMPARE(defaultCombination(6), (Combination{2, 2, 2}));
        QCOMPARE(defaultCombination(10), (Combination{4, 2, 4}));
        QCOMPARE(defaultCombination(3), (Combination{2, 1, 0}));
        QCOMPARE(defaultPeriod(200), 52);
        QCOMPARE(defaultPeriod(30), 30);
    }

    void fields_data()
    {
        QTest::addColumn<int>("field"); // 0 group count, 1 sets, 2 period
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("param1");
        QTest::addColumn<QString>("shown");
        QTest::addRow("group 7") << 0 << u"7"_s << true << 50 << u" 6"_s << u"1"_s;
        QTest::addRow("group empty") << 0 << QString() << true << 0 << QString() << u"0"_s;
        QTest::addRow("group 3 untouched") << 0 << u"3"_s << false << 0 << QString() << u"3"_s;
        QTest::addRow("sets empty") << 1 << QString() << true << 27 << QString() << u" 5"_s;
        QTest::addRow("sets 11") << 1 << u"11"_s << true << 27 << QString() << u" 5"_s;
        QTest::addRow("sets 7") << 1 << u"7"_s << true << 0 << QString() << u" 7"_s;
        QTest::addRow("period 9") << 2 << u"9"_s << true << 49 << u" 200"_s << u"  52"_s;
        QTest::addRow("period 201") << 2 << u"201"_s << true << 49 << u" 200"_s << u"  52"_s;
        QTest::addRow("period 120") << 2 << u"120"_s << true << 0 << QString() << u" 120"_s;
        QTest::addRow("period kept") << 2 << u" 52"_s << false << 0 << QString() << u" 52"_s;
    }
    void fields()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, cleared);
        QFETCH(int, message);
        QFETCH(QString, param1);
        QFETCH(QString, shown);
        const FieldCheck check = field == 0   ? checkGroupField(typed, cleared, 6)
                                 : field == 1 ? checkSetsField(typed, cleared, 5)
                                              : checkPeriodField(typed, cleared, 200, 52);
        QCOMPARE(check.failure ? int(check.failure->message) : 0, message);
        if (check.failure)
            QCOMPARE(check.failure->param1, param1);
        QCOMPARE(check.text, shown);
    }

    void combinationLimits_data()
    {
        QTest::addColumn<Combination>("combination");
        QTest::addColumn<int>("picks");
        QTest::addColumn<bool>("refused");
        QTest::addRow("none") << Combination{0, 0, 0} << 6 << true;
        QTest::addRow("above picks") << Combination{3, 2, 2} << 6 << true;
        QTest::addRow("all picks") << Combination{2, 2, 2} << 6 << false;
        QTest::addRow("one") << Combination{0, 0, 1} << 6 << false;
        QTest::addRow("seven from one group") << Combination{7, 0, 0} << 10 << true;
    }
    void combinationLimits()
    {
        QFETCH(Combination, combination);
        QFETCH(int, picks);
        QFETCH(bool, refused);
        const Status status = checkCombination(combination, picks);
        QCOMPARE(status.has_value(), refused);
        if (refused)
            QCOMPARE(
                *status,
                (Failure{Message::HotColdDueTotal, QLatin1Char(' ') + QString::number(picks), {}}));
    }

    void generate_data()
    {
        QTest::addColumn<GroupTable>("groups");
        QTest::addColumn<Combination>("combination");
        QTest::addColumn<int>("picks");
        QTest::addRow("2, 2, 2 of six")
            << groupsOf(range(1, 10), range(11, 20), range(21, 30)) << Combination{2, 2, 2} << 6;
        QTest::addRow("1, 0, 2 of six leaves blanks")
            << groupsOf(range(1, 10), range(11, 20), range(21, 30)) << Combination{1, 0, 2} << 6;
        // Due repeats hot: its four must be the numbers hot left over.
        QTest::addRow("overlapping groups")
            << groupsOf(range(1, 10), range(11, 20), range(1, 10)) << Combination{6, 0, 4} << 10;
    }
    void generate()
    {
        QFETCH(GroupTable, groups);
        QFETCH(Combination, combination);
        QFETCH(int, picks);
        RandomEngine random(20260610);
        const GeneratedSets out = generateSets(groups, combination, 10, picks, 100, random);
        QVERIFY(!out.failure);
        for (const auto& set : out.sets) {
            const QList<int> numbers(set.begin(), set.begin() + combination.total());
            for (int i = 1; i < numbers.size(); ++i)
                QVERIFY2(numbers[i - 1] < numbers[i], "ascending and distinct");
            for (int p = combination.total(); p < 10; ++p)
                QCOMPARE(set[std::size_t(p)], 0);
            int perGroup[3] = {0, 0, 0};
            for (int n : numbers) {
                QVERIFY(n != 0);
                const int g = groupOf(n, groups);
                QVERIFY(g >= 0);
                ++perGroup[g];
            }
            if (groupOf(1, groups) == 0 && groups[21].number != 1) {
                QCOMPARE(perGroup[0], combination.hot);
                QCOMPARE(perGroup[1], combination.cold);
                QCOMPARE(perGroup[2], combination.due);
            }
        }
        RandomEngine again(20260610);
        QCOMPARE(generateSets(groups, combination, 10, picks, 100, again).sets, out.sets);
    }

    void generateRefusals()
    {
        RandomEngine random(1);
        // Hot has only three numbers (TopNumber 3): the fourth position
        // cannot be filled.
        const GroupTable few = groupsOf({1, 2, 3}, range(11, 20), range(21, 30));
        const GeneratedSets partly = generateSets(few, Combination{4, 0, 0}, 2, 6, 5, random);
        QCOMPARE(partly.failure, (Status{Failure{Message::NotEnoughData, {}, {}}}));
        QCOMPARE(QList<int>(partly.sets[0].begin(), partly.sets[0].begin() + 6),
                 (QList<int>{1, 2, 3, 0, 0, 0}));
        QCOMPARE(partly.sets[1][0], 0);

        const GeneratedSets none = generateSets(few, Combination{1, 0, 0}, 2, 6, 0, random);
        QCOMPARE(none.failure, (Status{Failure{Message::DatabaseEmpty, {}, {}}}));
    }

    void printout()
    {
        PickedSets picked;
        picked.periodDraws = 52;
        picked.combination = {1, 0, 2};
        picked.groups = groupsOf({3, 7, 9, 12, 14, 18, 21, 30, 41, 49}, range(1, 10),
                                 {4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        picked.sets[0] = {4, 17, 23};
        picked.sets[1] = {8, 9, 40};
        picked.setCount = 2;
        const QString rule = u"  "_s + QString(30, QLatin1Char('_'));
        const QStringList expected{
            QString(),
            u" Picked from: Last 52 Draws"_s,
            QString(),
            QString(),
            u" Hot = 1"_s,
            u"   3  7  9 12 14 18 21 30 41 49"_s,
            QString(),
            u" Cold = 0"_s,
            u"   1  2  3  4  5  6  7  8  9 10"_s,
            QString(),
            u" Due = 2"_s,
            u"   4                           "_s,
            QString(),
            rule,
            QString(),
            u"      4   17   23               "_s,
            rule,
            QString(),
            u"      8    9   40               "_s,
            rule,
            QString(),
        };
        QCOMPARE(hotColdPrintout(picked, 6).lines(), expected);
    }

    void help()
    {
        const QString text = helpText(HelpText::HotCold);
        QVERIFY(text.startsWith(
            u"Graphs show results for period selected in 'Pick from last [?] draws'.\n\n"_s));
        QVERIFY(text.contains(u"2 numbers from Hot,  2 from Cold"_s));
        QVERIFY(text.endsWith(u"sets.\n\n\n"_s + QString(45, QLatin1Char(' ')) + u"End"_s));
    }
};

QTEST_GUILESS_MAIN(TestHotCold)
#include "tst_hotcold.moc"
