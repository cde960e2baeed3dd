#include "shell/dialogprompter.h"

#include "shell/allyesno.h"
#include "shell/amsgbox.h"
#include "shell/appstate.h"
#include "shell/clock.h"
#include "shell/messages.h"

#include <QApplication>
#include <QMessageBox>

DialogPrompter::DialogPrompter(const AppState& state, const Clock& clock, QWidget* frame)
    : m_state(state), m_clock(clock), m_frame(frame)
{}

void DialogPrompter::showMessage(int number, const QString& param1, const QString& param2)
{
    AMsgbox box(messages::text(number, param1, param2, m_clock.today()), m_state.layoutHeight,
                m_frame);
    box.exec();
}

bool DialogPrompter::ask(int number, const QString& fileName)
{
    AllYesNo dialog(messages::question(number, fileName), m_state.layoutHeight, m_frame);
    dialog.exec();
    switch (dialog.answer()) {
    case AllYesNo::Answer::Yes:
        return true;
    case AllYesNo::Answer::No:
        return false;
    case AllYesNo::Answer::Dismissed:
        break;
    }
    return messages::yesMeansGoBack(number);
}

void DialogPrompter::showPlain(const QString& text)
{
    QMessageBox::warning(m_frame, QStringLiteral("Drawwise"), text);
}
