#include "core/history/eraproposal.h"

#include "core/common/randomengine.h"

#include <QTest>

#include <cmath>

#include "testlocale.h"

namespace {

struct Segment {
    int draws;
    int top;
};

// A pool's highest numbers over segments of draws, each segment's first and
// last draws holding its top, the others what k numbers of low..top give.
EraPool poolOf(int k, int low, const QList<Segment>& segments, quint64 seed)
{
    RandomEngine random(seed);
    EraPool pool;
    pool.count = k;
    pool.low = low;
    for (const Segment& s : segments)
        for (int d = 0; d < s.draws; ++d) {
            int top = low;
            // The highest of k distinct numbers: k draws without replacement.
            std::vector<int> left;
            for (int n = low; n <= s.top; ++n)
                left.push_back(n);
            for (int j = 0; j < k; ++j) {
                const std::size_t at = random.below(std::uint32_t(left.size()));
                top = std::max(top, left[at]);
                left.erase(left.begin() + std::ptrdiff_t(at));
            }
            pool.top.push_back(d == 0 || d + 1 == s.draws ? s.top : top);
        }
    return pool;
}

std::vector<qint64> drawDays(int count)
{
    std::vector<qint64> days;
    QDate date(2010, 1, 2);
    for (int i = 0; i < count; ++i) {
        days.push_back(date.toJulianDay());
        date = date.addDays(date.dayOfWeek() == Qt::Saturday ? 4 : 3);
    }
    return days;
}

} // namespace

Q_DECLARE_METATYPE(Segment)
Q_DECLARE_METATYPE(std::vector<int>)

class TestEraProposal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // The chance of staying low, exactly for k of n.
    void chances_data()
    {
        QTest::addColumn<int>("big");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("draws");
        QTest::addColumn<double>("chance");
        // C(48,6)/C(49,6) = 43/49.
        QTest::newRow("6 of 49 missing 49") << 49 << 48 << 6 << 1 << 1 << 43.0 / 49;
        QTest::newRow("5 of 75 within 70, twice")
            << 75 << 70 << 5 << 1 << 2 << std::pow(12103014.0 / 17259390.0, 2);
        QTest::newRow("a Superzahl of 0-9 within 0-8")
            << 9 << 8 << 1 << 0 << 10 << std::pow(0.9, 10);
    }
    void chances()
    {
        QFETCH(int, big);
        QFETCH(int, small);
        QFETCH(int, k);
        QFETCH(int, low);
        QFETCH(int, draws);
        QFETCH(double, chance);
        QCOMPARE(log10StayBelow(big, small, k, low, draws), std::log10(chance));
    }

    void rangeChanges_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("low");
        QTest::addColumn<QList<Segment>>("segments");
        QTest::addColumn<std::vector<int>>("changes");
        QTest::newRow("one range") << 6 << 1 << QList<Segment>{{800, 49}} << std::vector<int>{};
        QTest::newRow("a rise") << 6 << 1 << QList<Segment>{{80, 49}, {300, 59}}
                                << std::vector<int>{80};
        QTest::newRow("a fall") << 5 << 1 << QList<Segment>{{400, 75}, {300, 70}}
                                << std::vector<int>{400};
        // 0.71 a draw to stay within 70 under 75: five draws tell nothing.
        QTest::newRow("a fall chance explains")
            << 5 << 1 << QList<Segment>{{400, 75}, {5, 70}} << std::vector<int>{};
        QTest::newRow("a rise too early to tell")
            << 6 << 1 << QList<Segment>{{5, 45}, {300, 49}} << std::vector<int>{};
        QTest::newRow("Mega Millions' main pool")
            << 5 << 1 << QList<Segment>{{300, 52}, {800, 56}, {400, 75}, {700, 70}}
            << std::vector<int>{300, 1100, 1500};
        QTest::newRow("a drum from 0") << 1 << 0 << QList<Segment>{{300, 9}} << std::vector<int>{};
        QTest::newRow("a one-number drum rising")
            << 1 << 1 << QList<Segment>{{200, 15}, {200, 25}} << std::vector<int>{200};
    }
    void rangeChanges()
    {
        QFETCH(int, k);
        QFETCH(int, low);
        QFETCH(QList<Segment>, segments);
        QFETCH(std::vector<int>, changes);
        QCOMPARE(findRangeChanges(poolOf(k, low, segments, 21), MaxEras), changes);
    }

    void strays()
    {
        EraPool pool = poolOf(6, 1, {{500, 49}}, 22);
        pool.top[250] = 95;
        QCOMPARE(findStrayDraws(pool), std::vector<int>{250});
        // The first draw of a higher range has the draws after it behind it.
        QCOMPARE(findStrayDraws(poolOf(6, 1, {{300, 49}, {300, 59}}, 23)), std::vector<int>{});
        // Numbers of the first draws stand alone on one side only.
        pool = poolOf(6, 1, {{500, 49}}, 24);
        pool.top[0] = 95;
        QCOMPARE(findStrayDraws(pool), std::vector<int>{});
    }

    // Changes of the two pools close together are one change of the rules.
    void merging_data()
    {
        QTest::addColumn<int>("mainAt");
        QTest::addColumn<int>("secondAt");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<int>("eras");
        QTest::newRow("the same draw") << 300 << 300 << -1 << 1;
        QTest::newRow("twenty days apart") << 300 << 306 << -1 << 1;
        QTest::newRow("ninety days apart") << 300 << 326 << -1 << 2;
        QTest::newRow("beside the second pool's start") << 300 << 300 << 295 << 1;
    }
    void merging()
    {
        QFETCH(int, mainAt);
        QFETCH(int, secondAt);
        QFETCH(int, fixed);
        QFETCH(int, eras);
        const EraPool main = poolOf(5, 1, {{mainAt, 56}, {600 - mainAt, 75}}, 25);
        const EraPool second = poolOf(1, 1, {{secondAt, 46}, {600 - secondAt, 15}}, 26);
        const std::vector<int> starts =
            planEras(drawDays(600), main, second, findRangeChanges(main, MaxEras),
                     findRangeChanges(second, MaxEras),
                     fixed < 0 ? std::vector<int>{} : std::vector<int>{fixed});
        QCOMPARE(int(starts.size()), eras);
        if (fixed >= 0)
            QCOMPARE(starts.front(), fixed);
        else
            QVERIFY(starts.front() >= std::min(mainAt, secondAt) &&
                    starts.front() <= std::max(mainAt, secondAt));
    }
};

QTEST_GUILESS_MAIN(TestEraProposal)
#include "tst_eraproposal.moc"
