#pragma once

#include <QString>

namespace picking {

// The Quick Help text of Pick-a-Winner, lines broken with CR LF.
QString helpText();

} // namespace picking
