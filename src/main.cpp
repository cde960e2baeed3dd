#include "cli.h"
#include "shell/application.h"
#include "shell/mdicontainer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    if (argc > 1 && cli::isSubcommand(QString::fromLocal8Bit(argv[1]))) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Drawwise"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        return cli::run(QCoreApplication::arguments(), out, err);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Drawwise"));

    QCommandLineParser parser;
    const QCommandLineOption dirOption(
        QStringLiteral("dir"), QStringLiteral("The program's directory."), QStringLiteral("DIR"));
    parser.addOption(dirOption);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A database to open."),
                                 QStringLiteral("[FILE.LTO]"));
    parser.process(app);
    // Resolved before the program's directory becomes the current one.
    const QStringList files = parser.positionalArguments();
    const QString startFile =
        files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();

    Application program(parser.value(dirOption));
    program.frame().show();
    if (!startFile.isEmpty())
        QTimer::singleShot(0, &program.frame(),
                           [&program, startFile] { program.openDatabase(startFile); });
    return QApplication::exec();
}
