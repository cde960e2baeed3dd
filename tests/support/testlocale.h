#pragma once

#include <QLocale>

// Tests read and write dates in one known form: en_US, whose short format
// "M/d/yy" the program widens to "M/d/yyyy".
inline void fixTestLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
