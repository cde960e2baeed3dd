#include "core/history/historytable.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>

namespace {

// Keys within keys are flattened this deep: {"result":{"main":[...]}}.
constexpr int FlattenDepth = 3;
// The list of draws is looked for this deep, and inside small lists only:
// the elements of a long list are draws, not holders of lists.
constexpr int SearchDepth = 5;
constexpr qsizetype SearchListSize = 16;

// One step on the way to the list of draws: a key, or an index.
struct Step {
    QString key;
    int index = -1;
};

struct Found {
    QList<Step> path;
    QJsonArray list;
    bool found = false;
    bool dated = false;
};

bool holdsRecords(const QJsonArray& list)
{
    qsizetype records = 0;
    for (const QJsonValue& v : list)
        if (v.isObject() || v.isArray())
            ++records;
    return records > 0 && records * 2 >= list.size();
}

// A text that reads like a date: "2026-01-31", "31.01.2026", "Jan 31, 2026".
bool datelike(const QString& text)
{
    static const QRegularExpression date(
        QStringLiteral("\\d{4}[-./]\\d{1,2}[-./]\\d{1,2}|\\d{1,2}[-./]\\d{1,2}[-./]\\d{2,4}|"
                       "\\p{L}{3,}\\.? \\d{1,2},? \\d{4}|\\d{1,2}[ -]\\p{L}{3,}[ -]\\d{2,4}"));
    return text.size() <= 40 && date.match(text).hasMatch();
}

bool holdsDate(const QJsonValue& value, int depth = 0)
{
    if (value.isString())
        return datelike(value.toString());
    if (depth > 1)
        return false;
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        return std::any_of(o.begin(), o.end(),
                           [depth](const QJsonValue& v) { return holdsDate(v, depth + 1); });
    }
    if (value.isArray()) {
        const QJsonArray a = value.toArray();
        return std::any_of(a.begin(), a.end(),
                           [depth](const QJsonValue& v) { return holdsDate(v, depth + 1); });
    }
    return false;
}

// Draws carry dates: a list whose first records hold one goes before a
// longer list without (the columns an open-data portal describes).
bool dated(const QJsonArray& list)
{
    const qsizetype sample = std::min<qsizetype>(list.size(), 20);
    qsizetype n = 0;
    for (qsizetype i = 0; i < sample; ++i)
        n += holdsDate(list[i]);
    return sample > 0 && n * 2 >= sample;
}

void search(const QJsonValue& value, QList<Step>& path, int depth, Found& best)
{
    if (depth > SearchDepth)
        return;
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        const bool hasDates = holdsRecords(list) && dated(list);
        if (holdsRecords(list) && (!best.found || hasDates > best.dated ||
                                   (hasDates == best.dated && list.size() > best.list.size()))) {
            best.found = true;
            best.dated = hasDates;
            best.path = path;
            best.list = list;
        }
        if (list.size() > SearchListSize)
            return;
        for (int i = 0; i < int(list.size()); ++i) {
            path << Step{QString(), i};
            search(list[i], path, depth + 1, best);
            path.removeLast();
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            path << Step{it.key(), -1};
            search(it.value(), path, depth + 1, best);
            path.removeLast();
        }
    }
}

QString numberText(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// A list of numbers, or of numbers in digits ("07"), as one field.
bool numberList(const QJsonArray& list, QString& out)
{
    QStringList parts;
    for (const QJsonValue& v : list) {
        if (v.isDouble())
            parts << numberText(v.toDouble());
        else if (v.isString() && !v.toString().trimmed().isEmpty() &&
                 std::all_of(v.toString().begin(), v.toString().end(),
                             [](QChar c) { return c.isDigit() || c.isSpace(); }))
            parts << v.toString().trimmed();
        else
            return false;
    }
    out = parts.join(QLatin1Char(' '));
    return true;
}

QString fieldOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::String:
        return value.toString().trimmed();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: {
        const QJsonArray list = value.toArray();
        QString text;
        if (numberList(list, text))
            return text;
        // [[1,2,3,4,5],[6]]: the pools apart.
        QStringList groups;
        for (const QJsonValue& v : list) {
            QString group;
            if (!v.isArray() || !numberList(v.toArray(), group))
                return QStringLiteral("[list]");
            groups << group;
        }
        return groups.join(QStringLiteral(" + "));
    }
    case QJsonValue::Object:
        return QStringLiteral("{object}");
    default:
        return {};
    }
}

// Keys with their numbers in number order: "ball2" before "ball10".
// QJsonObject keeps its keys sorted as text, not in the file's order.
bool naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const QString na = a.mid(i, ei - i);
            const QString nb = b.mid(j, ej - j);
            const QString pa = QString(std::max<qsizetype>(0, nb.size() - na.size()), u'0') + na;
            const QString pb = QString(std::max<qsizetype>(0, na.size() - nb.size()), u'0') + nb;
            if (pa != pb)
                return pa < pb;
            i = ei;
            j = ej;
            continue;
        }
        const int c = QString::compare(a.mid(i, 1), b.mid(j, 1), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

void flatten(const QJsonObject& object, const QString& prefix, int depth,
             QList<std::pair<QString, QString>>& out)
{
    QStringList keys = object.keys();
    std::stable_sort(keys.begin(), keys.end(), naturalLess);
    for (const QString& name : std::as_const(keys)) {
        const QJsonValue value = object.value(name);
        const QString key = prefix + name;
        if (value.isObject() && depth < FlattenDepth)
            flatten(value.toObject(), key + QLatin1Char('.'), depth + 1, out);
        else
            out.emplace_back(key, fieldOf(value));
    }
}

// Walks the document's bytes to the list QJsonDocument found and gives
// where each of its elements starts, for the lines a refusal names. The
// document is known to be valid; the walk still never reads past the end.
class ElementFinder {
public:
    explicit ElementFinder(const QByteArray& bytes) : m_s(bytes) {}

    QList<qsizetype> starts(const QList<Step>& path)
    {
        m_i = 0;
        for (const Step& step : path) {
            space();
            if (step.index < 0 ? !enterKey(step.key) : !enterIndex(step.index))
                return {};
        }
        space();
        QList<qsizetype> starts;
        if (!take('['))
            return starts;
        space();
        if (take(']'))
            return starts;
        while (m_i < m_s.size()) {
            space();
            starts << m_i;
            skipValue();
            space();
            if (!take(','))
                break;
        }
        return starts;
    }

private:
    bool take(char c)
    {
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }

    void space()
    {
        while (m_i < m_s.size() &&
               (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
            ++m_i;
    }

    // The string at m_i, decoded; m_i after its closing quote.
    QString string()
    {
        const qsizetype from = m_i;
        ++m_i;
        bool escaped = false;
        while (m_i < m_s.size() && m_s[m_i] != '"') {
            if (m_s[m_i] == '\\') {
                escaped = true;
                ++m_i;
            }
            ++m_i;
        }
        const qsizetype end = std::min(m_i, m_s.size());
        ++m_i;
        const QByteArray raw = m_s.mid(from + 1, end - from - 1);
        if (!escaped)
            return QString::fromUtf8(raw);
        // Let the real parser undo the escapes.
        return QJsonDocument::fromJson('[' + m_s.mid(from, end - from + 1) + ']')
            .array()
            .at(0)
            .toString();
    }

    void skipValue()
    {
        int depth = 0;
        while (m_i < m_s.size()) {
            const char c = m_s[m_i];
            if (c == '"') {
                string();
                if (depth == 0)
                    return;
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0)
                    return;
                if (--depth == 0) {
                    ++m_i;
                    return;
                }
            } else if (depth == 0 &&
                       (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
                return;
            }
            ++m_i;
        }
    }

    bool enterKey(const QString& key)
    {
        if (!take('{'))
            return false;
        while (m_i < m_s.size()) {
            space();
            if (m_i >= m_s.size() || m_s[m_i] != '"')
                return false;
            const QString name = string();
            space();
            if (!take(':'))
                return false;
            space();
            if (name == key)
                return true;
            skipValue();
            space();
            if (!take(','))
                return false;
        }
        return false;
    }

    bool enterIndex(int index)
    {
        if (!take('['))
            return false;
        for (int i = 0; i < index; ++i) {
            space();
            skipValue();
            space();
            if (!take(','))
                return false;
        }
        space();
        return true;
    }

    const QByteArray& m_s;
    qsizetype m_i = 0;
};

// The line of each offset, offsets rising.
QList<int> linesAt(const QByteArray& bytes, const QList<qsizetype>& offsets)
{
    QList<int> lines;
    int line = 1;
    qsizetype i = 0;
    for (qsizetype offset : offsets) {
        for (; i < offset && i < bytes.size(); ++i)
            if (bytes[i] == '\n')
                ++line;
        lines << line;
    }
    return lines;
}

int lineAt(const QByteArray& bytes, qsizetype offset)
{
    return linesAt(bytes, {offset}).value(0, 1);
}

QString pathText(const QList<Step>& path)
{
    QString text;
    for (const Step& step : path) {
        if (step.index >= 0) {
            text += QStringLiteral("[%1]").arg(step.index);
        } else {
            if (!text.isEmpty())
                text += QLatin1Char('.');
            text += step.key;
        }
    }
    return text;
}

// Lists of lists come from open-data portals with their columns described
// elsewhere in the file ({"meta":{"view":{"columns":[{"name":...}]}}}): a
// list of `width` objects that each have a name.
void findColumnNames(const QJsonValue& value, qsizetype width, int depth, QStringList& names)
{
    if (depth > SearchDepth || !names.isEmpty())
        return;
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        if (list.size() == width && std::all_of(list.begin(), list.end(), [](const QJsonValue& v) {
                return v.toObject().value(QLatin1String("name")).isString();
            })) {
            for (const QJsonValue& v : list)
                names << v.toObject().value(QLatin1String("name")).toString().trimmed();
            return;
        }
        if (list.size() > SearchListSize)
            return;
        for (const QJsonValue& v : list)
            findColumnNames(v, width, depth + 1, names);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            findColumnNames(it.value(), width, depth + 1, names);
    }
}

} // namespace

Result<HistoryTable> readJsonHistory(const QByteArray& input)
{
    QByteArray bytes = input;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::GarbageAtEnd && bytes.trimmed().startsWith('{')) {
        // JSON Lines: one draw's object a line, no list around them.
        // Kept line for line, so the entries keep their lines.
        QByteArray list = "[";
        bool first = true;
        for (const QByteArray& line : bytes.split('\n')) {
            if (!line.trimmed().isEmpty()) {
                list += (first ? "" : ",") + line;
                first = false;
            }
            list += '\n';
        }
        QJsonParseError lineError;
        const QJsonDocument lines = QJsonDocument::fromJson(list + ']', &lineError);
        if (lineError.error == QJsonParseError::NoError) {
            doc = lines;
            error = lineError;
            bytes = list + ']';
        }
    }
    if (error.error != QJsonParseError::NoError)
        return Failure::because(QStringLiteral("The file is not valid JSON: %1 at line %2.")
                                    .arg(error.errorString())
                                    .arg(lineAt(bytes, error.offset)));
    Found found;
    QList<Step> path;
    search(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), path, 0, found);
    if (!found.found)
        return Failure::because(QStringLiteral("The JSON file holds no list of draws (a list of "
                                               "objects or of lists)."));

    HistoryTable table;
    table.format = HistoryFormat::Json;
    table.listPath = pathText(found.path);
    const QList<int> lines = linesAt(bytes, ElementFinder(bytes).starts(found.path));
    QHash<QString, int> columns;
    const bool keyed = std::any_of(found.list.begin(), found.list.end(),
                                   [](const QJsonValue& v) { return v.isObject(); });
    for (int i = 0; i < int(found.list.size()); ++i) {
        const QJsonValue value = found.list[i];
        HistoryRow row;
        row.entry = i + 1;
        row.line = lines.value(i, 1);
        if (keyed) {
            // A list element among objects reads as a record without fields.
            QList<std::pair<QString, QString>> pairs;
            if (value.isObject())
                flatten(value.toObject(), QString(), 1, pairs);
            for (const auto& [key, field] : pairs) {
                auto it = columns.constFind(key);
                if (it == columns.cend()) {
                    it = columns.insert(key, int(table.headings.size()));
                    table.headings << key;
                }
                while (row.fields.size() <= *it)
                    row.fields << QString();
                row.fields[*it] = field;
            }
        } else if (value.isArray()) {
            for (const QJsonValue& v : value.toArray())
                row.fields << fieldOf(v);
        }
        table.rows << row;
    }
    if (!keyed) {
        QHash<qsizetype, int> widths;
        for (const HistoryRow& row : std::as_const(table.rows))
            ++widths[row.fields.size()];
        qsizetype width = 0;
        for (auto it = widths.cbegin(); it != widths.cend(); ++it)
            if (it.key() > 0 && (width == 0 || it.value() > widths.value(width)))
                width = it.key();
        if (width > 0)
            findColumnNames(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()),
                            width, 0, table.headings);
    }
    table.header = keyed || !table.headings.isEmpty();
    return table;
}
