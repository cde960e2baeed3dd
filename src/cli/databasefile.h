#pragma once

#include "database/drawtable.h"
#include "shell/result.h"

#include <QString>

namespace cli {

// Reads the .LTO file at `path` into a draw database, or names the message
// that refuses it.
Result<DrawDatabase> loadDatabaseFile(const QString& path);

} // namespace cli
