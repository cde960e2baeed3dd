#include "cli.h"

#include "shell/messages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

const QByteArray Days = ",0\r\n,0\r\n,0\r\n,4\r\n,0\r\n,0\r\n,7\r\n,0\r\n,0\r\n,0\r\n";
// Oldest first: 1 2 3, then 2 3 4, then 4 5 6; numbers 1..7.
const QByteArray ThreeDraws = QByteArray("3,5,7,\"Seven\"\r\n") + Days +
                              "1,#2026-01-03#,1,2,3,,,,,,,\r\n"
                              "2,#2026-01-07#,2,3,4,,,,,,,\r\n"
                              "3,#2026-01-10#,4,5,6,,,,,,,\r\n";

struct Run {
    int status;
    QString out;
    QString err;
};

Run run(const QStringList& args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int status = cli::run(QStringList{QStringLiteral("drawwise")} + args, o, e);
    return {status, out, err};
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        write(QStringLiteral("THREE.LTO"), ThreeDraws);
        write(QStringLiteral("OLD.LTO"),
              QByteArray("1,3,9,\"Old\",0,0,0\r\n1,#1995-01-07#,4,,,,,,,,,\r\n"));
        write(QStringLiteral("BAD.LTO"), QByteArray("1,3,61,\"Bad\"\r\n"));
    }

    void stats_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::addRow("times drawn")
            << QStringList{} << QStringLiteral("1\t1\n2\t2\n3\t2\n4\t2\n5\t1\n6\t1\n7\t0\n");
        QTest::addRow("since") << QStringList{QStringLiteral("--since")}
                               << QStringLiteral("1\t2\n2\t1\n3\t1\n4\t0\n5\t0\n6\t0\n7\t3\n");
        QTest::addRow("sorted since")
            << QStringList{QStringLiteral("--since"), QStringLiteral("--sorted")}
            << QStringLiteral("7\t3\n1\t2\n2\t1\n3\t1\n4\t0\n5\t0\n6\t0\n");
    }
    void stats()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        const Run r = run(QStringList{QStringLiteral("stats"), path(QStringLiteral("THREE.LTO")),
                                      QStringLiteral("--dir"), m_dir.path()} +
                          options);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, expected);
        QCOMPARE(r.err, QString());
    }

    void failuresGoToStderr_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QList<int>>("messages");
        QTest::addRow("stats, no file")
            << QStringList{QStringLiteral("stats"), path(QStringLiteral("NONE.LTO"))}
            << QList<int>{13};
        QTest::addRow("stats, wrong format")
            << QStringList{QStringLiteral("stats"), path(QStringLiteral("BAD.LTO"))}
            << QList<int>{16, 13};
        QTest::addRow("convert, unwritable")
            << QStringList{QStringLiteral("convert"), path(QStringLiteral("THREE.LTO")),
                           path(QStringLiteral("no/dir/OUT.LTO"))}
            << QList<int>{14};
    }
    void failuresGoToStderr()
    {
        QFETCH(QStringList, args);
        QFETCH(QList<int>, messages);
        const Run r = run(args);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QString());
        QString expected;
        for (int n : messages)
            expected += messages::text(n) + QLatin1Char('\n');
        QCOMPARE(r.err, expected);
    }

    void convertWritesTheCurrentLayout()
    {
        const QString out = path(QStringLiteral("NEW.LTO"));
        Run r = run({QStringLiteral("convert"), path(QStringLiteral("OLD.LTO")), out});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, messages::text(16) + QLatin1Char('\n'));
        QCOMPARE(read(out),
                 QByteArray("1,3,9,\"Old\"\r\n,1\r\n,0\r\n,0\r\n,0\r\n,0\r\n,0\r\n,0\r\n,0\r\n,"
                            "0\r\n,0\r\n1,#1995-01-07#,4,,,,,,,,,\r\n"));
        r = run({QStringLiteral("convert"), path(QStringLiteral("THREE.LTO")), out});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out + r.err, QString());
        QCOMPARE(read(out), ThreeDraws);
    }

    void helpListsTheSubcommands()
    {
        const Run r = run({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("stats FILE.LTO [--since] [--sorted]")));
        QVERIFY(r.out.contains(QStringLiteral("convert IN.LTO OUT.LTO")));
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
