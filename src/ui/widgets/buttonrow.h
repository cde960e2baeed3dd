#pragma once

#include <QBoxLayout>
#include <QList>
#include <QPushButton>
#include <QString>

#include <span>

// One button of a window's strip: its object name, its caption with its
// Alt letter, and the window's handler (none when the window connects it
// itself).
template <typename Owner> struct StripButton {
    const char* name;
    const char* caption;
    void (Owner::*clicked)();
};

// The strip `buttons` in order on `row`, parented to the row's widget,
// each named and connected to its handler on `owner`. Enter in a box of the
// window does not press them: they are not default buttons.
template <typename Owner>
QList<QPushButton*> addButtons(QBoxLayout* row, Owner* owner,
                               std::span<const StripButton<Owner>> buttons)
{
    QList<QPushButton*> made;
    for (const StripButton<Owner>& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.caption), row->parentWidget());
        button->setObjectName(QLatin1String(entry.name));
        button->setAutoDefault(false);
        if (entry.clicked)
            QObject::connect(button, &QPushButton::clicked, owner, entry.clicked);
        row->addWidget(button);
        made << button;
    }
    return made;
}
