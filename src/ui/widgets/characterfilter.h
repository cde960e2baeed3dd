#pragma once

#include <QStringView>
#include <QValidator>

// Takes a text only when every character of it is one `accepts` allows: a
// whole-text check for boxes fed by typing, pasting and dropping alike.
// Cheaper than a regular expression per box, which each compiles and keeps.
class CharacterFilter final : public QValidator {
    Q_OBJECT
public:
    using Accepts = bool (*)(QStringView text);

    CharacterFilter(Accepts accepts, QObject* parent) : QValidator(parent), m_accepts(accepts) {}

    State validate(QString& text, int&) const override
    {
        return m_accepts(text) ? Acceptable : Invalid;
    }

private:
    Accepts m_accepts;
};
