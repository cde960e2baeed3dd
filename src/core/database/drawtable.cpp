#include "database/drawtable.h"

void DrawDatabase::clearTables()
{
    m_records.clear();
    drawDays = {};
}
