#include "core/common/preferences.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "testlocale.h"

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void roundTrip()
    {
        QTemporaryDir dir;
        // The folder is made on the first save.
        const QString path = dir.filePath(QStringLiteral("Drawwise/drawwise.conf"));
        Preferences p;
        p.classicColours = true;
        p.ownFileDialog = true;
        p.ballAnimation = false;
        p.frameGeometry = QRect(40, 30, 1000, 760);
        p.frameMaximized = true;
        p.recentFiles = {QStringLiteral("/data/a=b.LTO"), QStringLiteral("/data/week.drawwise")};
        QCOMPARE(writePreferences(path, p), std::nullopt);
        QCOMPARE(readPreferences(path), p);
    }

    // Whatever a damaged or hand-edited file holds, what cannot be read
    // falls back to the defaults, one setting at a time.
    void damagedFileKeepsTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QStringList>("recent");
        QTest::addRow("empty") << QByteArray() << false << QRect() << QStringList();
        QTest::addRow("not a flag")
            << QByteArray("classicColours=yes\n") << false << QRect() << QStringList();
        QTest::addRow("geometry of no screen")
            << QByteArray("frameGeometry=0,0,0,0\nclassicColours=true\n") << true << QRect()
            << QStringList();
        QTest::addRow("geometry not numbers")
            << QByteArray("frameGeometry=a,b,c,d\n") << false << QRect() << QStringList();
        QTest::addRow("recent out of order and out of range")
            << QByteArray("recentFile2=/b.LTO\nrecentFile1=/a.LTO\nrecentFile99=/z.LTO\n") << false
            << QRect() << QStringList{QStringLiteral("/a.LTO"), QStringLiteral("/b.LTO")};
        QTest::addRow("binary junk") << QByteArray("\x01\x02=\xff\n[x\nclassicColours=true") << true
                                     << QRect() << QStringList();
    }
    void damagedFileKeepsTheDefaults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, classic);
        QFETCH(QRect, geometry);
        QFETCH(QStringList, recent);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("drawwise.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const Preferences p = readPreferences(file.fileName());
        QCOMPARE(p.classicColours, classic);
        QCOMPARE(p.frameGeometry, geometry);
        QCOMPARE(p.recentFiles, recent);
        QCOMPARE(p.ballAnimation, true);
        QCOMPARE(readPreferences(dir.filePath(QStringLiteral("none.conf"))), Preferences());
    }

    void recentFilesNewestFirstOnceEach()
    {
        Preferences p;
        for (int i = 0; i < MaxRecentFiles + 3; ++i)
            addRecentFile(p, QStringLiteral("/f%1.LTO").arg(i));
        addRecentFile(p, QStringLiteral("/f5.LTO"));
        QCOMPARE(p.recentFiles.size(), MaxRecentFiles);
        QCOMPARE(p.recentFiles.first(), QStringLiteral("/f5.LTO"));
        QCOMPARE(p.recentFiles.count(QStringLiteral("/f5.LTO")), 1);
        QCOMPARE(p.recentFiles.at(1), QStringLiteral("/f10.LTO"));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
