#pragma once

#include "shell/placement.h"

class QWidget;

// Moves `dialog` to the frame's top-left corner plus its offset, and gives
// it its design size.
void placeDialog(QWidget* dialog, placement::Dialog which, int layoutHeight, int widthTwips,
                 int heightTwips);

// Geometry helper for controls laid out at design positions in twips.
void placeAt(QWidget* control, int left, int top, int width, int height);
