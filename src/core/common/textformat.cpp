#include "core/common/textformat.h"

#include <QLocale>
#include <QStringList>

QString rightAlign(QStringView text, int width)
{
    if (width <= 0)
        return {};
    if (text.size() >= width)
        return text.left(width).toString();
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString padLeft(QStringView text, int width)
{
    if (text.size() >= width)
        return text.toString();
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString numStr(qint64 n)
{
    const QString digits = QString::number(n);
    return n >= 0 ? QLatin1Char(' ') + digits : digits;
}

QString fmt2(int n)
{
    return rightAlign(formatPicture(n, u"##"), 2);
}

namespace {

struct PictureShape {
    int requiredDigits = 0; // "0"s before the point
    bool thousands = false;
    int decimals = 0;
};

PictureShape shapeOf(QStringView formatPicture)
{
    PictureShape shape;
    const qsizetype point = formatPicture.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? formatPicture : formatPicture.left(point);
    for (QChar c : whole) {
        if (c == QLatin1Char('0'))
            ++shape.requiredDigits;
        else if (c == QLatin1Char(','))
            shape.thousands = true;
    }
    if (point >= 0)
        shape.decimals = int(formatPicture.size() - point - 1);
    return shape;
}

QString groupDigits(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

QString wholePart(quint64 magnitude, const PictureShape& shape)
{
    QString digits = magnitude == 0 ? QString() : QString::number(magnitude);
    if (digits.size() < shape.requiredDigits)
        digits.prepend(QString(shape.requiredDigits - digits.size(), QLatin1Char('0')));
    return shape.thousands ? groupDigits(digits) : digits;
}

} // namespace

QString formatPicture(qint64 value, QStringView pic)
{
    const PictureShape shape = shapeOf(pic);
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString out = wholePart(magnitude, shape);
    if (shape.decimals > 0)
        out += QLatin1Char('.') + QString(shape.decimals, QLatin1Char('0'));
    if (negative && !out.isEmpty())
        out.prepend(QLatin1Char('-'));
    return out;
}

QString formatCents(qint64 cents, QStringView pic)
{
    const PictureShape shape = shapeOf(pic);
    const bool negative = cents < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(cents) : quint64(cents);
    QString out = wholePart(magnitude / 100, shape);
    if (shape.decimals > 0) {
        QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
        if (shape.decimals > 2)
            fraction += QString(shape.decimals - 2, QLatin1Char('0'));
        out += QLatin1Char('.') + fraction.left(shape.decimals);
    }
    if (negative && magnitude != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

int leadingValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    int value = 0;
    for (; i < text.size() && isAsciiDigit(text.at(i)); ++i)
        value = qMin(99999, value * 10 + (text.at(i).unicode() - '0'));
    return value;
}

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Dates are typed with digits and separators only; a locale whose short
    // form spells the month (the C locale's "d MMM yy") gets ISO dates.
    if (format.contains(QLatin1String("MMM")))
        return QStringLiteral("yyyy-MM-dd");
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString shortDate(QDate date)
{
    return date.isValid() ? QLocale().toString(date, shortDateFormat()) : QString();
}

ShortDates::ShortDates() : m_format(shortDateFormat())
{
    m_direct = m_locale.zeroDigit() == QLatin1String("0");
    for (qsizetype i = 0; m_direct && i < m_format.size();) {
        const QChar c = m_format.at(i);
        qsizetype run = 1;
        while (i + run < m_format.size() && m_format.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('d') || c == QLatin1Char('M')) {
            m_direct = run <= 4;
            m_parts.append({char(c.unicode()), int(run), {}});
        } else if (c == QLatin1Char('y')) {
            m_direct = run == 2 || run == 4;
            m_parts.append({'y', int(run), {}});
        } else if (c.isLetter() || c == QLatin1Char('\'')) {
            m_direct = false;
        } else {
            if (m_parts.isEmpty() || m_parts.last().field != 0)
                m_parts.append(Part{});
            m_parts.last().literal += m_format.mid(i, run);
        }
        i += run;
    }
    for (int form = 0; form < 2; ++form) {
        const auto type = form == 0 ? QLocale::ShortFormat : QLocale::LongFormat;
        for (int m = 1; m <= 12; ++m)
            m_monthNames[std::size_t(form)][std::size_t(m)] = m_locale.monthName(m, type);
        for (int d = 1; d <= 7; ++d)
            m_dayNames[std::size_t(form)][std::size_t(d)] = m_locale.dayName(d, type);
    }
}

QString ShortDates::operator()(QDate date) const
{
    if (!date.isValid())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (!m_direct || year < 1 || year > 9999)
        return m_locale.toString(date, m_format);
    QString out;
    out.reserve(m_format.size() + 2);
    const auto put = [&out](int value, int width) {
        if (width >= 4)
            out += QLatin1Char(char('0' + value / 1000 % 10));
        if (width >= 3)
            out += QLatin1Char(char('0' + value / 100 % 10));
        if (width >= 2 || value >= 10)
            out += QLatin1Char(char('0' + value / 10 % 10));
        out += QLatin1Char(char('0' + value % 10));
    };
    for (const Part& part : m_parts) {
        const std::size_t form = part.width == 3 ? 0 : 1;
        switch (part.field) {
        case 'd':
            if (part.width <= 2)
                put(day, part.width);
            else
                out += m_dayNames[form][std::size_t(date.dayOfWeek())];
            break;
        case 'M':
            if (part.width <= 2)
                put(month, part.width);
            else
                out += m_monthNames[form][std::size_t(month)];
            break;
        case 'y':
            put(part.width == 2 ? year % 100 : year, part.width);
            break;
        default:
            out += part.literal;
            break;
        }
    }
    return out;
}

QDate parseUserDate(QStringView typed)
{
    const QString t = typed.trimmed().toString();
    if (t.isEmpty())
        return {};
    const QLocale locale;
    // Two-digit years are not accepted: they would be read back in the wrong century.
    const QStringList formats = {shortDateFormat(), QStringLiteral("yyyy-MM-dd"),
                                 QStringLiteral("yyyy/M/d")};
    for (const QString& format : formats) {
        const QDate d = locale.toDate(t, format);
        if (d.isValid())
            return d;
    }
    return {};
}
