#include "core/history/historytable.h"

#include "core/database/csvlayout.h"
#include "core/database/csvreader.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

constexpr qint64 MaxHistorySize = 64 * 1024 * 1024;

Failure neither(const QString& why)
{
    return Failure::because(
        QStringLiteral("The file is neither a CSV table nor JSON: %1.").arg(why));
}

// Control characters other than line ends and tabs: a spreadsheet, a PDF
// or an archive rather than text.
bool looksBinary(const QByteArray& bytes)
{
    const qsizetype head = std::min<qsizetype>(bytes.size(), 64 * 1024);
    qsizetype control = 0;
    for (qsizetype i = 0; i < head; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0)
            return true;
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f')
            ++control;
    }
    return control * 100 > head;
}

QChar firstVisible(const QString& text)
{
    for (QChar c : text)
        if (!c.isSpace())
            return c;
    return {};
}

bool allEmpty(const QStringList& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); });
}

Result<HistoryTable> readCsvTable(const QString& text, std::optional<QChar> delimiter,
                                  std::optional<bool> header)
{
    CsvChoices choices;
    choices.delimiter = delimiter;
    choices.header = header;
    const CsvMapping mapping = detectMapping(text, choices);
    const QList<CsvRow> records = parseCsv(text, mapping.delimiter);
    const qsizetype split = std::count_if(records.begin(), records.end(),
                                          [](const CsvRow& r) { return r.fields.size() > 1; });
    if (split * 2 < records.size())
        return neither(QStringLiteral("its lines do not split into fields at commas, semicolons "
                                      "or tabs"));
    HistoryTable table;
    table.format = HistoryFormat::Csv;
    table.delimiter = mapping.delimiter;
    table.header = mapping.header;
    table.headings = columnHeadings(records, mapping.header);
    for (qsizetype i = firstDrawRow(records, mapping.header); i < records.size(); ++i) {
        // Files joined from several downloads repeat the headings.
        const bool headings = table.header && records[i].fields == table.headings;
        if (!allEmpty(records[i].fields) && !headings)
            table.rows << HistoryRow{records[i].line, 0, records[i].fields};
    }
    if (table.rows.isEmpty())
        return Failure::because(QStringLiteral("No line below the headings holds a number."));
    return table;
}

} // namespace

int HistoryTable::columnCount() const
{
    qsizetype n = headings.size();
    for (const HistoryRow& row : rows)
        n = std::max(n, row.fields.size());
    return int(n);
}

QString rowPlace(const HistoryRow& row)
{
    if (row.entry > 0)
        return QStringLiteral("entry %1 on line %2").arg(row.entry).arg(row.line);
    return QStringLiteral("line %1").arg(row.line);
}

Result<QByteArray> readHistoryBytes(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Failure::because(QStringLiteral("Cannot read %1: %2.")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (file.size() > MaxHistorySize)
        return Failure::because(QStringLiteral("Cannot read %1: it is far too big for a draw "
                                               "history.")
                                    .arg(QDir::toNativeSeparators(path)));
    return file.readAll();
}

Result<HistoryTable> readHistoryTable(const QByteArray& bytes, std::optional<QChar> delimiter,
                                      std::optional<bool> header)
{
    if (bytes.trimmed().isEmpty())
        return neither(QStringLiteral("it is empty"));
    if (looksBinary(bytes))
        return neither(QStringLiteral("it is not text (a spreadsheet, a PDF or an archive?)"));
    const QString text = decodeCsv(bytes);
    const QChar first = firstVisible(text);
    if (!delimiter && (first == QLatin1Char('{') || first == QLatin1Char('['))) {
        Result<HistoryTable> json = readJsonHistory(bytes);
        // A CSV line may start with a bracketed list; an object cannot.
        if (json || first == QLatin1Char('{'))
            return json;
        Result<HistoryTable> csv = readCsvTable(text, delimiter, header);
        return csv ? csv : json;
    }
    if (first == QLatin1Char('<'))
        return neither(QStringLiteral("it looks like a web page or XML"));
    return readCsvTable(text, delimiter, header);
}
