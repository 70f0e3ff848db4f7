#include "WindowSystem.h"

#include "ShellWindow.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// X11 window managers, through the freedesktop window manager hints (EWMH).
// Under any other toolkit back end (offscreen, Wayland) nothing here acts.

namespace xilan {
namespace {

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Interned once per process: an atom stays the same for as long as the
// server runs, and each intern is a round trip to it, three of them on every
// opening of a window that keeps off the taskbar.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    static xcb_connection_t *internedOn = nullptr;
    static std::unordered_map<std::string, xcb_atom_t> interned;
    if (connection != internedOn) {
        interned.clear();
        internedOn = connection;
    }
    if (const auto known = interned.find(name); known != interned.end())
        return known->second;
    const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE; // asked again next time
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    interned.emplace(name, a);
    return a;
}

// Whether a window manager runs and lists the hint in _NET_SUPPORTED.
bool windowManagerSupports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t hint)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, 0, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return false;
    bool supported = false;
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        supported = std::find(atoms, atoms + count, hint) != atoms + count;
    }
    std::free(reply);
    return supported;
}

// The window manager sets _NET_FRAME_EXTENTS once it has framed a window,
// which is after the window is mapped, and may set it again later; the
// toolkit then only forgets the frame it knew. The window learns of it after
// the toolkit has handled the same event, so that it reads the new frame.
class FrameWatcher : public QAbstractNativeEventFilter
{
public:
    explicit FrameWatcher(xcb_atom_t frameExtents) : m_frameExtents(frameExtents) {}

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        if (property->atom != m_frameExtents)
            return false;
        if (auto *window = qobject_cast<ShellWindow *>(QWidget::find(property->window)))
            QMetaObject::invokeMethod(window, &ShellWindow::frameChanged, Qt::QueuedConnection);
        return false;
    }

private:
    xcb_atom_t m_frameExtents;
};

} // namespace

const char *WindowSystem::preferredToolkitPlatforms()
{
    // The X server where one is reachable, XWayland included; Wayland only
    // where there is none, since there the compositor alone places windows
    // and decides on taskbar entries and focus.
    return "xcb;wayland";
}

void WindowSystem::keepOffTaskbar(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    // The toolkit writes _NET_WM_STATE as it maps the window, keeping what is
    // already there; taskbars and pagers leave out a window in these states.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            states.assign(atoms, atoms + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t a = atom(connection, name);
        if (std::find(states.begin(), states.end(), a) == states.end())
            states.push_back(a);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(connection);
}

void WindowSystem::prepareOwner(QWidget *)
{
    // X11 has no owned windows: a dialog asks for no taskbar entry itself
    // (keepOffTaskbar), and the owner needs no native window of its own.
}

void WindowSystem::watchFrames()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    static std::unique_ptr<FrameWatcher> watcher;
    if (watcher)
        return;
    watcher = std::make_unique<FrameWatcher>(atom(connection, "_NET_FRAME_EXTENTS"));
    qGuiApp->installNativeEventFilter(watcher.get());
}

void WindowSystem::takeFocus(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle() || !window->isVisible() || window->isMinimized())
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // A window manager moves the focus itself as it activates the window,
    // and it alone may.
    if (windowManagerSupports(connection, root, atom(connection, "_NET_ACTIVE_WINDOW")))
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}

bool WindowSystem::restoreMinimised(QWidget *window)
{
    // The toolkit restores a window by mapping it and then rewriting
    // _NET_WM_STATE from a copy it reads while the window manager is still
    // handling the map; the window comes back but stays marked hidden for
    // pagers, taskbars and whatever else reads the state. A window manager
    // that restores the window on request writes the state itself.
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle())
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t activeWindow = atom(connection, "_NET_ACTIVE_WINDOW");
    if (!windowManagerSupports(connection, root, activeWindow))
        return false;
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = activeWindow;
    // Source 2: on the user's behalf, as a taskbar asks; the user reached
    // for a window of this program, so no focus-stealing rule should refuse.
    event.data.data32[0] = 2;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
    return true;
}

} // namespace xilan
