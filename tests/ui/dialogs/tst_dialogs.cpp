/*
 * Drives the question and message dialogs with synthetic key presses and checks the answers,
 * titles, icons and text they show. Opening a modal dialog blocks the test, so a zero-delay timer
 * is queued first and fires inside the dialog's own event loop, where it presses a key or inspects
 * the window and closes it. The last test shows its box without blocking and drives it directly.
 */
#include "core/common/appstate.h"
#include "core/common/clock.h"
#include "ui/dialogs/dialogprompter.h"
#include "ui/dialogs/messagedialog.h"
#include "ui/dialogs/questiondialog.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "testlocale.h"

using namespace Qt::StringLiterals;

namespace {

// Presses `key` in whichever modal dialog is open once the event loop runs.
void pressInModal(Qt::Key key)
{
    // Must be queued before the dialog opens. A failed QVERIFY in here leaves only the lambda, so
    // no key is sent and the dialog stays open.
    QTimer::singleShot(0, [key] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        // The focused widget gets the key, as with real typing; the dialog itself is the fallback
        // when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
        QTest::keyClick(target, key);
    });
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void enterRightAfterOpeningAnswersYes()
    {
        QuestionDialog dialog(QStringLiteral(" Continue with Printout."), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Question"));
        pressInModal(Qt::Key_Return);
        dialog.exec();
        QCOMPARE(dialog.answer(), QuestionDialog::Answer::Yes);
    }

    void dismissedQuestion_data()
    {
        // These numbers are cast to Question in the test, so renumbering that enum changes which
        // question a row asks.
        QTest::addColumn<int>("question");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("yes");
        // Question 3 expects true for Esc here and for Enter in the last row, while Esc on 1 or 4
        // expects false.
        QTest::addRow("erase database: Esc goes back") << 3 << Qt::Key_Escape << true;
        QTest::addRow("erase sheet: Esc goes back") << 5 << Qt::Key_Escape << true;
        QTest::addRow("printout: Esc is No") << 1 << Qt::Key_Escape << false;
        QTest::addRow("delete: Esc is No") << 4 << Qt::Key_Escape << false;
        QTest::addRow("erase database: Enter is Yes") << 3 << Qt::Key_Return << true;
    }
    void dismissedQuestion()
    {
        QFETCH(int, question);
        QFETCH(Qt::Key, key);
        QFETCH(bool, yes);
        AppState state;
        FixedClock clock(QDateTime(QDate(2026, 6, 10), QTime(12, 0)));
        DialogPrompter prompter(state, clock, nullptr);
        pressInModal(key);
        QCOMPARE(prompter.ask(Question(question), QStringLiteral("WEEK.LTO")), yes);
    }

    // Titled and iconed by what they are, sized to their text.
    void messagesSayWhatTheyAre_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("title");
        QTest::addRow("file error") << int(Message::FileNotFound) << u"Error"_s;
        QTest::addRow("entry to correct") << int(Message::DuplicateNumbers) << u"Warning"_s;
        QTest::addRow("nothing to do") << int(Message::NoDataToPrint) << u"Information"_s;
        QTest::addRow("long text") << int(Message::NoRecordsToWorkWith) << u"Information"_s;
    }
    void messagesSayWhatTheyAre()
    {
        QFETCH(int, message);
        QFETCH(QString, title);
        AppState state;
        FixedClock clock(QDateTime(QDate(2026, 6, 10), QTime(12, 0)));
        DialogPrompter prompter(state, clock, nullptr);
        // Locals carry the findings out of the dialog. Both flags start false, so a lambda that
        // stops early still fails the test.
        QString seenTitle;
        bool iconShown = false;
        bool wholeTextShows = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            seenTitle = modal->windowTitle();
            auto* icon = modal->findChild<QLabel*>(u"MessageIcon"_s);
            iconShown = icon && !icon->pixmap().isNull();
            auto* text = modal->findChild<QPlainTextEdit*>(u"TextMsg"_s);
            // A scroll bar maximum of 0 leaves nothing to scroll to, so the text fits in that
            // direction.
            wholeTextShows = text->verticalScrollBar()->maximum() == 0 &&
                             text->horizontalScrollBar()->maximum() == 0;
            // Comes last because closing lets showMessage return.
            modal->close();
        });
        prompter.showMessage(Message(message), {}, {});
        QCOMPARE(seenTitle, title);
        QVERIFY(iconShown);
        // The old 176-pixel box cut its text; now it opens at the text's size.
        QVERIFY(wholeTextShows);
    }

    void messageCannotBeEdited()
    {
        MessageDialog box(QStringLiteral("Must be from 1 to 10"), MessageKind::Warning, nullptr);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        auto* text = box.findChild<QPlainTextEdit*>(QStringLiteral("TextMsg"));
        QTest::keyClicks(text, QStringLiteral("abc"));
        QCOMPARE(box.text(), QStringLiteral("Must be from 1 to 10"));
        // In an editable field Return would insert a line break, so the unchanged text also proves
        // that it was not typed.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(box.text(), QStringLiteral("Must be from 1 to 10"));
        QVERIFY(!box.isVisible()); // Enter reaches E&xit
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
