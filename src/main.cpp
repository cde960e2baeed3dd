#include "cli.h"
#include "shell/application.h"
#include "shell/mdicontainer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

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
    const QCommandLineOption dirOption(QStringLiteral("dir"),
                                       QStringLiteral("The program's directory."),
                                       QStringLiteral("DIR"));
    parser.addOption(dirOption);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A database to open."),
                                 QStringLiteral("[FILE.LTO]"));
    parser.process(app);

    Application program(parser.value(dirOption));
    program.frame().show();
    return QApplication::exec();
}
