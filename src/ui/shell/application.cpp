#include "shell/application.h"

#include "shell/mdicontainer.h"
#include "shell/programdir.h"
#include "shell/settingsfile.h"

#include <QDir>

namespace {

QString preparedDir(const QString& dir)
{
    const QString programDir = programDirectory(dir);
    QDir::setCurrent(programDir); // a failure here must not stop start-up
    putFirstStartFiles(programDir);
    return programDir;
}

} // namespace

Application::Application(const QString& dir)
    : m_printer(preparedDir(dir)), m_files(m_state, m_prompter),
      m_prompter(m_state, m_clock, nullptr), m_services{m_prompter, m_files,  m_printer,
                                                        m_clock,    m_pauser, m_random}
{
    m_state.programDir = QDir::currentPath();
    m_state.settings = readSettingsFile(m_state.programDir + QLatin1Char('/') + SettingsFileName);
    m_state.resetLotteryShape();
    m_frame = std::make_unique<MDIContainer>(m_state, m_services);
    m_prompter.setFrame(m_frame.get());
    m_files.setFrame(m_frame.get());
    m_printer.setPrompter(&m_prompter);
}

Application::~Application() = default;
