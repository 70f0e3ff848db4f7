#pragma once

#include "WindowInstance.h"
#include "model/Services.h"
#include "model/WindowTable.h"

#include <QIcon>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace xilan {

class DialogSession;
class ShellWindow;

// The windows' lifecycle: builds windows from their definitions, opens them
// (also in dialog mode, disabling the other windows and waiting in a nested
// loop), closes and discards them, ends the program when the last one is
// gone, delivers control events to the handlers that the definitions bind,
// and offers the handlers their services. Everything runs on the one UI
// thread. The windows handle their own keys and focus (ShellWindow).
class Shell : public QObject, public Services
{
    Q_OBJECT
public:
    explicit Shell(WindowTable windows, QObject *parent = nullptr);
    ~Shell() override;

    // Loads the first window of the table, which starts the program, runs the
    // event loop until the last window is gone, and returns the exit status:
    // 0, or a failure status when the start-up window cannot be built.
    int run();

    // Services.
    bool LoadWindow(const QString &window, const QString &parent = {},
                    bool dialogMode = false) override;
    void UnloadWindow(const QString &window, bool immediately = false) override;
    int ShowMessageBox(const Text &text, int style, const Text &title,
                       const QString &owner = {}) override;
    void OpenUri(const Text &uri) override;
    Text GetText(const QString &window, const QString &control) override;
    void SetText(const QString &window, const QString &control, const Text &text) override;
    // Returns when the last window has been destroyed.
    void RunEventLoop();

    // Where OpenUri hands its text; tests record it instead of starting anything.
    using UriOpener = std::function<void(const QString &)>;
    void setUriOpener(UriOpener opener) { m_uriOpener = std::move(opener); }

    // A close request as the close button, the system menu, Alt+F4 or Esc make.
    void requestClose(const QString &window);

    // The live windows and their controls; nullptr for one that is not live.
    bool isLive(const QString &window) const;
    ShellWindow *window(const QString &window) const;
    QWidget *control(const QString &window, const QString &control) const;

private:
    class HoldEvents;

    const WindowInstance *instance(const QString &window) const;
    // The live windows, in definition order.
    std::vector<ShellWindow *> liveWindows() const;

    bool load(const QString &window, const QString &parent, bool dialogMode);
    void show(WindowInstance &instance);
    void runDialog(WindowInstance &dialog);
    void connectWindow(WindowInstance &instance);
    void raise(const QString &window, const QString &source, Event event);
    bool queryClose(const WindowInstance &instance);
    void endDialog(const QString &window);
    void destroy(const QString &window);
    void handleUnloadRequest(const QString &window);
    // Decoded once, however often its window is loaded; null for none.
    QIcon icon(Bytes ico);
    void teardown();

    WindowTable m_table;
    // The invisible owner of dialog-mode windows and of windows without a
    // taskbar entry; never shown.
    std::unique_ptr<QWidget> m_owner;
    // Decoded icons by the address of their bytes, which are constant
    // program data: each is decoded once, however often its window is loaded.
    std::map<const void *, QIcon> m_icons;
    std::map<QString, std::unique_ptr<WindowInstance>> m_instances;
    int m_eventsHeld = 0;
    bool m_loopStarted = false;
    bool m_quitRequested = false;
    // The windows open in dialog mode, with the loops their openers wait in,
    // innermost last: the last is the modal window. Closing or destroying a
    // window ends its own dialog mode wherever it stands, so a dialog under
    // another returns as soon as that one has.
    std::vector<std::pair<QString, DialogSession *>> m_dialogs;
    UriOpener m_uriOpener;
};

} // namespace xilan
