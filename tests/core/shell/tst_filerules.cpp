/*
 * Checks the rules behind a file dialog's name box: what counts as a name's extension, whether an
 * entry is accepted, changes the listing or is refused, and which files a pattern lists.
 * initTestCase builds a small tree of empty files in a temporary folder, and the later tests reach
 * it through m_root. The accept rows name folders relative to that root; accept() turns them into
 * full paths, makes one call for each row and compares the fields that belong to the expected
 * action.
 */
#include "shell/filerules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "testlocale.h"

using filerules::AcceptOutcome;
using Action = AcceptOutcome::Action;

Q_DECLARE_METATYPE(FileKind)
Q_DECLARE_METATYPE(FileAction)
Q_DECLARE_METATYPE(AcceptOutcome::Action)

class TestFileRules : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, and a failure here ends the run, so no row is
    // judged against a half-built tree.
    void initTestCase()
    {
        fixTestLocale();
        QVERIFY(m_root.isValid());
        QDir root(m_root.path());
        QVERIFY(root.mkpath(QStringLiteral("sub")));
        QVERIFY(root.mkpath(QStringLiteral(".hidden")));
        // The folders have to exist by now: opening sub/IN.LTO for writing creates the file but
        // not its folder. The mixed case of the names lets the rows tell the stored spelling from
        // the typed one.
        for (const char* name : {"WEEK.LTO", "Other.lto", "MONEY.INV", "sub/IN.LTO"}) {
            QFile f(root.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }

    void extension_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("extension");
        QTest::addRow("upper case") << "week.lto"
                                    << ".LTO";
        // The extension runs from the first dot of the name and is upper-cased, so my.week.lto
        // gives .WEEK.LTO and not .LTO. accept() is expected to refuse the same name below.
        QTest::addRow("from the first dot") << "my.week.lto"
                                            << ".WEEK.LTO";
        QTest::addRow("none") << "week"
                              << "";
        QTest::addRow("dots in folders do not count") << "~/.local/x.lto"
                                                      << ".LTO";
    }
    void extension()
    {
        QFETCH(QString, text);
        QFETCH(QString, extension);
        QCOMPARE(filerules::extensionOf(text), extension);
    }

    void accept_data()
    {
        // Each row streams its values in the order the columns are added here. mode is the action
        // asked for, action the outcome expected. file is compared only for Accept and pattern
        // only for Navigate, so in other rows those two columns have no effect.
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<FileAction>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clickedDir"); // relative to the root; empty: typing
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("dir"); // relative to the root
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown"); // name box afterwards, or the refusal text

        const auto db = FileKind::Database;
        const auto open = FileAction::Open;
        const auto save = FileAction::Save;
        QTest::addRow("lower-case name takes the listed name") << db << open << "week.lto"
                                                               << "" << Action::Accept << ""
                                                               << "WEEK.LTO"
                                                               << ""
                                                               << "WEEK.LTO";
        // The result takes the spelling on disk, Other.lto, not the typed one or an upper-cased
        // one.
        QTest::addRow("mixed-case listed name") << db << open << "OTHER.LTO"
                                                << "" << Action::Accept << ""
                                                << "Other.lto"
                                                << ""
                                                << "Other.lto";
        QTest::addRow("typed pattern lists") << db << open << "W*.LTO"
                                             << "" << Action::Navigate << ""
                                             << ""
                                             << "W*.LTO"
                                             << "W*.LTO";
        // Opening a name that matches no file is not refused: the folder stays the same and the
        // listing changes to *.lto.
        QTest::addRow("unknown name shows the pattern") << db << open << "nothere.lto"
                                                        << "" << Action::Navigate << ""
                                                        << ""
                                                        << "*.lto"
                                                        << "*.lto";
        QTest::addRow("two dots refused") << db << open << "my.week.lto"
                                          << "" << Action::Refuse << ""
                                          << ""
                                          << ""
                                          << "Must use .LTO";
        // A wildcard does not excuse the extension: W*.LTO above is listed, but *.* does not end
        // in .LTO and is refused.
        QTest::addRow("star dot star refused") << db << open << "*.*"
                                               << "" << Action::Refuse << ""
                                               << ""
                                               << ""
                                               << "Must use .LTO";
        QTest::addRow("no extension refused") << db << save << "week"
                                              << "" << Action::Refuse << ""
                                              << ""
                                              << ""
                                              << "Must use .LTO";
        // WEEK.LTO is there in the root, but a sheet has to end in .INV, so its presence does not
        // help.
        QTest::addRow("sheet wants .INV") << FileKind::Sheet << open << "WEEK.LTO"
                                          << "" << Action::Refuse << ""
                                          << ""
                                          << ""
                                          << "Must use .INV";
        QTest::addRow("sheet lower case") << FileKind::Sheet << open << "money.inv"
                                          << "" << Action::Accept << ""
                                          << "MONEY.INV"
                                          << ""
                                          << "MONEY.INV";
        // No such file exists, and a save accepts the name as typed, lower case included. Under
        // Open a name without a match ends in Navigate, as nothere.lto does.
        QTest::addRow("save a new name") << db << save << "new.lto"
                                         << "" << Action::Accept << ""
                                         << "new.lto"
                                         << ""
                                         << "new.lto";
        QTest::addRow("save never takes a pattern") << db << save << "*.lto"
                                                    << "" << Action::Navigate << ""
                                                    << ""
                                                    << "*.lto"
                                                    << "*.lto";
        // The typed folder is split off: sub becomes the directory, in.lto is matched against the
        // files there and found as IN.LTO, and the box keeps the bare name.
        QTest::addRow("typed path opens the file there") << db << open << "sub/in.lto"
                                                         << "" << Action::Accept << "sub"
                                                         << "IN.LTO"
                                                         << ""
                                                         << "IN.LTO";
        QTest::addRow("typed path and pattern") << db << open << "sub/*.LTO"
                                                << "" << Action::Navigate << "sub"
                                                << ""
                                                << "*.LTO"
                                                << "*.LTO";
        QTest::addRow("save keeps the name after the last slash") << db << save << "sub/x.lto"
                                                                  << "" << Action::Accept << "sub"
                                                                  << "x.lto"
                                                                  << ""
                                                                  << "x.lto";
        QTest::addRow("save through a hidden folder") << db << save << ".hidden/a.LTO"
                                                      << "" << Action::Accept << ".hidden"
                                                      << "a.LTO"
                                                      << ""
                                                      << "a.LTO";
        // %1 stands for the temporary root, whose path is known only at run time; accept() fills
        // it in before comparing.
        QTest::addRow("missing folder refused") << db << save << "nope/x.lto"
                                                << "" << Action::Refuse << ""
                                                << ""
                                                << ""
                                                << "No such directory: %1/nope";
        // This row and the next make the same click on sub. Under Save the typed name wins and the
        // file goes to the root; under Open the click wins and sub is listed.
        QTest::addRow("save ignores a directory click") << db << save << "new.lto"
                                                        << "sub" << Action::Accept << ""
                                                        << "new.lto"
                                                        << ""
                                                        << "new.lto";
        QTest::addRow("directory click opens it") << db << open << "*.lto"
                                                  << "sub" << Action::Navigate << "sub"
                                                  << ""
                                                  << "*.lto"
                                                  << "*.lto";
    }
    void accept()
    {
        QFETCH(FileKind, kind);
        QFETCH(FileAction, mode);
        QFETCH(QString, text);
        QFETCH(QString, clickedDir);
        QFETCH(Action, action);
        QFETCH(QString, dir);
        QFETCH(QString, file);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);

        const QDir root(m_root.path());
        filerules::AcceptInput in;
        in.kind = kind;
        in.action = mode;
        in.text = text;
        in.currentDir = root.path();
        in.pattern = filerules::kindInfo(kind).pattern;
        in.lastWasDirClick = !clickedDir.isEmpty();
        in.selectedDir = clickedDir.isEmpty() ? QString() : root.filePath(clickedDir);

        const AcceptOutcome out = filerules::accept(in);
        QCOMPARE(out.action, action);
        const QString expectedDir = dir.isEmpty() ? root.path() : root.filePath(dir);
        // A failed QCOMPARE leaves the function, so from here the expected action equals
        // out.action and the switch picks the checks that fit the outcome.
        switch (action) {
        case Action::Accept:
            // An accepted folder ends in a slash, so the file name can be appended directly. The
            // folder of a Navigate outcome has none: for sub the two end in sub/ and sub.
            QCOMPARE(out.dir, expectedDir + QLatin1Char('/'));
            QCOMPARE(out.file, file);
            QCOMPARE(out.text, shown);
            break;
        case Action::Navigate:
            QCOMPARE(out.dir, expectedDir);
            QCOMPARE(out.pattern, pattern);
            QCOMPARE(out.text, shown);
            break;
        case Action::Refuse:
            QCOMPARE(out.message, QString(shown).replace(QStringLiteral("%1"), root.path()));
            // After a refusal the box falls back to the kind's own pattern, whatever was typed.
            QCOMPARE(out.text, filerules::kindInfo(kind).pattern);
            break;
        }
    }

    // One folder is listed without its subfolders, so IN.LTO is absent, and the order counts too.
    // This runs after the accept rows, so an accepted save must not create its file: a new.lto in
    // the root would be a third entry.
    void listIgnoresCase()
    {
        QCOMPARE(filerules::listFiles(m_root.path(), QStringLiteral("*.lto")),
                 QStringList({QStringLiteral("Other.lto"), QStringLiteral("WEEK.LTO")}));
        // The result ends in exactly one slash: a lone / gains no second one, and the two after
        // /tmp are folded into one.
        QCOMPARE(filerules::withSlash(QStringLiteral("/")), QStringLiteral("/"));
        QCOMPARE(filerules::withSlash(QStringLiteral("/tmp//")), QStringLiteral("/tmp/"));
    }

private:
    // Its destructor removes the folder with its contents, so the tree lasts as long as the test
    // object.
    QTemporaryDir m_root;
};

QTEST_GUILESS_MAIN(TestFileRules)
#include "tst_filerules.moc"
