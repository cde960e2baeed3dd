#pragma once

#include <QWidget>

struct AppState;
struct Services;
class DatabaseHistory;
class WindowHost;

// The feature windows the frame can open.
enum class WindowId {
    Menu,
    Database,
    Pick,
    Graph,
    CheckWinners,
    MoneySheet,
    HotCold,
    Wheel,
    Tickets,
    Randomness,
    Backtest,
};

// What a child window asks of the frame that holds it.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Opens `id` on top (a window that is already open is brought forward).
    virtual void showWindow(WindowId id) = 0;
    // The open window of that kind, or nullptr.
    virtual QWidget* window(WindowId id) const = 0;
    virtual void setFrameCaption(const QString& caption) = 0;
    // The main menu's label naming the database in memory follows DbTitle.
    virtual void refreshMenuInfo() = 0;
    // The undo history of the database in memory, kept by the frame; nullptr
    // when the window should keep one of its own.
    virtual DatabaseHistory* databaseHistory() { return nullptr; }
    // A file was opened or saved: it goes first among the recent files.
    virtual void noteRecentFile(const QString& path) { (void)path; }
    // The preferences in the shared state changed (the look, the dialogs).
    virtual void applyPreferences() {}
};

// Base of every child window: its tag and its seams. It fills the frame.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(WindowId id, AppState& state, Services& services, WindowHost& host,
                QWidget* parent = nullptr);

    WindowId id() const { return m_id; }
    // Asked before the window is closed by the window system or the frame;
    // false keeps it open (unsaved work the user wants to keep).
    virtual bool mayClose() { return true; }
    // Called when the window above this one has closed and this one is
    // active again: shared state (CountMode, the database) may have changed.
    virtual void reactivated() {}

signals:
    // The window wants to close (its exit button); the frame removes it.
    void closeRequested();

protected:
    AppState& m_state;
    Services& m_services;
    WindowHost& m_host;

private:
    WindowId m_id;
};
