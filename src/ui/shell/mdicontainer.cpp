#include "shell/mdicontainer.h"

#include "analysis/lcheckwin.h"
#include "analysis/lgraph.h"
#include "analysis/lhotcold.h"
#include "database/databasehistory.h"
#include "database/ldbase.h"
#include "investment/linvtrack.h"
#include "picking/lottery.h"
#include "picking/lwheel.h"

#include "shell/appstate.h"
#include "shell/lotomenu.h"
#include "shell/messages.h"
#include "shell/placement.h"
#include "shell/prompter.h"
#include "shell/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

MDIContainer::MDIContainer(AppState& state, Services& services, QWidget* parent)
    : QWidget(parent), m_state(state), m_services(services), m_area(new QMdiArea(this)),
      m_history(new DatabaseHistory(state.db, this))
{
    setObjectName(QStringLiteral("MDIContainer"));
    setWindowTitle(QStringLiteral("Drawwise Menu"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area);
    m_area->setBackground(QColor(128, 128, 128));
    // Children sit at -15 twips so their edge is hidden; scroll bars would
    // answer that offset. The frame never gets smaller than a child instead.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_menu = new LotoMenu(m_state, m_services, *this);
    connect(m_menu, &LotoMenu::exitRequested, this, [this] {
        if (confirmExit()) {
            m_exiting = true;
            close();
        }
    });
    addChild(m_menu);

    move(0, 0);
    // The design's 9630 by 7230 twips include the caption and borders: what
    // is left inside is the child's size less its hidden edge.
    const QSize inside(placement::toPixels(placement::ChildWidth) - 1,
                       placement::toPixels(placement::ChildHeight) - 1);
    setMinimumSize(inside);
    resize(inside);
}

ChildWindow* MDIContainer::createWindow(WindowId id)
{
    switch (id) {
    case WindowId::Database:
        return new LDbase(m_state, m_services, *this);
    case WindowId::Lottery:
        return new Lottery(m_state, m_services, *this);
    case WindowId::InvTrack:
        return new LInvTrack(m_state, m_services, *this);
    case WindowId::CheckWin:
        return new LCheckWin(m_state, m_services, *this);
    case WindowId::Graph:
        return new LGraph(m_state, m_services, *this);
    case WindowId::HotCold:
        return new LHotCold(m_state, m_services, *this);
    case WindowId::Wheel:
        return new LWheel(m_state, m_services, *this);
    default:
        break; // the menu is created once; other windows arrive with their subsystems
    }
    return nullptr;
}

void MDIContainer::showWindow(WindowId id)
{
    if (QMdiSubWindow* sub = m_open.value(id)) {
        m_area->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    if (ChildWindow* child = createWindow(id))
        addChild(child);
}

QWidget* MDIContainer::window(WindowId id) const
{
    QMdiSubWindow* sub = m_open.value(id);
    return sub ? sub->widget() : nullptr;
}

void MDIContainer::addChild(ChildWindow* child)
{
    auto* sub = new QMdiSubWindow(m_area, Qt::FramelessWindowHint);
    sub->setWidget(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setFixedSize(child->size());
    m_area->addSubWindow(sub);
    m_open.insert(child->id(), sub);
    connect(child, &ChildWindow::closeRequested, this, [this, child] { removeChild(child); });
    placeChildren();
    sub->show();
    m_area->setActiveSubWindow(sub);
}

void MDIContainer::removeChild(ChildWindow* child)
{
    QMdiSubWindow* sub = m_open.take(child->id());
    if (!sub)
        return;
    sub->close();
    // The window beneath becomes active again: the one opened last.
    const QList<QMdiSubWindow*> stack = m_area->subWindowList(QMdiArea::CreationOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (*it != sub) {
            m_area->setActiveSubWindow(*it);
            if (auto* below = qobject_cast<ChildWindow*>((*it)->widget()))
                below->reactivated();
            break;
        }
    }
}

void MDIContainer::placeChildren()
{
    const QPoint at = placement::childPosition(m_state.layoutHeight);
    const QPoint px(placement::toPixels(at.x()), placement::toPixels(at.y()));
    for (QMdiSubWindow* sub : m_area->subWindowList())
        sub->move(px);
}

void MDIContainer::setFrameCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void MDIContainer::refreshMenuInfo()
{
    m_menu->refreshInfo();
    m_menu->refreshName();
}

void MDIContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_state.layoutHeight = placement::layoutHeight(placement::toTwips(height()));
    placeChildren();
}

bool MDIContainer::confirmExit()
{
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        auto* child = qobject_cast<ChildWindow*>(sub->widget());
        if (child && !child->mayClose())
            return false;
    }
    if (m_state.db.changed && m_state.db.recordCount() != 0 &&
        m_services.prompter.ask(messages::EraseDatabase, m_state.db.fileName))
        return false;
    m_state.db.changed = false;
    return true;
}

void MDIContainer::closeEvent(QCloseEvent* event)
{
    if (m_exiting || confirmExit()) {
        m_exiting = true;
        event->accept();
        return;
    }
    event->ignore();
}
