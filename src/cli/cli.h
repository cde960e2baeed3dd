#pragma once

#include <QStringList>

class QTextStream;

namespace cli {

// True when `word` names a headless subcommand (or asks for --help).
bool isSubcommand(const QString& word);

// Runs the subcommand in arguments[1] with the rest; results go to `out`,
// catalogue messages of failures to `err`. Returns the exit status.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace cli
