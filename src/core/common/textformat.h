#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>

// The small text routines every window and printout shares.

// `text` right-justified in exactly `width` characters; a longer text keeps
// its leftmost `width` characters.
QString rightAlign(QStringView text, int width);

// Like rightAlign, but a longer text is kept whole: for printed amounts,
// where cutting digits would misstate money.
QString padLeft(QStringView text, int width);

// Decimal text of n with one leading space when n is not negative (" 6", "-2").
QString numStr(qint64 n);

// n formatted with "##" and right-aligned to 2: 0 gives two spaces.
QString fmt2(int n);

// A whole number through a numeric formatPicture: "#" optional digit, "0" required
// digit, "," thousands separator ("##" of 0 is the empty text).
QString formatPicture(qint64 value, QStringView formatPicture);

// An amount in whole cents through a money formatPicture such as "####,,###.00":
// digits before "." as for formatPicture(), exactly the given decimals after it.
QString formatCents(qint64 cents, QStringView formatPicture);

// 0 to 9 only: QChar::isDigit also takes the digits of other scripts,
// which no box or file of ours reads as figures.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value of the leading digits of a box's text; the empty text is 0.
// Leading spaces are skipped; the value saturates at 99999.
int leadingValue(QStringView text);

// The locale's short date format, always with a four-digit year, so a date
// written and read back never changes century.
QString shortDateFormat();
QString shortDate(QDate date);

// shortDate for many dates in a row (printouts of every record): the
// format is looked up and split into its fields once, the names of days and
// months are looked up once, and the fields are written directly. Formats
// with quoted text or other digits than 0-9 go through QLocale as shortDate
// does.
class ShortDates final {
public:
    ShortDates();
    QString operator()(QDate date) const;

private:
    // A day, month or year field (with its width) or a run of literal text.
    struct Part {
        char field = 0; // 'd', 'M', 'y' or 0 for literal text
        int width = 0;
        QString literal;
    };

    QLocale m_locale;
    QString m_format;
    QList<Part> m_parts;
    // [width 3 or 4][1..12] month names, [width 3 or 4][1..7] day names.
    std::array<std::array<QString, 13>, 2> m_monthNames;
    std::array<std::array<QString, 8>, 2> m_dayNames;
    bool m_direct = true;
};
// Reads a date typed by the user: the short date format first, then ISO and
// a few unambiguous forms. Invalid QDate when nothing fits.
QDate parseUserDate(QStringView text);
