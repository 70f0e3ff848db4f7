// The shell: building windows from their definitions, placing and stacking
// them, dialog mode and its nested loops, closing and unloading, keys and
// focus, the message box, the URI hand-over and the ends of the program.

#include "TestSupport.h"
#include "controls/Button.h"
#include "controls/TransLabel.h"
#include "model/Assets.h"
#include "generators/MainWindow.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "shell/WindowBuilder.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace xilan;
using namespace Qt::StringLiterals;

namespace {

const QString Main = u"MainWindow"_s;
const QString Triangle = u"TriangleWindow"_s;
const QString Bloom = u"BloomWindow"_s;

ControlDefinition buttonControl(const QString &name, int left, int top, bool isDefault = false)
{
    return {.Name = name, .Left = left, .Top = top, .Width = 80, .Height = 30, .TabStop = true,
            .Properties = ButtonProperties{.Text = Text::fromUnicode(name),
                                           .DefaultButton = isDefault}};
}

WindowDefinition testWindow(const QString &name, std::vector<ControlDefinition> controls = {},
                            std::vector<EventBinding> events = {})
{
    return {.Name = name,
            .Title = Text::fromUnicode(name),
            .Width = 300,
            .Height = 200,
            .Controls = std::move(controls),
            .Events = std::move(events)};
}

// Runs f from inside whatever loop is running next, once.
void soon(std::function<void()> f)
{
    QTimer::singleShot(0, qApp, std::move(f));
}

// Runs f inside the dialog loop of the dialog that the next LoadWindow opens.
// Should a check in f fail (and return from it early), the dialog is closed
// all the same: the loop ends and the test reports the failure instead of
// waiting there until it is killed.
void inDialog(Shell &shell, const QString &dialog, std::function<void()> f)
{
    soon([&shell, dialog, f = std::move(f)] {
        const auto closeOnFailure = qScopeGuard([&] {
            if (QTest::currentTestFailed() && shell.isLive(dialog))
                shell.requestClose(dialog);
        });
        f();
    });
}

QMessageBox *openMessageBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Waits inside a running loop for a message box, then hands it to f.
// Each poll hands the next timer a copy of itself: nothing holds a reference
// to itself, so nothing outlives the last poll.
void whenMessageBox(std::function<void(QMessageBox *)> f)
{
    struct Poll
    {
        std::function<void(QMessageBox *)> f;
        void operator()() const
        {
            if (QMessageBox *box = openMessageBox()) {
                // A failed check leaves the box open; it is dismissed all
                // the same so that its loop, and the test, end.
                const auto dismissOnFailure = qScopeGuard([box] {
                    if (QTest::currentTestFailed() && box->isVisible())
                        box->reject();
                });
                f(box);
                return;
            }
            QTimer::singleShot(10, qApp, Poll{f});
        }
    };
    QTimer::singleShot(10, qApp, Poll{std::move(f)});
}

// A close request the way a user makes one: Esc or Alt+F4 to the focused
// control, or the window's close button.
void closeAsTheUser(const QString &how, QWidget *window)
{
    if (how == u"esc")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (how == u"altf4")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    else
        window->close();
}

QString focusedName()
{
    const QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// From the first control of ORDER, which has the focus: Tab goes round the
// whole order and back to it, Shift+Tab the other way.
void expectTabCycle(const QStringList &order)
{
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedName(), order[i % order.size()]);
    }
    for (int i = order.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), order[i]);
    }
}

// Breaks a window definition in one way.
using Fault = std::function<void(WindowDefinition &)>;

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinLookAndFonts(); }
    void cleanup();

    void centredPlace_data();
    void centredPlace();
    void mainWindowIsBuiltFromItsDefinition();
    void windowFrameAndFlags();
    void programIconIsOpaque48Pixels_data();
    void programIconIsOpaque48Pixels();
    void brokenIconsGiveNoIcon_data();
    void brokenIconsGiveNoIcon();
    void stackingFollowsDefinitionOrder();
    void mainWindowTabOrder();
    void tabOrderFollowsItsKeys();
    void spaceClicksEnterDoesNot();
    void enterClicksTheDefaultButton();
    void createdIsRaisedOnceBeforeShowingWithEventsReleased();
    void createdHandlerMayDestroyTheWindow();
    void canCloseDecidesTheUsersClose_data();
    void canCloseDecidesTheUsersClose();
    void loadingALiveWindowBuildsNothing();
    void windowThatCannotBeBuilt_data();
    void windowThatCannotBeBuilt();

    void dialogModeDisablesAndRestores_data();
    void dialogModeDisablesAndRestores();
    void dialogOwnedByTheHiddenOwner();
    void reopenedWindowIsBuiltAfresh();
    void nestedDialogLoopsEndInnermostFirst();
    void aDialogGoneUnderAnotherReturnsAfterIt();
    void activatingADisabledWindowActivatesTheDialog();
    void closingADisabledWindowBringsTheDialogForward();
    void disabledWindowGetsNoKeys_data();
    void disabledWindowGetsNoKeys();
    void closeKeysWantTheirModifiers_data();
    void closeKeysWantTheirModifiers();
    void minimisedDialogComesBackWhenItsOwnerIsUsed();
    void disabledMenuKeepsPaintingItsButtons();
    void disablingTheMenuForADialogRepaintsNothing();
    void unloadIsDeferredUntilTheHandlerReturns();

    void textServicesReachEveryKind_data();
    void textServicesReachEveryKind();
    void contactButtonHandsOverTheExactUri();
    void jokeBoxThenTheProgramEnds_data();
    void jokeBoxThenTheProgramEnds();
    void messageBoxHoldsTheWindowsAsADialogDoes();
    void mainWindowCloseEndsTheProgram_data();
    void mainWindowCloseEndsTheProgram();
    void startupWindowThatCannotBeBuiltIsFatal();

private:
    std::unique_ptr<Shell> m_shell;
    std::vector<std::unique_ptr<WindowDefinition>> m_defs;
    const WindowDefinition *keep(WindowDefinition w)
    {
        m_defs.push_back(std::make_unique<WindowDefinition>(std::move(w)));
        return m_defs.back().get();
    }
    Shell &programShell()
    {
        m_shell = std::make_unique<Shell>(programWindows());
        return *m_shell;
    }
};

void TestShell::cleanup()
{
    m_shell.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_defs.clear();
    QTRY_VERIFY(QApplication::topLevelWidgets().size() <= 1 || !openMessageBox());
}

void TestShell::centredPlace_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("main window, 1024x768") << QRect(0, 0, 1024, 768) << QSize(505, 220) << QPoint(259, 274);
    QTest::newRow("triangle, 1024x768") << QRect(0, 0, 1024, 768) << QSize(286, 321) << QPoint(369, 223);
    QTest::newRow("even sizes") << QRect(0, 0, 800, 600) << QSize(200, 100) << QPoint(300, 250);
    QTest::newRow("screen not at origin") << QRect(100, 50, 1024, 768) << QSize(505, 220) << QPoint(359, 324);
    // Larger than the screen: the division still rounds towards zero.
    QTest::newRow("larger than the screen") << QRect(0, 0, 300, 200) << QSize(505, 221) << QPoint(-102, -10);
}

void TestShell::centredPlace()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    QCOMPARE(WindowBuilder::centredPlace(screen, outer), place);
}

void TestShell::mainWindowIsBuiltFromItsDefinition()
{
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    ShellWindow *w = shell.window(Main);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), u"溪岚头像大全- by霁川"_s);
    // The offscreen platform draws no frame: the client area is the outer size.
    QCOMPARE(w->frameGeometry().size(), QSize(505, 220));
    const QRect screen = w->screen()->geometry();
    QCOMPARE(w->frameGeometry().topLeft(),
             QPoint((screen.width() - 505) / 2, (screen.height() - 220) / 2));
    QVERIFY(!w->windowIcon().isNull());
    QCOMPARE(w->windowIcon().availableSizes().value(0), QSize(48, 48));

    const WindowDefinition &def = MainWindow::definition();
    for (const ControlDefinition &c : def.Controls) {
        QWidget *widget = shell.control(Main, c.Name);
        QVERIFY2(widget, qPrintable(c.Name));
        QCOMPARE(widget->geometry(), c.rect());
        QVERIFY(widget->isVisible());
        if (c.kind() == ControlKind::Button)
            QCOMPARE(static_cast<QPushButton *>(widget)->text(),
                     c.as<ButtonProperties>().Text.toUnicode());
    }
    QCOMPARE(shell.GetText(Main, u"按钮7"_s).toUnicode(), u"国家名字头像生成"_s);
    QCOMPARE(shell.GetText(Main, u"透明标签1"_s).toUnicode(), u"透明标签"_s);
}

void TestShell::windowFrameAndFlags()
{
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    ShellWindow *w = shell.window(Main);
    // What the window manager is asked to draw: a title bar with the system
    // menu, minimise and close buttons and no maximise button.
    const Qt::WindowFlags f = w->windowFlags();
    QVERIFY(f & Qt::WindowTitleHint);
    QVERIFY(f & Qt::WindowSystemMenuHint);
    QVERIFY(f & Qt::WindowMinimizeButtonHint);
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QVERIFY(f & Qt::MSWindowsFixedSizeDialogHint);
    // A fixed frame: the user cannot resize it.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // The face colour behind everything.
    QCOMPARE(w->palette().color(QPalette::Window), w->palette().color(QPalette::Button));
    QVERIFY(w->autoFillBackground());
}

void TestShell::programIconIsOpaque48Pixels_data()
{
    // The shell reads the program's icon from its resource file; windows
    // whose definitions carry icons read them from their bytes.
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("bytes") << false;
    QTest::newRow("resource file") << true;
}

void TestShell::programIconIsOpaque48Pixels()
{
    QFETCH(bool, fromFile);
    const QIcon icon = fromFile ? WindowBuilder::iconFromIcoFile(assets::iconIcoFile())
                                : WindowBuilder::iconFromIco(assets::iconIco());
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    QCOMPARE(image.size(), QSize(48, 48));
    // Fully opaque: every pixel's alpha is 255.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 255);
}

void TestShell::brokenIconsGiveNoIcon_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const Bytes ico = assets::iconIco();
    const QByteArray whole(reinterpret_cast<const char *>(ico.data()), qsizetype(ico.size()));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << whole.left(6);
    QTest::newRow("directory cut") << whole.left(12);
    QTest::newRow("pixels cut") << whole.left(2000);
    QByteArray farOffset = whole;
    farOffset[18] = '\xFF'; // the image's offset points past the end
    farOffset[19] = '\xFF';
    QTest::newRow("offset past the end") << farOffset;
    QTest::newRow("not an icon") << QByteArray("GIF89a\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
}

void TestShell::brokenIconsGiveNoIcon()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(WindowBuilder::iconFromIco(test::bytesOf(bytes)).isNull());

    // A window whose own icon gives none shows the program's.
    WindowDefinition w = testWindow(u"Iconless"_s);
    w.Icon = test::bytesOf(bytes);
    const WindowDefinition *def = keep(std::move(w));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    QVERIFY(m_shell->LoadWindow(def->Name));
    QCOMPARE(m_shell->window(def->Name)->windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
}

void TestShell::stackingFollowsDefinitionOrder()
{
    // Among siblings the first defined lies on top: the toolkit's child list
    // runs bottom to top, so it must be the reverse of the definition order.
    Shell &shell = programShell();
    for (const WindowDefinition *def : programWindows().windows()) {
        QVERIFY(shell.LoadWindow(def->Name));
        ShellWindow *w = shell.window(def->Name);
        auto checkSiblings = [&](QWidget *parent, const std::vector<const ControlDefinition *> &defined) {
            QStringList bottomToTop;
            for (QObject *o : parent->children())
                if (o->isWidgetType() && !static_cast<QWidget *>(o)->isWindow())
                    bottomToTop << o->objectName();
            QStringList expected;
            for (auto it = defined.rbegin(); it != defined.rend(); ++it)
                expected << (*it)->Name;
            QCOMPARE(bottomToTop, expected);
        };
        checkSiblings(w, test::windowControls(*def));
        for (const ControlDefinition &c : def->Controls)
            if (c.kind() == ControlKind::PicBox)
                checkSiblings(shell.control(def->Name, c.Name), test::children(*def, c.Name));
        shell.requestClose(def->Name);
    }
}

void TestShell::mainWindowTabOrder()
{
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    ShellWindow *w = shell.window(Main);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(focusedName(), u"按钮1"_s);

    const QStringList order{u"按钮1"_s, u"按钮2"_s, u"按钮4"_s, u"按钮3"_s, u"按钮5"_s,
                            u"按钮6"_s, u"按钮7"_s, u"按钮8"_s, u"按钮9"_s};
    expectTabCycle(order);
    if (QTest::currentTestFailed())
        return;
    // Ctrl+Tab is not Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focusedName(), u"按钮1"_s);
    QCOMPARE(shell.control(Main, u"透明标签1"_s)->focusPolicy(), Qt::NoFocus);
}

void TestShell::tabOrderFollowsItsKeys()
{
    // Keys that disagree with the definition order: Tab follows the keys,
    // not the order in which the controls happen to be made.
    auto button = [](const QString &name, int top, int key) {
        ControlDefinition c = buttonControl(name, 10, top);
        c.TabOrder = key;
        return c;
    };
    const WindowDefinition *def = keep(testWindow(u"Keys"_s,
        {button(u"按钮1"_s, 10, 2), button(u"按钮2"_s, 50, 0), button(u"按钮3"_s, 90, 1)}));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    QVERIFY(m_shell->LoadWindow(def->Name));
    QVERIFY(QTest::qWaitForWindowActive(m_shell->window(def->Name)));

    const QStringList order{u"按钮2"_s, u"按钮3"_s, u"按钮1"_s};
    QCOMPARE(focusedName(), order[0]);
    expectTabCycle(order);
}

void TestShell::spaceClicksEnterDoesNot()
{
    int clicks = 0;
    const WindowDefinition *def = keep(testWindow(u"Keys"_s, {buttonControl(u"按钮1"_s, 10, 10)},
        {{.Source = u"按钮1"_s, .Event = Event::Clicked,
          .Handler = [&clicks](Services &) { ++clicks; }}}));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    QVERIFY(m_shell->LoadWindow(def->Name));
    QVERIFY(QTest::qWaitForWindowActive(m_shell->window(def->Name)));
    QWidget *button = m_shell->control(def->Name, u"按钮1"_s);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks, 0);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks, 1);
}

void TestShell::enterClicksTheDefaultButton()
{
    QStringList clicked;
    auto record = [&clicked](const QString &name) {
        return EventBinding{.Source = name, .Event = Event::Clicked,
                            .Handler = [&clicked, name](Services &) { clicked << name; }};
    };
    const WindowDefinition *def = keep(testWindow(u"Defaults"_s,
        {buttonControl(u"按钮1"_s, 10, 10), buttonControl(u"按钮2"_s, 10, 50, true),
         buttonControl(u"按钮3"_s, 10, 90, true)},
        {record(u"按钮1"_s), record(u"按钮2"_s), record(u"按钮3"_s)}));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    QVERIFY(m_shell->LoadWindow(def->Name));
    QVERIFY(QTest::qWaitForWindowActive(m_shell->window(def->Name)));
    // The tab order is the reverse of the definition order: 按钮3 first.
    QCOMPARE(focusedName(), u"按钮3"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(), u"按钮2"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(), u"按钮1"_s);
    // A plain focused button passes Enter to the first default button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(clicked, (QStringList{u"按钮3"_s, u"按钮2"_s, u"按钮2"_s}));
}

void TestShell::createdIsRaisedOnceBeforeShowingWithEventsReleased()
{
    int created = 0;
    int clicks = 0;
    bool visibleWhenCreated = true;
    bool controlsExisted = false;
    bool clickReachedItsHandler = false;
    Shell *shell = nullptr;
    const WindowDefinition *def = keep(testWindow(u"Created"_s, {buttonControl(u"按钮1"_s, 10, 10)},
        {{.Event = Event::Created, .Handler = [&](Services &) {
              ++created;
              visibleWhenCreated = shell->window(u"Created"_s)->isVisible();
              auto *button = static_cast<QPushButton *>(shell->control(u"Created"_s, u"按钮1"_s));
              controlsExisted = button != nullptr;
              // The events are released by now: a click reaches its handler.
              if (button)
                  button->click();
              clickReachedItsHandler = clicks == 1;
          }},
         {.Source = u"按钮1"_s, .Event = Event::Clicked,
          .Handler = [&clicks](Services &) { ++clicks; }}}));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    shell = m_shell.get();
    QVERIFY(shell->LoadWindow(def->Name));
    QCOMPARE(created, 1);
    QVERIFY(!visibleWhenCreated);
    QVERIFY(controlsExisted);
    QVERIFY(clickReachedItsHandler);
    QVERIFY(shell->window(def->Name)->isVisible());
    static_cast<QPushButton *>(shell->control(def->Name, u"按钮1"_s))->click();
    QCOMPARE(clicks, 2);
}

void TestShell::createdHandlerMayDestroyTheWindow()
{
    const WindowDefinition *def = keep(testWindow(u"Gone"_s, {},
        {{.Event = Event::Created,
          .Handler = [](Services &s) { s.UnloadWindow(u"Gone"_s, true); }}}));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    // Returns, rather than waiting in a loop for a window that is gone.
    QVERIFY(m_shell->LoadWindow(def->Name, {}, /*dialogMode=*/true));
    QVERIFY(!m_shell->isLive(def->Name));
}

void TestShell::canCloseDecidesTheUsersClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answer");
    for (const QString &how : {u"esc"_s, u"close"_s, u"altf4"_s}) {
        QTest::addRow("%s, refused", qPrintable(how)) << how << false;
        QTest::addRow("%s, allowed", qPrintable(how)) << how << true;
    }
}

// No window of the program binds CanClose, but the event is part of what a
// definition may bind: a handler answering false keeps the window open
// whichever way the user asks, and an unload by the program asks nothing.
void TestShell::canCloseDecidesTheUsersClose()
{
    QFETCH(QString, how);
    QFETCH(bool, answer);
    int asked = 0;
    const WindowDefinition *def = keep(testWindow(u"Asks"_s, {buttonControl(u"按钮1"_s, 10, 10)},
        {{.Event = Event::CanClose, .CanClose = [&](Services &) {
              ++asked;
              return answer;
          }}}));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    QVERIFY(m_shell->LoadWindow(def->Name));
    ShellWindow *window = m_shell->window(def->Name);
    QVERIFY(QTest::qWaitForWindowActive(window));
    closeAsTheUser(how, window);
    QCOMPARE(asked, 1);
    QCOMPARE(m_shell->isLive(def->Name), !answer);
    if (answer)
        return;
    QVERIFY(window->isVisible());
    m_shell->UnloadWindow(def->Name, true);
    QCOMPARE(asked, 1);
    QVERIFY(!m_shell->isLive(def->Name));
}

void TestShell::loadingALiveWindowBuildsNothing()
{
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Triangle));
    ShellWindow *first = shell.window(Triangle);
    QVERIFY(shell.LoadWindow(Triangle));
    QCOMPARE(shell.window(Triangle), first);
    QVERIFY(!shell.LoadWindow(u"NoSuchWindow"_s));
}

void TestShell::windowThatCannotBeBuilt_data()
{
    // Each row breaks a window holding a transparent label (control 0) in a
    // picture box (control 1), or loads it as it cannot be loaded.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("owner"); // empty: loaded as a dialog

    QTest::newRow("picture settings from a newer version")
            << Fault([](WindowDefinition &w) { w.Controls[1].as<PicBoxProperties>().Version = 3; })
            << QString();
    QTest::newRow("parent is not a picture box") << Fault([](WindowDefinition &w) {
        w.Controls[0].Parent = u"按钮1"_s;
        w.Controls.push_back(buttonControl(u"按钮1"_s, 0, 0));
    }) << QString();
    QTest::newRow("parent does not exist")
            << Fault([](WindowDefinition &w) { w.Controls[0].Parent = u"图片框9"_s; }) << QString();
    QTest::newRow("name used twice") << Fault([](WindowDefinition &w) {
        w.Controls[0].Name = u"图片框1"_s;
        w.Controls[0].Parent.clear();
    }) << QString();
    QTest::newRow("non-dialog load with a parent that is not live")
            << Fault([](WindowDefinition &) {}) << u"NotLive"_s;
}

void TestShell::windowThatCannotBeBuilt()
{
    QFETCH(Fault, fault);
    QFETCH(QString, owner);
    const ControlDefinition picture{.Name = u"图片框1"_s, .Width = 50, .Height = 50,
                                    .Properties = PicBoxProperties{}};
    const ControlDefinition label{.Name = u"透明标签1"_s, .Parent = u"图片框1"_s,
                                  .Width = 50, .Height = 50, .Properties = TransLabelProperties{}};
    WindowDefinition broken = testWindow(u"Broken"_s, {label, picture});
    fault(broken);
    const WindowDefinition *brokenDef = keep(std::move(broken));
    int clicks = 0;
    const WindowDefinition *mainDef = keep(testWindow(u"Menu"_s, {buttonControl(u"按钮1"_s, 10, 10)},
        {{.Source = u"按钮1"_s, .Event = Event::Clicked,
          .Handler = [&clicks](Services &) { ++clicks; }}}));
    m_shell = std::make_unique<Shell>(WindowTable({mainDef, brokenDef}));
    QVERIFY(m_shell->LoadWindow(mainDef->Name));
    const int topLevels = int(QApplication::topLevelWidgets().size());

    const bool loaded = owner.isEmpty() ? m_shell->LoadWindow(brokenDef->Name, {}, true)
                                        : m_shell->LoadWindow(brokenDef->Name, owner);
    QVERIFY(!loaded);
    QVERIFY(!m_shell->isLive(brokenDef->Name));
    QVERIFY(m_shell->window(mainDef->Name)->isEnabled());
    // The events held while it was built are released again.
    static_cast<QPushButton *>(m_shell->control(mainDef->Name, u"按钮1"_s))->click();
    QCOMPARE(clicks, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), topLevels);
}

void TestShell::dialogModeDisablesAndRestores_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << u"esc"_s;
    QTest::newRow("close button") << u"close"_s;
    QTest::newRow("Alt+F4") << u"altf4"_s;
    QTest::newRow("deferred unload") << u"unload"_s;
}

void TestShell::dialogModeDisablesAndRestores()
{
    QFETCH(QString, how);
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    ShellWindow *main = shell.window(Main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    QCOMPARE(focusedName(), u"按钮1"_s);
    // Not the first button, so that getting the focus back is not the same
    // as starting afresh.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(), u"按钮2"_s);

    bool checked = false;
    inDialog(shell, Bloom, [&] {
        ShellWindow *dialog = shell.window(Bloom);
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!main->isEnabled());
        QVERIFY(dialog->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(focusedName(), u"编辑框1"_s);
        checked = true;
        if (how == u"unload")
            shell.UnloadWindow(Bloom);
        else
            closeAsTheUser(how, dialog);
    });
    // Space on the focused 按钮2 opens the bloom generator in dialog mode;
    // the key event returns only once the dialog has been closed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(checked);
    QVERIFY(!shell.isLive(Bloom));
    QVERIFY(main->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTRY_COMPARE(focusedName(), u"按钮2"_s);
    QVERIFY(shell.isLive(Main));
}

void TestShell::dialogOwnedByTheHiddenOwner()
{
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    QWidget *owner = nullptr;
    inDialog(shell, Triangle, [&] {
        ShellWindow *dialog = shell.window(Triangle);
        owner = dialog->parentWidget();
        QVERIFY(dialog->isWindow());
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, Main, true); // the parent is ignored in dialog mode
    QVERIFY(owner);
    // Not owned by the window that opened it, and the owner is never shown.
    QVERIFY(owner != shell.window(Main));
    QVERIFY(!owner->isVisible());
    QVERIFY(!shell.window(Main)->parentWidget());
}

void TestShell::reopenedWindowIsBuiltAfresh()
{
    Shell &shell = programShell();
    QPointer<ShellWindow> first;
    inDialog(shell, Triangle, [&] {
        first = shell.window(Triangle);
        shell.SetText(Triangle, u"编辑框1"_s, u"改过"_t);
        QCOMPARE(shell.GetText(Triangle, u"透明标签1"_s), u"改过"_t);
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, {}, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull()); // destroyed with its controls

    inDialog(shell, Triangle, [&] {
        QVERIFY(shell.window(Triangle));
        QCOMPARE(shell.GetText(Triangle, u"编辑框1"_s), Text());
        QCOMPARE(shell.GetText(Triangle, u"透明标签1"_s), u"霁川"_t);
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, {}, true);
}

void TestShell::nestedDialogLoopsEndInnermostFirst()
{
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    QStringList log;
    inDialog(shell, Triangle, [&] {
        inDialog(shell, Bloom, [&] {
            QVERIFY(!shell.window(Main)->isEnabled());
            QVERIFY(!shell.window(Triangle)->isEnabled());
            log << u"inner"_s;
            shell.requestClose(Bloom);
        });
        QVERIFY(shell.LoadWindow(Bloom, {}, true));
        // The inner dialog gave back exactly what it took.
        QVERIFY(shell.window(Triangle)->isEnabled());
        QVERIFY(!shell.window(Main)->isEnabled());
        log << u"outer"_s;
        shell.requestClose(Triangle);
    });
    QVERIFY(shell.LoadWindow(Triangle, {}, true));
    QCOMPARE(log, (QStringList{u"inner"_s, u"outer"_s}));
    QVERIFY(shell.window(Main)->isEnabled());
}

void TestShell::aDialogGoneUnderAnotherReturnsAfterIt()
{
    // The outer dialog's window is unloaded while the inner dialog is open:
    // its load returns once the inner one has closed, and does not wait for
    // the program to end.
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    bool innerReturned = false;
    inDialog(shell, Triangle, [&] {
        inDialog(shell, Bloom, [&] {
            shell.UnloadWindow(Triangle, true);
            QVERIFY(!shell.isLive(Triangle));
            shell.requestClose(Bloom);
        });
        QVERIFY(shell.LoadWindow(Bloom, {}, true));
        innerReturned = true;
    });
    // Were the outer loop left running, this ends it, and the check fails.
    bool stuck = false;
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, qApp, [&] {
        stuck = true;
        QCoreApplication::exit(1);
    });
    failsafe.start(5000);
    QVERIFY(shell.LoadWindow(Triangle, {}, true));
    QVERIFY(innerReturned);
    QVERIFY(!stuck);
}

void TestShell::activatingADisabledWindowActivatesTheDialog()
{
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    QVERIFY(QTest::qWaitForWindowActive(shell.window(Main)));
    bool redirected = false;
    inDialog(shell, Triangle, [&] {
        ShellWindow *dialog = shell.window(Triangle);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // As the taskbar or the window switcher would.
        shell.window(Main)->activateWindow();
        redirected = QTest::qWaitFor([&] {
            return QApplication::activeWindow() == dialog;
        }) && !shell.window(Main)->isActiveWindow();
        QTest::qWait(50);
        redirected = redirected && QApplication::activeWindow() == dialog;
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, {}, true);
    QVERIFY(redirected);
}

void TestShell::closingADisabledWindowBringsTheDialogForward()
{
    // A close request on the window a dialog disabled (its close button, the
    // window menu, Alt+F4 under a window manager, another program's request)
    // is a use of that window: it stays open and the dialog comes forward.
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    QWidget elsewhere; // another program's window
    elsewhere.show();
    inDialog(shell, Triangle, [&] {
        ShellWindow *dialog = shell.window(Triangle);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!shell.window(Main)->close());
        QVERIFY(shell.isLive(Main));
        QVERIFY(shell.window(Main)->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(dialog));

        dialog->showMinimized();
        QVERIFY(!shell.window(Main)->close());
        QVERIFY(shell.isLive(Main));
        QVERIFY(!dialog->isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, {}, true);
    QVERIFY(shell.isLive(Main));
}

void TestShell::disabledWindowGetsNoKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestShell::disabledWindowGetsNoKeys()
{
    // While a dialog is open, its owner takes no keys, even when the window
    // system hands it the keyboard (a window manager's choice after the
    // dialog is minimised, or a user's click without one).
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    inDialog(shell, Triangle, [&] {
        QTest::keyClick(shell.window(Main), Qt::Key(key), modifiers);
        QTest::keyClick(shell.control(Main, u"按钮1"_s), Qt::Key(key), modifiers);
        QVERIFY(shell.isLive(Main));
        QVERIFY(shell.isLive(Triangle));
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, {}, true);
    QVERIFY(shell.isLive(Main));
    QVERIFY(shell.window(Main)->isEnabled());
}

void TestShell::closeKeysWantTheirModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Ctrl+Alt+F4") << int(Qt::Key_F4)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << false;
    QTest::newRow("Shift+Alt+F4") << int(Qt::Key_F4)
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier) << false;
}

void TestShell::closeKeysWantTheirModifiers()
{
    // Esc and Alt+F4 close a window only as they are; with another modifier
    // held they are other keys (Ctrl+Esc, Alt+Esc and Ctrl+Alt+F4 belong to
    // the desktop on some systems).
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Triangle));
    QVERIFY(QTest::qWaitForWindowActive(shell.window(Triangle)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(!shell.isLive(Triangle), closes);
}

void TestShell::minimisedDialogComesBackWhenItsOwnerIsUsed()
{
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    QWidget elsewhere; // another program's window
    elsewhere.setWindowTitle(u"elsewhere"_s);
    elsewhere.show();
    inDialog(shell, Triangle, [&] {
        ShellWindow *main = shell.window(Main);
        ShellWindow *dialog = shell.window(Triangle);
        QVERIFY(QTest::qWaitForWindowActive(dialog));

        // A minimised dialog takes the menu with it: the window manager then
        // has no disabled window to hand the activation to, and a taskbar
        // shows the menu as minimised, to be chosen again.
        dialog->showMinimized();
        QVERIFY(main->isMinimized());
        // An activation the window system gives the minimised menu is not the
        // user's, and brings nothing back.
        main->activateWindow();
        QTest::qWait(20);
        QVERIFY(dialog->isMinimized());

        // Choosing the menu on the taskbar brings it back, and the dialog,
        // restored and active, before it.
        main->showNormal();
        QTRY_VERIFY(!dialog->isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(dialog));

        // The same once the user has been in another program in between.
        dialog->showMinimized();
        QVERIFY(main->isMinimized());
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        main->showNormal();
        main->activateWindow();
        QTRY_VERIFY(!dialog->isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(dialog));

        // A click on the menu hands the user to the dialog as well.
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QTest::mouseClick(main, Qt::LeftButton, {}, QPoint(250, 200));
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::mouseClick(shell.control(Main, u"按钮4"_s), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(shell.isLive(Triangle));
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, {}, true);
    QVERIFY(!shell.isLive(u"WhiteStripeWindow"_s));
}

void TestShell::disabledMenuKeepsPaintingItsButtons()
{
    // A dialog takes the menu's input, not its looks: the buttons are drawn
    // as before, not greyed out.
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    ShellWindow *main = shell.window(Main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    QStringList buttons; // every button but the focused one, which loses its focus mark
    for (const ControlDefinition &c : MainWindow::definition().Controls)
        if (c.kind() == ControlKind::Button && c.Name != u"按钮1")
            buttons << c.Name;
    std::map<QString, QImage> before;
    for (const QString &b : buttons)
        before[b] = shell.control(Main, b)->grab().toImage();
    inDialog(shell, Triangle, [&] {
        QVERIFY(!main->isEnabled());
        for (const QString &b : buttons)
            QVERIFY2(test::differingPixels(before[b], shell.control(Main, b)->grab().toImage()) == 0,
                     qPrintable(b));
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, {}, true);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    std::map<QObject *, int> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

void TestShell::disablingTheMenuForADialogRepaintsNothing()
{
    // Disabled and enabled again for a dialog, the menu looks the same, so
    // neither it nor its buttons are repainted (a repaint of the window
    // would repaint every button in it). The focused button repaints as it
    // loses its focus mark. (What screen readers are told cannot be seen
    // here: the offscreen platform has no accessibility bridge.)
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    ShellWindow *main = shell.window(Main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    QCoreApplication::processEvents();
    QList<QObject *> buttons;
    for (const ControlDefinition &c : MainWindow::definition().Controls)
        if (c.kind() == ControlKind::Button && c.Name != u"按钮1")
            buttons << shell.control(Main, c.Name);
    PaintCounter counter;
    for (QObject *b : buttons)
        b->installEventFilter(&counter);
    inDialog(shell, Triangle, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(shell.window(Triangle)));
        QCoreApplication::processEvents();
        shell.requestClose(Triangle);
    });
    shell.LoadWindow(Triangle, {}, true);
    QCoreApplication::processEvents();
    for (QObject *b : buttons)
        QCOMPARE(counter.paints[b], 0);
}

void TestShell::unloadIsDeferredUntilTheHandlerReturns()
{
    bool liveInHandler = false;
    Shell *shell = nullptr;
    const WindowDefinition *def = keep(testWindow(u"Unload"_s, {buttonControl(u"按钮1"_s, 10, 10)},
        {{.Source = u"按钮1"_s, .Event = Event::Clicked, .Handler = [&](Services &s) {
              s.UnloadWindow(u"Unload"_s);
              liveInHandler = shell->isLive(u"Unload"_s);
          }}}));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    shell = m_shell.get();
    QVERIFY(shell->LoadWindow(def->Name));
    static_cast<QPushButton *>(shell->control(def->Name, u"按钮1"_s))->click();
    QVERIFY(liveInHandler);
    QVERIFY(shell->isLive(def->Name));
    QTRY_VERIFY(!shell->isLive(def->Name));
}

void TestShell::textServicesReachEveryKind_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("hasText");
    QTest::newRow("button") << u"按钮1"_s << true;
    QTest::newRow("caption") << u"标签1"_s << true;
    QTest::newRow("overlay") << u"透明标签1"_s << true;
    QTest::newRow("input") << u"编辑框1"_s << true;
    QTest::newRow("picture box") << u"图片框1"_s << false;
}

// GetText and SetText reach the text of every kind that shows one, and
// nothing of a picture box; an input announces every setting.
void TestShell::textServicesReachEveryKind()
{
    QFETCH(QString, control);
    QFETCH(bool, hasText);
    int changes = 0;
    auto place = [](const char16_t *name, int top, ControlProperties p, bool tabStop = false) {
        return ControlDefinition{.Name = QString::fromUtf16(name), .Left = 100, .Top = top,
                                 .Width = 80, .Height = 24, .TabStop = tabStop,
                                 .Properties = std::move(p)};
    };
    const WindowDefinition *def = keep(testWindow(u"Texts"_s,
        {buttonControl(u"按钮1"_s, 10, 10), place(u"标签1", 10, LabelProperties{}),
         place(u"透明标签1", 40, TransLabelProperties{}),
         place(u"编辑框1", 70, EditBoxProperties{}, true), place(u"图片框1", 100, PicBoxProperties{})},
        {{.Source = u"编辑框1"_s, .Event = Event::TextChanged,
          .Handler = [&changes](Services &) { ++changes; }}}));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    QVERIFY(m_shell->LoadWindow(def->Name));

    const Text text = Text::fromUnicode(u"霁川 A&B 😀");
    m_shell->SetText(def->Name, control, text);
    m_shell->SetText(def->Name, control, text); // the same text again
    QCOMPARE(m_shell->GetText(def->Name, control), hasText ? text : Text());
    QCOMPARE(changes, control == u"编辑框1" ? 2 : 0);
    // The window itself answers with its title.
    QCOMPARE(m_shell->GetText(def->Name, {}), u"Texts"_t);
}

void TestShell::contactButtonHandsOverTheExactUri()
{
    Shell &shell = programShell();
    QStringList handedOver;
    shell.setUriOpener([&](const QString &uri) { handedOver << uri; });
    QVERIFY(shell.LoadWindow(Main));
    auto *button = static_cast<QPushButton *>(shell.control(Main, u"按钮6"_s));
    button->click();
    button->click();
    const QString uri = u"tencent://AddContact/?fromId=45&fromSubId=1&subcmd=all&uin=517284963&website="_s;
    QCOMPARE(handedOver, (QStringList{uri, uri}));
    QVERIFY(shell.isLive(Main));
    QVERIFY(shell.window(Main)->isEnabled());
}

void TestShell::jokeBoxThenTheProgramEnds_data()
{
    QTest::addColumn<QString>("dismiss");
    QTest::newRow("OK") << u"ok"_s;
    QTest::newRow("Enter") << u"enter"_s;
    QTest::newRow("Esc") << u"esc"_s;
    QTest::newRow("close button") << u"close"_s;
}

void TestShell::messageBoxHoldsTheWindowsAsADialogDoes()
{
    // While a message box is shown the menu takes no input, and reaching for
    // it hands the user to the box, as with a generator.
    Shell &shell = programShell();
    QVERIFY(shell.LoadWindow(Main));
    ShellWindow *main = shell.window(Main);
    QWidget elsewhere; // another program's window
    elsewhere.show();
    bool checked = false;
    whenMessageBox([&](QMessageBox *box) {
        QVERIFY(QTest::qWaitForWindowActive(box));
        QVERIFY(!main->isEnabled());
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QTest::mouseClick(main, Qt::LeftButton, {}, QPoint(250, 200));
        QVERIFY(QTest::qWaitForWindowActive(box));
        box->showMinimized();
        QVERIFY(main->isMinimized());
        main->showNormal();
        QTRY_VERIFY(!box->isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(box));
        checked = true;
        box->buttons().first()->click();
    });
    shell.ShowMessageBox(u"文字"_t, 0, u"标题"_t);
    QVERIFY(checked);
    QVERIFY(main->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(main));
}

void TestShell::jokeBoxThenTheProgramEnds()
{
    QFETCH(QString, dismiss);
    Shell &shell = programShell();
    bool seen = false;
    soon([&] {
        QVERIFY(shell.isLive(Main));
        whenMessageBox([&](QMessageBox *box) {
            seen = true;
            QCOMPARE(box->windowTitle(), u"霁川最帅"_s);
            QCOMPARE(box->text(),
                     u"想得美不可能的事情一辈子都不可能的事情霁川怎么帅怎么可能给你头像.      关闭了哈重新打开把"_s);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            // Its title bar and taskbar entry show the program's icon, not
            // the desktop's generic one.
            QCOMPARE(box->windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
            QCOMPARE(box->windowIcon().pixmap(48).toImage(),
                     shell.window(Main)->windowIcon().pixmap(48).toImage());
            // Modal to the whole program: the menu takes no input meanwhile.
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            QCOMPARE(QApplication::activeModalWidget(), box);
            QVERIFY(shell.isLive(Main));
            if (dismiss == u"ok")
                box->buttons().first()->click();
            else if (dismiss == u"enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (dismiss == u"esc")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        static_cast<QPushButton *>(shell.control(Main, u"按钮9"_s))->click();
        // The handler has returned; the main window goes only now.
        QVERIFY(shell.isLive(Main));
    });
    QCOMPARE(shell.run(), 0);
    QVERIFY(seen);
    QVERIFY(!shell.isLive(Main));
}

void TestShell::mainWindowCloseEndsTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << u"esc"_s;
    QTest::newRow("close button") << u"close"_s;
    QTest::newRow("Alt+F4") << u"altf4"_s;
}

void TestShell::mainWindowCloseEndsTheProgram()
{
    QFETCH(QString, how);
    Shell &shell = programShell();
    soon([&] {
        ShellWindow *main = shell.window(Main);
        QVERIFY(QTest::qWaitForWindowActive(main));
        closeAsTheUser(how, main);
    });
    QCOMPARE(shell.run(), 0);
    QVERIFY(!shell.isLive(Main));
}

void TestShell::startupWindowThatCannotBeBuiltIsFatal()
{
    WindowDefinition broken = testWindow(u"Broken"_s);
    broken.Controls.push_back({.Name = u"图片框1"_s, .Width = 50, .Height = 50,
                               .Properties = PicBoxProperties{.Version = 3}});
    const WindowDefinition *def = keep(std::move(broken));
    m_shell = std::make_unique<Shell>(WindowTable({def}));
    bool reported = false;
    whenMessageBox([&](QMessageBox *message) {
        reported = !message->text().isEmpty();
        // A stop sign: the program cannot go on.
        QCOMPARE(message->icon(), QMessageBox::Critical);
        QCOMPARE(message->buttons().size(), 1);
        message->buttons().first()->click();
    });
    QVERIFY(m_shell->run() != 0);
    QVERIFY(reported);
    QVERIFY(!m_shell->isLive(def->Name));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
