#include "core/common/appstate.h"
#include "ui/database/csvimportdialog.h"
#include "ui/database/extractdialog.h"
#include "ui/database/recordoperationdialog.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/frame/mainframe.h"
#include "ui/frame/mainmenu.h"
#include "ui/investment/insertlinedialog.h"
#include "ui/widgets/numberbox.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "drawsfixture.h"
#include "testlocale.h"
#include "testservices.h"

// Text that reaches a box by pasting, dropping or a programmatic insert
// meets the same rules as typed keys: number boxes take digits only, every
// box keeps to its length, and no double quote enters a text written into a
// file.

namespace {

// The boxes whose text is written between quotes into a file.
const QStringList QuotedBoxes = {QStringLiteral("InFileName"), QStringLiteral("InSy"),
                                 QStringLiteral("InMyName"), QStringLiteral("Title")};

// The forms that hold input boxes: feature windows and their dialogs.
enum class Form {
    Database,
    PickWindow,
    Graph,
    CheckWin,
    HotCold,
    InvTrack,
    Settings,
    ExtractDialog,
    RecordNumber,
    InsertLine,
    CsvImport,
    Wheel
};

struct Frame {
    AppState state;
    TestServices t;
    MainFrame frame{state, t.services};
    std::unique_ptr<QWidget> dialog;

    Frame()
    {
        DrawDatabase db = drawsFixture(
            49, 6,
            generatedDraws(40, 6, [](int r, int i) { return 1 + (r * 5 + (i + 2) * 7) % 49; }),
            QDate(2026, 1, 3), 7);
        db.title = QStringLiteral("Lotto");
        putDatabase(state, db);
        frame.show();
    }

    QWidget* open(Form form)
    {
        const auto window = [this](WindowId id) {
            frame.showWindow(id);
            return frame.window(id);
        };
        switch (form) {
        case Form::Database:
            return window(WindowId::Database);
        case Form::PickWindow:
            return window(WindowId::Pick);
        case Form::Graph:
            return window(WindowId::Graph);
        case Form::CheckWin:
            return window(WindowId::CheckWinners);
        case Form::HotCold:
            return window(WindowId::HotCold);
        case Form::InvTrack:
            return window(WindowId::MoneySheet);
        case Form::Wheel:
            return window(WindowId::Wheel);
        case Form::Settings:
            dialog = std::make_unique<SettingsDialog>(state, t.prompter, frame);
            break;
        case Form::ExtractDialog:
            dialog = std::make_unique<ExtractDialog>(state, t.services, frame);
            break;
        case Form::RecordNumber:
            dialog = std::make_unique<RecordOperationDialog>(state);
            break;
        case Form::InsertLine:
            dialog = std::make_unique<InsertLineDialog>(5);
            break;
        case Form::CsvImport:
            dialog = std::make_unique<CsvImportDialog>(state.game, drawLimit(state),
                                                       QStringLiteral("2026-06-06,1,2,3,4,5,6\n"),
                                                       QStringLiteral("draws.csv"));
            break;
        }
        dialog->show();
        return dialog.get();
    }
};

enum class Method { Paste, Drop, Insert };

void deliver(QLineEdit* box, Method method, const QString& text)
{
    box->setFocus();
    switch (method) {
    case Method::Paste:
        QApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence::Paste);
        break;
    case Method::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at = box->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    case Method::Insert:
        box->insert(text);
        break;
    }
}

// What a box may end up holding after `offered` arrived in an empty box.
QString verdict(const QLineEdit* box, const QString& offered, const QString& result)
{
    if (result.size() > box->maxLength())
        return QStringLiteral("longer than the box");
    if (result.contains(QLatin1Char('"')) && QuotedBoxes.contains(box->objectName()))
        return QStringLiteral("holds a quote");
    const bool digits =
        qobject_cast<const NumberBox*>(box) || box->objectName() == QLatin1String("CurVal");
    if (digits) {
        for (QChar c : result)
            if (!c.isDigit())
                return QStringLiteral("holds what a key would be refused");
        bool allDigits = !offered.isEmpty();
        for (QChar c : offered)
            allDigits = allDigits && c.isDigit();
        if (allDigits && result != offered.left(box->maxLength()))
            return QStringLiteral("lost digits");
    } else if (box->objectName() == QLatin1String("InDate")) {
        for (QChar c : result)
            if (!QStringLiteral("0123456789.-/").contains(c))
                return QStringLiteral("holds a character no date has");
    }
    QString kept = offered;
    if (QuotedBoxes.contains(box->objectName()))
        kept.remove(QLatin1Char('"'));
    if (!kept.startsWith(result))
        return QStringLiteral("made up text");
    return QString();
}

} // namespace

class TestTypedInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void offeredTextMeetsTheBoxRules_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("box");
        const QList<std::pair<Form, const char*>> forms = {{Form::Database, "LDbase"},
                                                           {Form::PickWindow, "Lottery"},
                                                           {Form::Graph, "LGraph"},
                                                           {Form::CheckWin, "LCheckWin"},
                                                           {Form::HotCold, "LHotCold"},
                                                           {Form::InvTrack, "LInvTrack"},
                                                           {Form::Settings, "ChangeFnt"},
                                                           {Form::ExtractDialog, "Extract"},
                                                           {Form::RecordNumber, "InRecNum"},
                                                           {Form::InsertLine, "InInvNum"},
                                                           {Form::CsvImport, "CsvImportDialog"},
                                                           {Form::Wheel, "LWheel"}};
        int boxes = 0;
        for (const auto& [form, name] : forms) {
            Frame f;
            QWidget* w = f.open(form);
            QVERIFY(w);
            for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
                // Inside a composite widget, such as a spin box; a date box
                // (the period chooser's) fixes up what it is offered into a
                // date of its range, by its own rules.
                if (box->objectName().isEmpty() ||
                    qobject_cast<QDateTimeEdit*>(box->parentWidget()))
                    continue;
                QTest::addRow("%s %s", name, qPrintable(box->objectName()))
                    << int(form) << box->objectName();
                ++boxes;
            }
        }
        QVERIFY(boxes > 30);
    }

    void offeredTextMeetsTheBoxRules()
    {
        QFETCH(int, form);
        QFETCH(QString, box);
        const QStringList offers = {
            QStringLiteral("7"),
            QStringLiteral("12345678901234567890123456789012345678901234567890123456789"),
            QStringLiteral("1x"),
            QStringLiteral("-5"),
            QStringLiteral("\""),
            QStringLiteral("a\"b"),
            QStringLiteral("12/05/2026"),
            QStringLiteral("Name \"quoted\" ") + QString(120, QLatin1Char('n')),
            QStringLiteral("3\n4"),
        };
        for (Method method : {Method::Paste, Method::Drop, Method::Insert}) {
            for (const QString& offered : offers) {
                Frame f;
                QWidget* w = f.open(Form(form));
                auto* edit = w->findChild<QLineEdit*>(box);
                QVERIFY(edit);
                // A disabled box takes nothing; Insert is the program's own call.
                const bool readOnly = edit->isReadOnly() || !edit->isEnabled();
                if (readOnly && method == Method::Insert)
                    continue;
                const QString before = edit->text();
                if (!readOnly)
                    edit->clear();
                deliver(edit, method, offered);
                const QString where = QStringLiteral("%1 by method %2 gave \"%3\": ")
                                          .arg(offered.left(20))
                                          .arg(int(method))
                                          .arg(edit->text());
                if (readOnly) {
                    QVERIFY2(edit->text() == before, qPrintable(where + u"display box changed"));
                    continue;
                }
                const QString fault = verdict(edit, offered, edit->text());
                QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            }
        }
    }

    // The money grid takes typing only, key by key, and no quote in a
    // description.
    void moneyGridRefusesPastedDroppedAndQuotes()
    {
        Frame f;
        QWidget* w = f.open(Form::InvTrack);
        auto* grid = w->findChild<QTableView*>(QStringLiteral("IGrid"));
        QVERIFY(grid);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        const auto cell = [grid](int column) {
            return grid->model()->index(0, column).data().toString();
        };

        QApplication::clipboard()->setText(QStringLiteral("Pasted"));
        QTest::keySequence(grid, QKeySequence::Paste);
        QCOMPARE(cell(0), QString());
        QMimeData data;
        data.setText(QStringLiteral("Dropped"));
        const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
        QCOMPARE(cell(0), QString());

        QTest::keyClicks(grid, QStringLiteral("Say \"hi\""));
        QCOMPARE(cell(0), QStringLiteral("Say hi"));
    }
};

QTEST_MAIN(TestTypedInput)
#include "tst_typedinput.moc"
