#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace xilan {

class ShellWindow;

// One window open in dialog mode - a window loaded as a dialog, or a message
// box - from the moment it is shown until it is closed or destroyed; the one
// place that knows what dialog mode does.
//
// It disables the program's other top-level windows, recording the enabled
// state each had, and runs the nested loop its opener waits in. While it
// runs, every use of a window it disabled - activating it through a taskbar
// or a window switcher, a click in it, a request to close or minimise it - is
// a use of the dialog instead: the dialog comes forward, restored if it was
// minimised, with the keyboard. Its end gives each window back its recorded
// state and activates the first that is enabled again.
class DialogSession : public QObject
{
    Q_OBJECT
public:
    // others: the program's live top-level windows, in definition order; the
    // dialog itself among them is left as it is.
    DialogSession(QWidget *dialog, const std::vector<ShellWindow *> &others);
    ~DialogSession() override;
    DialogSession(const DialogSession &) = delete;
    DialogSession &operator=(const DialogSession &) = delete;

    // Waits in a nested loop until the session has ended. A message box runs
    // its own.
    void exec();
    // Gives the disabled windows back their recorded states, before the
    // dialog goes, so that one of them can be active next, and ends the
    // nested loop. Doing it again does nothing.
    void end();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bringDialogForward();

    QPointer<QWidget> m_dialog;
    std::vector<std::pair<QPointer<ShellWindow>, bool>> m_disabled;
    QEventLoop m_loop;
    bool m_ended = false;
};

} // namespace xilan
