#include "DialogSession.h"

#include "ShellWindow.h"
#include "WindowSystem.h"

#include <QEvent>

namespace xilan {

DialogSession::DialogSession(QWidget *dialog, const std::vector<ShellWindow *> &others)
    : m_dialog(dialog)
{
    for (ShellWindow *w : others) {
        if (w == dialog)
            continue;
        m_disabled.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
        w->installEventFilter(this);
    }
    // A minimised dialog takes the windows it disabled with it, and brings
    // them back with it, as a window manager does for a dialog's owner: a
    // disabled window left on the screen would only be activated by the
    // window manager in the dialog's place, and activating it would bring
    // the dialog straight back.
    dialog->installEventFilter(this);
}

DialogSession::~DialogSession()
{
    end();
}

void DialogSession::exec()
{
    if (!m_ended && m_dialog)
        m_loop.exec();
}

void DialogSession::end()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    ShellWindow *next = nullptr;
    for (const auto &[window, enabled] : m_disabled) {
        if (!window)
            continue;
        window->removeEventFilter(this);
        window->setEnabled(enabled);
        if (enabled && !next && window->isVisible())
            next = window;
    }
    m_disabled.clear();
    if (next)
        WindowSystem::bringForward(next);
    m_loop.quit();
}

void DialogSession::bringDialogForward()
{
    // With dialogs over dialogs only the innermost is enabled; it is the one
    // the user is handed to, by its own session.
    if (m_dialog && m_dialog->isVisible() && m_dialog->isEnabled())
        WindowSystem::bringForward(m_dialog);
}

bool DialogSession::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog) {
        if (event->type() == QEvent::WindowStateChange) {
            const bool minimised = m_dialog->isMinimized();
            for (const auto &[window, enabled] : m_disabled)
                if (window && window->isVisible() && window->isMinimized() != minimised)
                    minimised ? window->showMinimized() : WindowSystem::restore(window);
            if (!minimised)
                WindowSystem::bringForward(m_dialog);
        }
        return false;
    }

    auto *window = qobject_cast<ShellWindow *>(watched);
    if (!window || window->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        // A window that is minimised, or on its way there with its dialog,
        // is handed the activation by the window manager, not by the user.
        if (!window->isMinimized())
            bringDialogForward();
        return false;
    case QEvent::WindowStateChange:
        // A taskbar brought it back.
        if (!window->isMinimized() && m_dialog && m_dialog->isMinimized())
            bringDialogForward();
        return false;
    case QEvent::MouseButtonPress:
        // The toolkit drops a disabled window's clicks; they still show that
        // the user wants this window.
        bringDialogForward();
        return true;
    case QEvent::Close:
        // The close button, the window menu, Alt+F4 or a close request from
        // another program: a use of the window like any other. It stays open.
        event->ignore();
        bringDialogForward();
        return true;
    default:
        return false;
    }
}

} // namespace xilan
