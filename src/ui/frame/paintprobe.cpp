#include "ui/frame/paintprobe.h"

#include "ui/frame/application.h"
#include "ui/frame/childwindow.h"
#include "ui/frame/mainframe.h"
#include "ui/frame/mainmenu.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

// Watches the whole application: a window covered by its own controls
// never paints itself, only they do.
class PaintWatcher final : public QObject {
public:
    PaintWatcher(QWidget* widget, std::function<void()> then)
        : QObject(widget), m_widget(widget), m_then(std::move(then))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !m_then || !watched->isWidgetType())
            return false;
        auto* painted = static_cast<QWidget*>(watched);
        if (painted == m_widget || m_widget->isAncestorOf(painted)) {
            // After the paint event, so the frame reaches the screen first.
            QTimer::singleShot(0, qApp, std::exchange(m_then, {}));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_then;
};

void quitNow()
{
    QCoreApplication::quit();
}

void openInTurn(Application& program, QList<WindowId> rest)
{
    MainFrame& frame = program.frame();
    while (!rest.isEmpty()) {
        const WindowId id = rest.takeFirst();
        if (id == WindowId::Graph)
            program.state().graphCaller = GraphCaller::Menu; // as the menu opens it
        frame.showWindow(id);
        if (QWidget* window = frame.window(id)) {
            afterFirstPaint(window, [&program, rest] { openInTurn(program, rest); });
            return;
        }
        std::fprintf(stderr, "window %d is not available\n", int(id));
    }
    quitNow();
}

} // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> then)
{
    qApp->installEventFilter(new PaintWatcher(widget, std::move(then)));
}

void quitAfterMenuPaint(Application& program)
{
    afterFirstPaint(program.frame().menu(), quitNow);
}

void openEditorAndQuit(Application& program, const QString& path)
{
    QTimer::singleShot(0, &program.frame(), [&program, path] {
        program.openDatabase(path);
        QWidget* editor = program.frame().window(WindowId::Database);
        if (!editor) {
            std::fputs("the database editor is not available\n", stderr);
            QCoreApplication::exit(3);
            return;
        }
        afterFirstPaint(editor, quitNow);
    });
}

void openAllAndQuit(Application& program, const QString& path)
{
    QTimer::singleShot(0, &program.frame(), [&program, path] {
        program.openDatabase(path);
        const QList<WindowId> others = {
            WindowId::Pick,       WindowId::Graph,      WindowId::CheckWinners,
            WindowId::MoneySheet, WindowId::HotCold,    WindowId::Wheel,
            WindowId::Tickets,    WindowId::Randomness, WindowId::Backtest};
        if (QWidget* editor = program.frame().window(WindowId::Database)) {
            afterFirstPaint(editor, [&program, others] { openInTurn(program, others); });
            return;
        }
        std::fprintf(stderr, "window %d is not available\n", int(WindowId::Database));
        openInTurn(program, others);
    });
}
