#pragma once

#include <QBoxLayout>
#include <QList>
#include <QPushButton>
#include <QString>

#include <span>

// One button of a window's strip: its object name, its caption with its
// Alt letter, and the window's handler (none when the window connects it
// itself).
template <typename Owner> struct ButtonSpec {
    const char* name;
    const char* caption;
    void (Owner::*clicked)();
};

// The buttons of `specs` in order on `row`, parented to the row's widget,
// each named and connected to its handler on `owner`. Enter in a box of the
// window does not press them: they are not default buttons.
template <typename Owner>
QList<QPushButton*> addButtons(QBoxLayout* row, Owner* owner,
                               std::span<const ButtonSpec<Owner>> specs)
{
    QList<QPushButton*> made;
    for (const ButtonSpec<Owner>& spec : specs) {
        auto* button = new QPushButton(QString::fromUtf8(spec.caption), row->parentWidget());
        button->setObjectName(QLatin1String(spec.name));
        button->setAutoDefault(false);
        if (spec.clicked)
            QObject::connect(button, &QPushButton::clicked, owner, spec.clicked);
        row->addWidget(button);
        made << button;
    }
    return made;
}
