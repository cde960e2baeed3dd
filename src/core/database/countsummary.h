#pragma once

#include "database/numbercounts.h"

#include <QStringList>

// The top-numbers summary shown under the editor's count grids and printed
// with the database: four elements, [1] the caption ("Showing count of times
// numbers drawn. Top  6 =  "), [2] the top PickCount numbers of `sorted`,
// each as NumStr followed by two spaces. The caption the editor shows is
// [1] + [2]. When no number has a figure above 0 every element is empty and
// the editor keeps the caption it showed before.
QStringList statsSummary(const SortedCounts& sorted, CountMode mode, int pickCount);
