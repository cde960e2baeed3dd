#include "databasefile.h"

namespace cli {

// Stands in until the subcommands are joined to the database file reader.
Result<DrawDatabase> loadDatabaseFile(const QString&)
{
    return Failure{13, {}, {}};
}

} // namespace cli
