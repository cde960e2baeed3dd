#include "core/common/appstate.h"
#include "ui/dialogs/filedialogpicker.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "scriptedprompter.h"
#include "testlocale.h"

// The desktop's dialog under the program's rules: what it hands back is
// refused, mapped to the real file or accepted as the program's own dialog
// would.
class TestFileDialogPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        QFile(m_dir.filePath(QStringLiteral("Sample.LTO"))).open(QIODevice::WriteOnly);
        QFile(m_dir.filePath(QStringLiteral("Money.INV"))).open(QIODevice::WriteOnly);
    }

    void rules_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("handedBack"); // one per time the dialog opens
        QTest::addColumn<QString>("chosen");         // empty: cancelled
        QTest::addColumn<QStringList>("refusals");
        const int db = int(FileKind::Database);
        const int sheet = int(FileKind::Sheet);
        const int open = int(FileAction::Open);
        const int save = int(FileAction::Save);
        QTest::addRow("open as typed in another case")
            << db << open << QStringList{u"sample.lto"_qs} << u"Sample.LTO"_qs << QStringList();
        QTest::addRow("save needs the extension, asked again")
            << db << save << QStringList{u"week.txt"_qs, u"week.lto"_qs} << u"week.lto"_qs
            << QStringList{u"Must use .LTO or .drawwise"_qs};
        QTest::addRow("refused, then cancelled")
            << sheet << save << QStringList{u"money"_qs, QString()} << QString()
            << QStringList{u"Must use .INV"_qs};
        QTest::addRow("sheet opens")
            << sheet << open << QStringList{u"Money.INV"_qs} << u"Money.INV"_qs << QStringList();
        QTest::addRow("cancelled")
            << db << open << QStringList{QString()} << QString() << QStringList();
    }
    void rules()
    {
        QFETCH(int, kind);
        QFETCH(int, action);
        QFETCH(QStringList, handedBack);
        QFETCH(QString, chosen);
        QFETCH(QStringList, refusals);
        AppState state;
        state.programDir = m_dir.path();
        ScriptedPrompter prompter;
        FileDialogPicker picker(state, prompter);
        int opened = 0;
        picker.setDesktopDialog([&](FileKind, FileAction, const QString& start, QWidget*) {
            // Each time it starts in the folder the user was in.
            if (opened > 0)
                [&] {
                    QVERIFY(start.startsWith(m_dir.path()));
                }();
            const QString name = handedBack.value(opened++);
            return name.isEmpty() ? QString() : m_dir.filePath(name);
        });
        const FileChoice choice =
            picker.choose(FileKind(kind), FileAction(action), QString(), m_dir.path());
        QCOMPARE(choice.cancelled, chosen.isEmpty());
        if (!chosen.isEmpty()) {
            QCOMPARE(choice.file, chosen);
            QCOMPARE(choice.dir, m_dir.path() + u'/');
        }
        QCOMPARE(prompter.plain, refusals);
        QCOMPARE(opened, handedBack.size());
    }

    void ownDialogIsASettingAway()
    {
        AppState state;
        state.preferences.ownFileDialog = true;
        ScriptedPrompter prompter;
        FileDialogPicker picker(state, prompter);
        bool desktopAsked = false;
        picker.setDesktopDialog([&](FileKind, FileAction, const QString&, QWidget*) {
            desktopAsked = true;
            return QString();
        });
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QCOMPARE(modal->objectName(), u"FileInfo"_qs);
                modal->close();
            }
        });
        const FileChoice choice =
            picker.choose(FileKind::Database, FileAction::Open, QString(), m_dir.path());
        QVERIFY(choice.cancelled);
        QVERIFY(!desktopAsked);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFileDialogPicker)
#include "tst_filedialogpicker.moc"
