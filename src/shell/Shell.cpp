#include "Shell.h"

#include "DialogSession.h"
#include "MessageDialog.h"
#include "ShellWindow.h"
#include "UriOpener.h"
#include "WindowBuilder.h"
#include "WindowSystem.h"
#include "controls/Button.h"
#include "controls/EditBox.h"
#include "model/Assets.h"

#include <QApplication>
#include <QMetaProperty>
#include <QScreen>

#include <algorithm>

namespace xilan {

// Events raised while a window is built, or while the process ends, are
// dropped, not queued; the count is raised for exactly as long as this
// lives.
class Shell::HoldEvents
{
public:
    explicit HoldEvents(int &held) : m_held(held) { ++m_held; }
    ~HoldEvents() { --m_held; }
    HoldEvents(const HoldEvents &) = delete;
    HoldEvents &operator=(const HoldEvents &) = delete;

private:
    int &m_held;
};

Shell::Shell(WindowTable windows, QObject *parent)
    : QObject(parent), m_table(std::move(windows)), m_owner(std::make_unique<QWidget>()),
      m_uriOpener(platformOpenUri)
{
    m_owner->setObjectName(QStringLiteral("owner"));
    // The toolkit gives the owner a native window as soon as it owns one, and
    // a screen reader lists it with the program's windows, never shown: it is
    // named after the program rather than left as a nameless empty window.
    m_owner->setAccessibleName(QStringLiteral("溪岚头像大全"));
    // The program's icon for every window that has none of its own: the
    // message boxes' title bars and taskbar entries too.
    // Read from its resource file rather than its bytes: see iconFromIcoFile.
    // The definitions name the same bytes, and find it read.
    m_icons.emplace(assets::iconIco().data(), WindowBuilder::iconFromIcoFile(assets::iconIcoFile()));
    QApplication::setWindowIcon(icon(assets::iconIco()));
    WindowSystem::watchFrames();
}

Shell::~Shell()
{
    teardown();
}

void Shell::teardown()
{
    // No handler runs any more while the windows are released.
    const HoldEvents hold(m_eventsHeld);
    for (auto &[name, instance] : m_instances)
        delete instance->window.data();
    m_instances.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Shell::run()
{
    if (m_table.windows().empty()
        || !load(m_table.windows().front()->Name, {}, false)) {
        MessageDialog::show(QStringLiteral("无法加载启动窗口，程序不能启动。"),
                            MessageDialog::IconError, QStringLiteral("错误"), nullptr);
        return EXIT_FAILURE;
    }
    m_loopStarted = true;
    RunEventLoop();
    teardown();
    return EXIT_SUCCESS;
}

void Shell::RunEventLoop()
{
    if (!m_instances.empty() && !m_quitRequested)
        QApplication::exec();
}

bool Shell::isLive(const QString &window) const
{
    return m_instances.count(window) != 0;
}

const WindowInstance *Shell::instance(const QString &window) const
{
    const auto it = m_instances.find(window);
    return it == m_instances.end() ? nullptr : it->second.get();
}

ShellWindow *Shell::window(const QString &window) const
{
    const WindowInstance *i = instance(window);
    return i ? i->window.data() : nullptr;
}

QWidget *Shell::control(const QString &window, const QString &control) const
{
    const WindowInstance *i = instance(window);
    return i ? i->controls.value(control) : nullptr;
}

bool Shell::LoadWindow(const QString &window, const QString &parent, bool dialogMode)
{
    return load(window, parent, dialogMode);
}

bool Shell::load(const QString &name, const QString &parent, bool dialogMode)
{
    const WindowDefinition *definition = m_table.window(name);
    if (!definition)
        return false;

    if (const auto it = m_instances.find(name); it != m_instances.end()) {
        WindowInstance &live = *it->second;
        if (!live.pendingUnload) {
            // A window is never live twice: the existing one comes forward.
            WindowSystem::bringForward(live.window);
            return true;
        }
        live.pendingUnload = false;
        destroy(name);
    }

    QWidget *owner = nullptr;
    const bool owned = dialogMode || !definition->ShowInTaskbar;
    if (!dialogMode && !parent.isEmpty()) {
        owner = window(parent);
        if (!owner)
            return false;
    } else if (owned) {
        // Owned by the invisible owner: no taskbar entry of its own, and not
        // owned by the window that opened it.
        WindowSystem::prepareOwner(m_owner.get());
        owner = m_owner.get();
    }

    WindowInstance *live = nullptr;
    {
        const HoldEvents hold(m_eventsHeld);
        auto built = std::make_unique<WindowInstance>();
        built->values = *definition;
        if (!WindowBuilder::build(*built, owner, owned && owner == m_owner.get(),
                                  icon(definition->Icon)))
            return false;
        live = built.get();
        m_instances[name] = std::move(built);
        connectWindow(*live);
        // The platform may report the frame as soon as the native window
        // exists; the window fits its outer size to it then.
        live->window->winId();
    }

    raise(name, {}, Event::Created);
    if (instance(name) != live)
        return true; // the Created handler destroyed it
    if (!live->values.Visible)
        return true;

    show(*live);
    if (dialogMode)
        runDialog(*live);
    return true;
}

void Shell::show(WindowInstance &instance)
{
    const WindowDefinition &values = instance.values;
    ShellWindow *w = instance.window;
    const QScreen *screen = QGuiApplication::primaryScreen();
    w->placeOuter(values.StartPosition == StartPosition::CenterScreen && screen
                          ? WindowBuilder::centredPlace(screen->geometry(), w->outerSize())
                          : QPoint(values.Left, values.Top));
    switch (values.StartPosition) {
    case StartPosition::Minimized: w->showMinimized(); break;
    case StartPosition::Maximized: w->showMaximized(); break;
    default: w->show(); break;
    }
    w->raise();
    w->activateWindow();
}

std::vector<ShellWindow *> Shell::liveWindows() const
{
    std::vector<ShellWindow *> live;
    for (const WindowDefinition *w : m_table.windows())
        if (ShellWindow *shellWindow = window(w->Name))
            live.push_back(shellWindow);
    return live;
}

void Shell::runDialog(WindowInstance &dialog)
{
    const QString name = dialog.values.Name;
    DialogSession session(dialog.window, liveWindows());
    m_dialogs.emplace_back(name, &session);
    if (!m_quitRequested)
        session.exec();
    m_dialogs.erase(std::find(m_dialogs.begin(), m_dialogs.end(),
                              std::pair<QString, DialogSession *>(name, &session)));
}

void Shell::connectWindow(WindowInstance &instance)
{
    const QString name = instance.values.Name;
    ShellWindow *w = instance.window;
    connect(w, &ShellWindow::closeRequested, this, [this, name] { requestClose(name); });
    for (auto it = instance.controls.cbegin(); it != instance.controls.cend(); ++it) {
        const QString control = it.key();
        if (auto *button = qobject_cast<Button *>(it.value()))
            connect(button, &QPushButton::clicked, this,
                    [this, name, control] { raise(name, control, Event::Clicked); });
        else if (auto *edit = qobject_cast<EditBox *>(it.value()))
            connect(edit, &EditBox::changed, this,
                    [this, name, control] { raise(name, control, Event::TextChanged); });
    }
}

void Shell::raise(const QString &window, const QString &source, Event event)
{
    if (m_eventsHeld > 0)
        return;
    const WindowInstance *i = instance(window);
    if (!i)
        return;
    const EventBinding *binding = i->values.binding(source, event);
    if (binding && binding->Handler)
        binding->Handler(*this); // may destroy the window: nothing of it is used after
}

QIcon Shell::icon(Bytes ico)
{
    if (ico.empty())
        return {};
    auto [it, added] = m_icons.try_emplace(ico.data());
    if (added)
        it->second = WindowBuilder::iconFromIco(ico);
    return it->second;
}

bool Shell::queryClose(const WindowInstance &instance)
{
    if (m_eventsHeld > 0)
        return true;
    const EventBinding *binding = instance.values.binding({}, Event::CanClose);
    return !binding || !binding->CanClose || binding->CanClose(*this);
}

void Shell::requestClose(const QString &window)
{
    const auto it = m_instances.find(window);
    if (it == m_instances.end())
        return;
    // The handler may itself unload the window it is asked about.
    if (!queryClose(*it->second) || !isLive(window))
        return;
    destroy(window);
}

void Shell::UnloadWindow(const QString &window, bool immediately)
{
    const auto it = m_instances.find(window);
    if (it == m_instances.end())
        return;
    it->second->pendingUnload = true;
    if (immediately)
        handleUnloadRequest(window);
    else
        // Handled by the event loop once the calling handler has returned.
        QMetaObject::invokeMethod(this, [this, window] { handleUnloadRequest(window); },
                                  Qt::QueuedConnection);
}

void Shell::handleUnloadRequest(const QString &window)
{
    const auto it = m_instances.find(window);
    if (it == m_instances.end() || !it->second->pendingUnload)
        return;
    it->second->pendingUnload = false;
    destroy(window);
}

void Shell::endDialog(const QString &window)
{
    for (const auto &[name, session] : m_dialogs)
        if (name == window)
            session->end();
}

void Shell::destroy(const QString &window)
{
    const auto it = m_instances.find(window);
    if (it == m_instances.end())
        return;
    // A dialog gives the windows it disabled back first, so that one of them
    // can be active next; its opener returns once the event being handled
    // is finished.
    endDialog(window);
    std::unique_ptr<WindowInstance> gone = std::move(it->second);
    m_instances.erase(it);
    if (ShellWindow *w = gone->window) {
        w->allowClose();
        w->hide();
        // The window may be in the middle of handling its own event (a key,
        // its close button); the toolkit deletes it, its controls and their
        // decoded picture once that has returned.
        w->deleteLater();
    }
    if (m_instances.empty() && m_loopStarted && !m_quitRequested) {
        m_quitRequested = true;
        QCoreApplication::exit(0);
    }
}

int Shell::ShowMessageBox(const Text &text, int style, const Text &title, const QString &owner)
{
    return MessageDialog::show(text.toUnicode(), style, title.toUnicode(), window(owner),
                            liveWindows());
}

void Shell::OpenUri(const Text &uri)
{
    if (m_uriOpener)
        m_uriOpener(uri.toUnicode());
}

namespace {

// The property that holds a control's text: the user property of every kind
// that shows one, of type Text; invalid for any other control, and for none.
QMetaProperty textProperty(const QWidget *control)
{
    if (!control)
        return {};
    const QMetaProperty property = control->metaObject()->userProperty();
    return property.metaType() == QMetaType::fromType<Text>() ? property : QMetaProperty();
}

} // namespace

Text Shell::GetText(const QString &window, const QString &control)
{
    QWidget *c = this->control(window, control);
    if (const QMetaProperty text = textProperty(c); text.isValid())
        return text.read(c).value<Text>();
    if (auto *w = this->window(window); w && control.isEmpty())
        return Text::fromUnicode(w->windowTitle());
    return {};
}

void Shell::SetText(const QString &window, const QString &control, const Text &text)
{
    QWidget *c = this->control(window, control);
    if (const QMetaProperty property = textProperty(c); property.isValid())
        property.write(c, QVariant::fromValue(text));
}

} // namespace xilan
