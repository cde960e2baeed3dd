#pragma once

#include <QString>

// The read-only help texts of the database editor and the extract dialog,
// with carriage return plus line feed line breaks.
QString editorHelpText();
QString extractHelpText();
