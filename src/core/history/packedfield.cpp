#include "core/history/packedfield.h"

#include "core/common/textformat.h"

namespace {

bool isSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('-');
}

bool isGroupMark(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('|');
}

QChar closingOf(QChar open)
{
    switch (open.unicode()) {
    case '[':
        return QLatin1Char(']');
    case '(':
        return QLatin1Char(')');
    case '{':
        return QLatin1Char('}');
    default:
        return QChar();
    }
}

} // namespace

PackedField splitPackedField(QStringView text)
{
    PackedField field;
    QStringView s = text.trimmed();
    if (!s.isEmpty()) {
        const QChar close = closingOf(s.front());
        if (!close.isNull()) {
            if (s.size() < 2 || s.back() != close)
                return field;
            s = s.sliced(1, s.size() - 2);
            field.bracketed = true;
        }
    }
    qsizetype i = 0;
    bool separated = true; // a number may start here
    while (i < s.size()) {
        const QChar c = s[i];
        if (isAsciiDigit(c)) {
            if (!separated)
                return {};
            qsizetype end = i;
            while (end < s.size() && isAsciiDigit(s[end]))
                ++end;
            // Two digits at most: "1,000,000" is an amount, not a list.
            if (end - i > 2)
                return {};
            field.numbers << s.sliced(i, end - i).toInt();
            i = end;
            separated = false;
            continue;
        }
        if (isGroupMark(c)) {
            // One mark, between numbers.
            if (field.groupStart >= 0 || field.numbers.isEmpty())
                return {};
            field.groupStart = int(field.numbers.size());
            separated = true;
        } else if (isSeparator(c)) {
            // "-5" is no drawn number.
            if (c == QLatin1Char('-') && field.numbers.isEmpty())
                return {};
            separated = true;
        } else {
            return {};
        }
        ++i;
    }
    if (field.numbers.isEmpty() || field.groupStart == int(field.numbers.size()))
        return {};
    field.valid = true;
    return field;
}
