#include "core/common/appstate.h"
#include "core/database/ltofile.h"
#include "core/game/gamefile.h"
#include "ui/frame/application.h"
#include "ui/frame/mainframe.h"
#include "ui/frame/mainmenu.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "drawsfixture.h"
#include "testservices.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(WindowId)

class TestMdiContainer : public QObject {
    Q_OBJECT
private slots:
    void menuShowsItsButtons()
    {
        AppState state;
        TestServices t;
        MainFrame frame(state, t.services);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Drawwise Menu"));
        QCOMPARE(frame.menu()->button("LoadFile")->text(),
                 QStringLiteral("&Open a File from Disk"));
        QCOMPARE(frame.menu()->button("Exit1Butt")->text(), QStringLiteral("E&xit from Program"));
        frame.menu()->button("CheckWin")->click();
        QCOMPARE(t.prompter.messageNumbers(), QList<int>{44});
    }

    // The windows' button letters (Alt+H for every Quick Help) are theirs
    // alone: the menu bar's titles must not take the same ones.
    void menuBarLeavesTheButtonLettersAlone()
    {
        AppState state;
        putDatabase(state, checkFixture());
        TestServices t;
        MainFrame frame(state, t.services);
        frame.show();
        QSet<QString> menuLetters;
        for (QAction* menu : frame.menuBar()->actions())
            if (!QKeySequence::mnemonic(menu->text()).isEmpty())
                menuLetters << QKeySequence::mnemonic(menu->text()).toString();
        for (WindowId id : {WindowId::Menu, WindowId::Database, WindowId::Pick, WindowId::Graph,
                            WindowId::CheckWinners, WindowId::MoneySheet, WindowId::HotCold,
                            WindowId::Wheel, WindowId::Randomness, WindowId::Backtest}) {
            frame.showWindow(id);
            for (QAbstractButton* b : frame.activeWindow()->findChildren<QAbstractButton*>()) {
                const QString letter = QKeySequence::mnemonic(b->text()).toString();
                QVERIFY2(letter.isEmpty() || !menuLetters.contains(letter),
                         qPrintable(b->objectName() + u" "_s + letter));
            }
        }
    }

    // The analyses of the draws open from the Windows menu, and only with
    // draws to look at.
    void windowsMenuOpensTheAnalyses_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<WindowId>("id");
        QTest::newRow("randomness") << u"RandomnessAction"_s << WindowId::Randomness;
        QTest::newRow("backtest") << u"BacktestAction"_s << WindowId::Backtest;
    }
    void windowsMenuOpensTheAnalyses()
    {
        QFETCH(QString, action);
        QFETCH(WindowId, id);
        AppState state;
        TestServices t;
        MainFrame frame(state, t.services);
        auto* open = frame.findChild<QAction*>(action);
        QVERIFY(open);
        open->trigger();
        QCOMPARE(t.prompter.messageNumbers(), QList<int>{44});
        QCOMPARE(frame.activeWindow()->id(), WindowId::Menu);
        putDatabase(state, checkFixture());
        open->trigger();
        QCOMPARE(frame.activeWindow()->id(), id);
    }

    // Open Recent and the file named on the command line (as the file
    // manager hands it over) open either format.
    void recentAndStartFilesOpenEitherFormat()
    {
        QTemporaryDir dir;
        const QString home = QDir::currentPath();
        Application program(dir.path(), dir.filePath(u"drawwise.conf"_s));
        QDir::setCurrent(home);
        MainFrame& frame = program.frame();
        frame.show();
        Game game = Game::create(parseGameShape(u"5/69+1/26"_s).value()).value();
        game.setTitle(u"Powerball"_s);
        QVERIFY(!game.addDraw(QDate(2026, 6, 3), QList<int>{1, 20, 33, 61, 69}, QList<int>{26}));
        const QString gamePath = dir.filePath(u"PB.drawwise"_s);
        QVERIFY(!saveGameFile(game, gamePath));
        const QString ltoPath = dir.filePath(u"week.lto"_s);
        QVERIFY(!saveDatabaseFile(checkFixture(), ltoPath));

        frame.noteRecentFile(gamePath);
        frame.findChild<QMenu*>(QStringLiteral("RecentMenu"))->actions().value(0)->trigger();
        QCOMPARE(program.state().game, game);
        QCOMPARE(program.state().fileName, u"PB.drawwise"_s);
        QCOMPARE(program.state().format, FileFormat::GameFile);
        QVERIFY(frame.window(WindowId::Database));
        QCOMPARE(frame.fileStatus(), u"Powerball (PB.drawwise): 1 draw"_s);

        program.openFile(ltoPath);
        QCOMPARE(program.state().game, gameOf(checkFixture()));
        QCOMPARE(program.state().fileName, u"week.lto"_s);
        QCOMPARE(program.state().format, FileFormat::Lto);
        QVERIFY(!program.state().changed);
    }

    // The frame opens where the user left it, from the desktop's config
    // folder, never from Personal.Lot.
    void remembersItsSizeAndPlace()
    {
        QTemporaryDir dir;
        AppState state;
        state.programDir = dir.path();
        state.preferencesPath = dir.filePath(u"config/Drawwise/drawwise.conf"_s);
        TestServices t;
        {
            MainFrame frame(state, t.services);
            frame.show();
            frame.resize(700, 520);
            frame.move(30, 20);
            QVERIFY(frame.close());
        }
        const Preferences saved = readPreferences(state.preferencesPath);
        QCOMPARE(saved.frameGeometry.size(), QSize(700, 520));
        QVERIFY(!QFile::exists(dir.filePath(u"Personal.Lot"_s)));
        AppState again;
        again.preferences = saved;
        MainFrame frame(again, t.services);
        QCOMPARE(frame.size(), QSize(700, 520));
    }

    void statusBarNamesTheFileInMemory()
    {
        AppState state;
        TestServices t;
        MainFrame frame(state, t.services);
        QCOMPARE(frame.fileStatus(), u"No database in memory"_s);
        state.game = gameOf(checkFixture());
        state.fileName = u"TEST.LTO"_s;
        frame.refreshMenuInfo();
        QCOMPARE(frame.fileStatus(), u"Test Lotto (TEST.LTO): 6 draws"_s);
        state.changed = true;
        frame.refreshMenuInfo();
        QVERIFY(frame.statusBar()
                    ->findChild<QLabel*>(u"FileStatus"_s)
                    ->text()
                    .endsWith(u", unsaved changes"_s));
    }

    void exitProcedure_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QList<int>>("questions");
        QTest::addColumn<bool>("exits");
        QTest::addRow("unchanged") << false << 3 << QList<bool>{} << QList<int>{} << true;
        QTest::addRow("changed, no records") << true << 0 << QList<bool>{} << QList<int>{} << true;
        QTest::addRow("changed, go back")
            << true << 3 << QList<bool>{true} << QList<int>{3} << false;
        QTest::addRow("changed, erase") << true << 3 << QList<bool>{false} << QList<int>{3} << true;
    }
    void exitProcedure()
    {
        QFETCH(bool, changed);
        QFETCH(int, records);
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, questions);
        QFETCH(bool, exits);
        AppState state;
        DrawDatabase db =
            drawsFixture(49, 6, generatedDraws(records, 6, [](int r, int i) { return r + i; }));
        db.fileName = QStringLiteral("WEEK.LTO");
        db.changed = changed;
        putDatabase(state, db);
        TestServices t;
        t.prompter.answers = answers;
        MainFrame frame(state, t.services);
        frame.show();
        QCOMPARE(frame.close(), exits);
        QCOMPARE(t.prompter.questionNumbers(), questions);
        if (!questions.isEmpty())
            QCOMPARE(t.prompter.questions.first().param1, QStringLiteral("WEEK.LTO"));
    }
};

QTEST_MAIN(TestMdiContainer)
#include "tst_mainframe.moc"
