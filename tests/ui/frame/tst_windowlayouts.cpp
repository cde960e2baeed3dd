#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "ui/database/extractdialog.h"
#include "ui/database/recordoperationdialog.h"
#include "ui/dialogs/filedialog.h"
#include "ui/dialogs/messagedialog.h"
#include "ui/dialogs/questiondialog.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/frame/mainframe.h"
#include "ui/investment/insertlinedialog.h"

#include <QTemporaryDir>
#include <QTest>

#include "drawsfixture.h"
#include "layoutcheck.h"
#include "testlocale.h"
#include "testservices.h"

#include <functional>

Q_DECLARE_METATYPE(WindowId)

namespace {

// A 6/49 database of 300 weekly draws: enough to fill every grid.
DrawDatabase sampleDatabase()
{
    QList<QList<int>> draws;
    for (int r = 0; r < 300; ++r) {
        QList<int> draw;
        for (int i = 0; i < 6; ++i)
            draw << (r * 7 + i * 11) % 49 + 1;
        draws << draw;
    }
    DrawDatabase db = drawsFixture(49, 6, draws, QDate(2020, 1, 4), 7);
    db.title = QStringLiteral("Sample 6 from 49");
    db.fileName = QStringLiteral("SAMPLE.LTO");
    return db;
}

// A Powerball-shaped game file of 300 draws: 5 of 69 and 1 of 26.
Game powerballGame()
{
    Game game = Game::create(parseGameShape(QStringLiteral("5/69+1/26")).value()).value();
    game.setTitle(QStringLiteral("Powerball"));
    QDate date(2020, 1, 4);
    for (int r = 0; r < 300; ++r) {
        QList<int> main;
        for (int i = 0; i < 5; ++i)
            main << (r * 7 + i * 13) % 69 + 1;
        (void)game.addDraw(date, main, QList<int>{r % 26 + 1});
        date = date.addDays(7);
    }
    return game;
}

QString faultText(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

} // namespace

// Every window at its smallest allowed size and at a large one: no control
// lies on another, none is cut off, every text fits. The suite runs once at
// 1x and once with QT_SCALE_FACTOR=2.
class TestWindowLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        m_state.programDir = m_dir.path();
        putDatabase(m_state, sampleDatabase());
        m_powerball.programDir = m_dir.path();
        m_powerball.game = powerballGame();
        m_powerball.fileName = QStringLiteral("POWERBALL.drawwise");
        m_powerball.format = FileFormat::GameFile;
    }

    void childWindows_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<bool>("powerball");
        const struct {
            const char* name;
            WindowId id;
        } windows[] = {{"main menu", WindowId::Menu},
                       {"database editor", WindowId::Database},
                       {"investment tracker", WindowId::MoneySheet},
                       {"graph", WindowId::Graph},
                       {"hot cold due", WindowId::HotCold},
                       {"check winners", WindowId::CheckWinners},
                       {"pick-a-winner", WindowId::Pick},
                       {"wheel", WindowId::Wheel},
                       {"randomness", WindowId::Randomness},
                       {"backtest", WindowId::Backtest}};
        for (const auto& w : windows)
            QTest::addRow("%s", w.name) << w.id << false;
        // A range to 69 and a second pool: more count grids and bars.
        for (const auto& w : windows)
            if (w.id != WindowId::MoneySheet)
                QTest::addRow("%s, Powerball game", w.name) << w.id << true;
    }
    void childWindows()
    {
        QFETCH(WindowId, id);
        QFETCH(bool, powerball);
        TestServices t;
        AppState& state = powerball ? m_powerball : m_state;
        MainFrame frame(state, t.services);
        frame.show();
        if (id != WindowId::Menu)
            frame.showWindow(id);
        QVERIFY(frame.activeWindow() && frame.activeWindow()->id() == id);
        QCoreApplication::processEvents();
        for (const QSize size : {frame.minimumSizeHint(), QSize(1900, 1150)}) {
            frame.resize(size);
            QCoreApplication::processEvents();
            const QStringList faults = layoutFaults(frame.activeWindow());
            QVERIFY2(
                faults.isEmpty(),
                qPrintable(QStringLiteral("at %1x%2:\n").arg(frame.width()).arg(frame.height()) +
                           faultText(faults)));
        }
    }

    void dialogs_data()
    {
        QTest::addColumn<std::function<QWidget*(AppState&, TestServices&, WindowHost&)>>("make");
        using Make = std::function<QWidget*(AppState&, TestServices&, WindowHost&)>;
        QTest::addRow("message") << Make([](AppState&, TestServices&, WindowHost&) -> QWidget* {
            return new MessageDialog(messageText(Message::NoRecordsToWorkWith),
                                     MessageKind::Information, nullptr);
        });
        QTest::addRow("question") << Make([](AppState&, TestServices&, WindowHost&) -> QWidget* {
            return new QuestionDialog(questionText(Question::EraseDatabase), nullptr);
        });
        QTest::addRow("settings") << Make([](AppState& s, TestServices& t, WindowHost& h) {
            return new SettingsDialog(s, t.prompter, h);
        });
        QTest::addRow("file dialog") << Make([](AppState& s, TestServices& t, WindowHost&) {
            return new FileDialog(FileKind::Database, FileAction::Open, QString(), s.programDir,
                                  t.prompter);
        });
        QTest::addRow("record operation") << Make(
            [](AppState& s, TestServices&, WindowHost&) { return new RecordOperationDialog(s); });
        QTest::addRow("extract") << Make([](AppState& s, TestServices& t, WindowHost& h) {
            return new ExtractDialog(s, t.services, h);
        });
        QTest::addRow("insert line") << Make([](AppState&, TestServices&, WindowHost&) -> QWidget* {
            return new InsertLineDialog(104);
        });
    }
    void dialogs()
    {
        QFETCH(std::function<QWidget*(AppState&, TestServices&, WindowHost&)>, make);
        TestServices t;
        MainFrame frame(m_state, t.services);
        std::unique_ptr<QWidget> dialog(make(m_state, t, frame));
        dialog->show();
        // Hints settle once the shown window has been polished.
        QCoreApplication::processEvents();
        for (const QSize size : {dialog->minimumSizeHint(), dialog->minimumSizeHint() * 2}) {
            dialog->resize(size);
            QCoreApplication::processEvents();
            const QStringList faults = layoutFaults(dialog.get());
            QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
        }
    }

private:
    QTemporaryDir m_dir;
    AppState m_state;
    AppState m_powerball;
};

QTEST_MAIN(TestWindowLayouts)
#include "tst_windowlayouts.moc"
