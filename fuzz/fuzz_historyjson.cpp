#include "core/history/historyimport.h"
#include "core/history/historytable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The JSON history reader and the import over what it reads: any bytes give
// a table whose records stand in order on lines of the file, and any game
// made from them has valid rules, its draws in date order and the counts
// the summary tells.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<HistoryTable> table = readJsonHistory(bytes);
    if (table) {
        const int lines = int(bytes.count('\n')) + 1;
        int line = 1;
        for (int i = 0; i < int(table->rows.size()); ++i) {
            const HistoryRow& row = table->rows[i];
            if (row.entry != i + 1 || row.line < line || row.line > lines)
                __builtin_trap();
            line = row.line;
            if (table->format != HistoryFormat::Json)
                __builtin_trap();
        }
    }
    const HistoryImport h = importHistory(bytes);
    if (!h.ok())
        return 0;
    const Game& game = h.game;
    if (checkRules(game.rules()) || !std::is_sorted(game.days().begin(), game.days().end()) ||
        h.imported() != game.drawCount() || h.eras.size() != qsizetype(game.rules().eras.size()) ||
        h.records < game.drawCount() + int(h.refused.size()))
        __builtin_trap();
    return 0;
}
