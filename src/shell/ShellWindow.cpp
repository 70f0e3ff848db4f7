#include "ShellWindow.h"

#include "WindowSystem.h"
#include "controls/EnabledChange.h"
#include "model/WindowDefinition.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>

namespace xilan {
ShellWindow::ShellWindow(const WindowDefinition &definition, Qt::WindowFlags flags,
                         QWidget *owner, bool offTaskbar)
    : QWidget(owner, flags), m_name(definition.Name),
      m_outerSize(definition.Width, definition.Height), m_controlBox(definition.ControlBox),
      m_offTaskbar(offTaskbar)
{
    setObjectName(m_name);
    applyFrame({});
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { rememberFocus(now); });
}

ShellWindow::~ShellWindow()
{
    // An active window hands the activation and the focus on while its
    // QWidget part is destroyed, after this part is gone; the connection
    // would otherwise end only with its QObject part, and call
    // rememberFocus() on what is no longer a ShellWindow.
    disconnect(m_focusWatch);
}

QMargins ShellWindow::platformFrame() const
{
    const QWindow *w = windowHandle();
    const QMargins frame = w ? w->frameMargins() : QMargins();
    // Any program may write the frame extents that a window manager
    // publishes. A frame that no window manager draws is ignored, and the
    // window stays fitted to the last frame it could believe: one leaving no
    // client area inside the outer size, or reaching far into it. A side a
    // pixel or so below zero is real: Windows counts its frame's invisible
    // border out that way.
    const auto fits = [](int before, int after, int outer) {
        return before > -outer / 2 && after > -outer / 2 && qint64(before) + after < outer;
    };
    const bool drawable = fits(frame.left(), frame.right(), m_outerSize.width())
                          && fits(frame.top(), frame.bottom(), m_outerSize.height());
    return drawable ? frame : m_frame;
}

void ShellWindow::applyFrame(QMargins frame)
{
    m_frame = frame;
    const QSize client(m_outerSize.width() - frame.left() - frame.right(),
                       m_outerSize.height() - frame.top() - frame.bottom());
    if (minimumSize() != client || maximumSize() != client)
        setFixedSize(client);
    // From the place the outer rectangle was given, never from where the
    // client area is now: the window manager may not have answered the last
    // fit yet, and each frame change would otherwise move the window a bit.
    const QRect fitted(m_outerPlace + QPoint(frame.left(), frame.top()), client);
    m_recentFits.removeAll(fitted.topLeft());
    m_recentFits.append(fitted.topLeft());
    if (m_recentFits.size() > 8)
        m_recentFits.removeFirst();
    if (geometry() != fitted)
        setGeometry(fitted);
}

void ShellWindow::placeOuter(QPoint topLeft)
{
    m_outerPlace = topLeft;
    applyFrame(platformFrame());
}

void ShellWindow::frameChanged()
{
    const QMargins frame = platformFrame();
    if (frame != m_frame)
        applyFrame(frame);
}

void ShellWindow::setDefaultButtons(std::vector<QPushButton *> buttons)
{
    m_defaultButtons.assign(buttons.begin(), buttons.end());
}

QPushButton *ShellWindow::defaultButton() const
{
    // The focused button if it is a default button, else the first enabled
    // default button in definition order; plain buttons ignore Enter.
    const QWidget *focus = focusWidget();
    for (const QPointer<QPushButton> &b : m_defaultButtons)
        if (b && b == focus)
            return b;
    for (const QPointer<QPushButton> &b : m_defaultButtons)
        if (b && b->isEnabled() && b->isVisibleTo(this))
            return b;
    return nullptr;
}

void ShellWindow::rememberFocus(QWidget *now)
{
    // Disabling a window takes the focus from its controls without giving it
    // to another; what had it last is what comes back.
    if (now && now != this && now->window() == this)
        m_savedFocus = now;
}

void ShellWindow::restoreFocus()
{
    QWidget *saved = m_savedFocus;
    if (saved && saved->window() == this && saved->isEnabled() && saved->isVisibleTo(this)
        && saved->focusPolicy() != Qt::NoFocus) {
        saved->setFocus(Qt::ActiveWindowFocusReason);
    } else if (!focusWidget()) {
        // The first control of the tab order, which the focus chain follows.
        focusNextPrevChild(true);
    }
}

bool ShellWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (isEnabled())
            restoreFocus();
        break;
    case QEvent::WinIdChange:
        // The platform may know the frame as soon as the native window exists.
        frameChanged();
        break;
    case QEvent::Show:
        frameChanged();
        // Before the native window is mapped, which is when a window manager
        // reads what the window asks for.
        if (m_offTaskbar)
            WindowSystem::keepOffTaskbar(this);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ShellWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled() && isActiveWindow())
            restoreFocus();
        // The window's own paint is its background, one colour in every
        // state (WindowBuilder), and its controls repaint themselves where
        // their look changes; the toolkit would repaint the whole window
        // each time a dialog disables it and enables it again.
        announceEnabledChange(this);
        return;
    }
    QWidget::changeEvent(event);
}

void ShellWindow::moveEvent(QMoveEvent *event)
{
    // A move that is none of the window's own fits, with the frame it was
    // fitted to, is the user's, by the title bar or the window menu: the
    // outer rectangle goes where the user put it.
    if (isVisible() && !isMinimized() && platformFrame() == m_frame
        && !m_recentFits.contains(geometry().topLeft()))
        m_outerPlace = geometry().topLeft() - QPoint(m_frame.left(), m_frame.top());
    // Some window managers move a window as they frame it.
    frameChanged();
    QWidget::moveEvent(event);
}

void ShellWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // The close button, the system menu and a window manager's Alt+F4 all
    // arrive here; whether and how the window goes is the shell's decision.
    event->ignore();
    Q_EMIT closeRequested();
}

void ShellWindow::keyPressEvent(QKeyEvent *event)
{
    // Reached only by keys the focused control has no use for; each acts only
    // without Ctrl, Shift or Alt, but Alt+F4.
    const Qt::KeyboardModifiers modifiers =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Escape:
        if (modifiers == Qt::NoModifier) {
            Q_EMIT closeRequested();
            return;
        }
        break;
    case Qt::Key_F4:
        // The system menu's accelerator. A window manager usually takes it
        // before the window sees it; without one, the window honours it.
        if (modifiers == Qt::AltModifier && m_controlBox) {
            Q_EMIT closeRequested();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            if (QPushButton *button = defaultButton()) {
                button->click();
                return;
            }
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace xilan
