#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <vector>

class QPushButton;

namespace xilan {

struct WindowDefinition;

// A top-level window of the program.
//
// It keeps its outer size (frame and title bar included) at the size its
// definition stores, whenever the platform reports a new frame, and keeps the
// outer rectangle where it was placed. It handles its own keys the way a
// dialog does, after the focused control has passed them on: Esc and Alt+F4
// ask for a close, Enter clicks the default button. A disabled window gets no
// keys at all, so a dialog's owner cannot be closed from the keyboard.
//
// It remembers which of its controls had the focus and gives it back when it
// is active again.
class ShellWindow : public QWidget
{
    Q_OBJECT
public:
    // offTaskbar: the window asks for no taskbar entry of its own, as a
    // window owned by the shell's invisible owner.
    ShellWindow(const WindowDefinition &definition, Qt::WindowFlags flags, QWidget *owner,
                bool offTaskbar);
    ~ShellWindow() override;

    const QString &name() const { return m_name; }
    // Owned by the shell (a dialog), without a taskbar entry of its own.
    bool keepsOffTaskbar() const { return m_offTaskbar; }
    QSize outerSize() const { return m_outerSize; }

    // Places the outer rectangle's top-left corner; the client area follows
    // from the frame the platform reports, now and whenever it changes.
    void placeOuter(QPoint topLeft);
    // The platform's frame may have changed: the outer size stays, and so
    // does the outer rectangle's top-left corner.
    void frameChanged();

    // The default buttons in definition order; Enter clicks the focused one,
    // or else the first that is enabled.
    void setDefaultButtons(std::vector<QPushButton *> buttons);

    // Lets the next close event through: the shell is destroying the window.
    void allowClose() { m_closing = true; }

Q_SIGNALS:
    // The close button, the system menu, Alt+F4 or Esc.
    void closeRequested();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void applyFrame(QMargins frame);
    QMargins platformFrame() const;
    void rememberFocus(QWidget *now);
    void restoreFocus();
    QPushButton *defaultButton() const;

    QString m_name;
    QSize m_outerSize;
    bool m_controlBox;
    bool m_offTaskbar;
    bool m_closing = false;
    // Where the outer rectangle was placed, or moved by the user.
    QPoint m_outerPlace;
    // The frame the client geometry was last fitted to.
    QMargins m_frame;
    // The client area's last few places that the window asked for itself;
    // the window manager may report them late, one after another.
    QList<QPoint> m_recentFits;
    QPointer<QWidget> m_savedFocus;
    QMetaObject::Connection m_focusWatch;
    std::vector<QPointer<QPushButton>> m_defaultButtons;
};

} // namespace xilan
