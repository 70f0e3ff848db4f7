/*
 * Checks the generator windows twice over: their catalogue entries (picture, overlays, inputs,
 * captions, bindings) against the window definitions, and the live windows a Shell opens from
 * programWindows(). The TextChanged handlers are run without any window, against
 * RecordingServices, which answers GetText from a table and records each SetText. Live tests open
 * a window in their own Shell with open(), which waits until the window is exposed and active so
 * that focus and keys reach it. They then type, paste, commit through the input method, press Tab
 * or close and reopen, and check widget texts and screen grabs. Grabs are compared exactly with
 * differingArea, or with a per-channel tolerance with clearlyDiffering.
 */
#include "TestSupport.h"

#include "controls/EditBox.h"
#include "controls/Label.h"
#include "controls/TransLabel.h"
#include "model/Services.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

using namespace xilan;
using namespace Qt::StringLiterals;

using test::commit;
using test::inputOf;
using test::overlayOf;
using test::paste;
using test::typeText;

namespace {

using Action = std::function<void(EditBox *)>;

// Returns the catalogue entry for a window name by reference from test::generator, so callers read
// its definition and bindings without copying them.
const test::Generator &generatorOf(const QString &window)
{
    return test::generator(window);
}

// The picture box's rectangle in window coordinates. The picture named by the entry must exist in
// the definition, since the control is dereferenced without a check.
QRect pictureRect(const test::Generator &g)
{
    const WindowDefinition &w = *g.windowDefinition;
    return w.placeInWindow(*w.control(g.picture));
}

// The window's pixels as they were last put on the screen, not a fresh
// rendering: traces of an earlier text would show here.
QImage onScreen(QWidget *window, const QRect &area)
{
    // Pending events, paints among them, are handled first, so the grab holds what the last change
    // drew rather than what was on screen before it.
    QCoreApplication::processEvents();
    const QPixmap shot = window->screen()->grabWindow(window->winId(), area.x(), area.y(),
                                                      area.width(), area.height());
    // A null or clipped grab, for instance of a window lying partly off screen, would make every
    // later pixel comparison meaningless, so the whole run stops.
    if (shot.isNull() || shot.size() != area.size())
        qFatal("cannot grab the screen of %s", qPrintable(window->objectName()));
    // RGB32 stores alpha as fully opaque, so pixel() values from two grabs compare on colour
    // alone.
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding rectangle of the pixels that differ between two images.
QRect differingArea(const QImage &a, const QImage &b)
{
    // Starts as a null rectangle. Uniting it with a pixel gives that pixel, so it grows only from
    // differing pixels and stays empty when the images match. For example, differences at (2,3)
    // and (5,1) give QRect(2,1,4,3). b must be at least as large as a.
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Pixels that differ clearly between two windows' images. Two windows drawing
// the same large glyphs at different moments may round their anti-aliased
// edges a few levels apart; a text left over or missing changes pixels by far
// more than that.
int clearlyDiffering(const QImage &a, const QImage &b, const QRect &area = {})
{
    // A channel must move by more than 32 of 255 levels. A gray edge going from 120 to 140 is not
    // counted; black text replaced by white background (0 to 255) is.
    constexpr int tolerance = 32;
    // A null area means the whole of a. A given area is clipped to a, so pixel() never reads
    // outside the image.
    const QRect r = area.isNull() ? a.rect() : area.intersected(a.rect());
    int count = 0;
    // right() and bottom() are the last pixel inside a QRect, hence the inclusive bounds.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The three comparisons add as 0 or 1 after the ||, so a pixel counts once however
            // many of its channels moved.
            count += qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                     || qAbs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return count;
}

// Gives false as soon as loading, exposure or activation fails, so callers wrap it in QVERIFY and
// stop at the first failure.
bool open(Shell &shell, const QString &window)
{
    if (!shell.LoadWindow(window))
        return false;
    ShellWindow *w = shell.window(window);
    if (!w || !QTest::qWaitForWindowExposed(w))
        return false;
    // Exposure alone does not give the window keyboard focus; typing and focus checks need it
    // active.
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Used between editing steps, when a window of another shell may have taken activation. The window
// must be live, as it is dereferenced. A failure only warns, leaving the checks that follow to
// show its effect.
void reactivate(Shell &shell, const QString &window)
{
    ShellWindow *w = shell.window(window);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("%s did not become active", qPrintable(window));
}

// The texts of every transparent label of a live window, by name.
std::map<QString, Text> overlayTexts(Shell &shell, const WindowDefinition &w)
{
    // Keyed by control name, so comparing with definitionTexts covers every transparent label, in
    // the map's sorted order and not the definition's.
    std::map<QString, Text> texts;
    for (const ControlDefinition &c : w.Controls)
        if (c.kind() == ControlKind::TransLabel)
            texts[c.Name] = overlayOf(shell, w.Name, c.Name)->text();
    return texts;
}

// The texts the transparent labels are defined with, which is what the overlays of a freshly
// opened window are expected to hold.
std::map<QString, Text> definitionTexts(const WindowDefinition &w)
{
    std::map<QString, Text> texts;
    for (const ControlDefinition &c : w.Controls)
        if (c.kind() == ControlKind::TransLabel)
            texts[c.Name] = c.as<TransLabelProperties>().Text;
    return texts;
}

// Control names in the given order, for comparing a definition's tab order with a QStringList.
QStringList names(const std::vector<const ControlDefinition *> &controls)
{
    QStringList out;
    for (const ControlDefinition *c : controls)
        out << c->Name;
    return out;
}

// Object names of live widgets in order; tabKeyFollowsTabOrder compares them with control names.
QStringList names(const std::vector<QWidget *> &widgets)
{
    QStringList out;
    for (const QWidget *w : widgets)
        out << w->objectName();
    return out;
}

// Services that answer GetText from a table and record SetText.
class RecordingServices : public Services
{
public:
    // Loading windows, message boxes and URIs do nothing here, since the handlers under test only
    // read and set texts.
    bool LoadWindow(const QString &, const QString &, bool) override { return false; }
    void UnloadWindow(const QString &, bool) override {}
    int ShowMessageBox(const Text &, int, const Text &, const QString &) override { return 0; }
    void OpenUri(const Text &) override {}
    Text GetText(const QString &window, const QString &control) override
    {
        // A key not in the table gives a default-constructed Text, which is QHash::value's
        // default.
        return texts.value(window + u'/' + control);
    }
    void SetText(const QString &window, const QString &control, const Text &text) override
    {
        // Every call is appended, so a test can check that a handler called SetText exactly once
        // and which control it targeted.
        set.append({window + u'/' + control, text});
    }

    // Keyed "window/control", for example "W/in".
    QHash<QString, Text> texts;
    // Calls in the order they were made, each as its "window/control" key and the text set.
    QList<std::pair<QString, Text>> set;
};

} // namespace

// Registers the std::function type with Qt's meta-type system, so that it can be held in a
// QVariant.
Q_DECLARE_METATYPE(Action)

class TestGenerators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void catalogueIsConsistent_data();
    void catalogueIsConsistent();
    // The per-window tests share generatorWindows for their rows, so each receives a window and a
    // tabOrder column, even those that only fetch window.
    void textChangedRunsItsOwnBinding_data() { generatorWindows(); }
    void textChangedRunsItsOwnBinding();
    void bindingCopiesWholeText_data();
    void bindingCopiesWholeText();
    void menuButtonOpensGenerator_data();
    void menuButtonOpensGenerator();

    void opensWithDefaults_data() { generatorWindows(); }
    void opensWithDefaults();
    void typingChangesOnlyItsOwnOverlay_data() { generatorWindows(); }
    void typingChangesOnlyItsOwnOverlay();
    void eachInputDrawsOnItsOwnOverlay_data();
    void eachInputDrawsOnItsOwnOverlay();
    void tabKeyFollowsTabOrder_data() { generatorWindows(); }
    void tabKeyFollowsTabOrder();
    void reopeningStartsFromDefaults_data() { generatorWindows(); }
    void reopeningStartsFromDefaults();

    void overlayFollowsEditing_data();
    void overlayFollowsEditing();
    void unusualTextReachesOverlay_data();
    void unusualTextReachesOverlay();

    // Single-window tests that look at particular controls by name.
    void bloomNameLeavesLargeCharacters();
    void bloomOverlayOutsidePictureNeverShows();
    void whiteStripeAccountNumberCanBeEmptied();
    void semicircleSealNameFollowsItsInput();

private:
    // One row per generator window.
    static void generatorWindows();
};

void TestGenerators::initTestCase()
{
    test::pinLookAndFonts();
}

// Gives one row per catalogue entry. The expected tab order comes from the definition's
// tabOrder(), except for one window whose order is written out.
void TestGenerators::generatorWindows()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("tabOrder");

    for (const test::Generator &g : test::generators()) {
        const QString &name = g.windowDefinition->Name;
        QStringList order = names(g.windowDefinition->tabOrder());
        // Equal keys go in reverse definition order; this window defines its
        // inputs in neither reading order.
        if (name == u"CountryNameWindow")
            order = {u"编辑框1"_s, u"编辑框2"_s, u"编辑框4"_s, u"编辑框3"_s};
        // The name serves as both the row tag and the window column.
        QTest::newRow(qPrintable(name)) << name << order;
    }
}

// Rows written out by hand, so that each field of the catalogue is checked against a list made
// independently of it.
void TestGenerators::catalogueIsConsistent_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("overlays"); // stacking order, topmost first
    QTest::addColumn<QStringList>("inputs");   // tab order
    QTest::addColumn<QStringList>("captions");

    // What the controls' kinds, parents, places and order make of each window.
    QTest::newRow("TriangleWindow") << u"TriangleWindow"_s << u"图片框1"_s
        << QStringList{u"透明标签1"_s} << QStringList{u"编辑框1"_s} << QStringList{u"透明标签2"_s};
    QTest::newRow("BloomWindow") << u"BloomWindow"_s << u"图片框2"_s
        << QStringList{u"透明标签2"_s, u"透明标签3"_s, u"透明标签1"_s, u"透明标签4"_s}
        << QStringList{u"编辑框1"_s, u"编辑框2"_s, u"编辑框3"_s}
        << QStringList{u"标签2"_s, u"标签1"_s};
    QTest::newRow("WhiteStripeWindow") << u"WhiteStripeWindow"_s << u"图片框1"_s
        << QStringList{u"透明标签2"_s, u"透明标签1"_s} << QStringList{u"编辑框1"_s, u"编辑框2"_s}
        << QStringList{u"透明标签3"_s, u"标签2"_s, u"标签1"_s};
    QTest::newRow("SemicircleWindow") << u"SemicircleWindow"_s << u"图片框1"_s
        << QStringList{u"透明标签2"_s, u"透明标签3"_s, u"透明标签1"_s}
        << QStringList{u"编辑框1"_s, u"编辑框2"_s, u"编辑框3"_s}
        << QStringList{u"标签2"_s, u"标签1"_s};
    QTest::newRow("AnimalWindow") << u"AnimalWindow"_s << u"图片框1"_s
        << QStringList{u"透明标签1"_s} << QStringList{u"编辑框1"_s} << QStringList{u"标签1"_s};
    QTest::newRow("CountryNameWindow") << u"CountryNameWindow"_s << u"图片框1"_s
        << QStringList{u"透明标签4"_s, u"透明标签3"_s, u"透明标签2"_s, u"透明标签1"_s}
        << QStringList{u"编辑框1"_s, u"编辑框2"_s, u"编辑框4"_s, u"编辑框3"_s}
        << QStringList{u"标签2"_s, u"标签1"_s};
    // A window without captions has an empty list, so its catalogue entry must be empty as well.
    QTest::newRow("BrandStyleWindow") << u"BrandStyleWindow"_s << u"图片框1"_s
        << QStringList{u"透明标签2"_s, u"透明标签1"_s} << QStringList{u"编辑框1"_s, u"编辑框2"_s}
        << QStringList{};
}

void TestGenerators::catalogueIsConsistent()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QFETCH(QStringList, overlays);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, captions);
    const test::Generator &g = generatorOf(window);
    const WindowDefinition &w = *g.windowDefinition;

    QCOMPARE(g.picture, picture);
    QCOMPARE(g.overlays, overlays);
    QCOMPARE(g.inputs, inputs);
    QCOMPARE(g.captions, captions);

    // The inputs must be exactly the definition's edit boxes. Both lists are sorted first, since
    // g.inputs is in tab order.
    QStringList editBoxes;
    for (const ControlDefinition &c : w.Controls)
        if (c.kind() == ControlKind::EditBox)
            editBoxes << c.Name;
    QStringList sortedInputs = g.inputs;
    sortedInputs.sort();
    editBoxes.sort();
    QCOMPARE(sortedInputs, editBoxes);

    QStringList boundInputs, boundOverlays;
    // Each binding must join an edit box to a transparent label listed among the overlays, and no
    // input or overlay may appear in two bindings.
    for (const TextBinding &b : g.bindings) {
        const ControlDefinition *input = w.control(b.input);
        const ControlDefinition *overlay = w.control(b.overlay);
        QVERIFY2(input && input->kind() == ControlKind::EditBox, qPrintable(b.input));
        QVERIFY2(overlay && overlay->kind() == ControlKind::TransLabel, qPrintable(b.overlay));
        QVERIFY2(g.overlays.contains(b.overlay), qPrintable(b.overlay));
        QVERIFY2(!boundInputs.contains(b.input), qPrintable(b.input + QStringLiteral(" is bound twice")));
        QVERIFY2(!boundOverlays.contains(b.overlay), qPrintable(b.overlay + QStringLiteral(" is bound twice")));
        boundInputs << b.input;
        boundOverlays << b.overlay;
    }
    boundInputs.sort();
    // With the duplicate check above, this makes the bindings one-to-one with the edit boxes. For
    // example, two boxes and one binding give a one-name list against two names, and the
    // comparison fails.
    QCOMPARE(boundInputs, editBoxes);

    QStringList changeSources;
    // Every event of the window must be a TextChanged with a handler, and the sorted sources must
    // be exactly the edit boxes. A box with two events would show up as a duplicate name and fail.
    for (const EventBinding &e : w.Events) {
        QCOMPARE(e.Event, Event::TextChanged);
        QVERIFY(e.Handler);
        changeSources << e.Source;
    }
    changeSources.sort();
    QCOMPARE(changeSources, editBoxes);
}

// Runs each input's TextChanged handler on its own, with a text available only for that input. The
// handler must set exactly that text on the overlay its binding names, and nothing else.
void TestGenerators::textChangedRunsItsOwnBinding()
{
    QFETCH(QString, window);
    const test::Generator &g = generatorOf(window);
    const WindowDefinition &w = *g.windowDefinition;

    for (const TextBinding &b : g.bindings) {
        // A fresh recorder for each binding, so set holds only the calls of the handler under
        // test.
        RecordingServices services;
        // The spaces around the text show any trimming, and the input's name makes each text
        // distinct. For example, 编辑框1 gives " 值 编辑框1 ".
        const Text text = Text::fromUnicode(QStringLiteral(" 值 ") + b.input + u' ');
        services.texts.insert(window + u'/' + b.input, text);
        const EventBinding *e = w.binding(b.input, Event::TextChanged);
        QVERIFY(e && e->Handler);
        e->Handler(services);
        QCOMPARE(services.set.size(), 1);
        QCOMPARE(services.set.front().first, window + u'/' + b.overlay);
        QCOMPARE(services.set.front().second, text);
    }
}

void TestGenerators::bindingCopiesWholeText_data()
{
    QTest::addColumn<QString>("text");

    // Each row's text must reach the overlay unchanged: surrounding spaces, the empty text, a
    // short text, 5000 characters, and characters needing surrogate pairs in UTF-16.
    QTest::newRow("spaces around") << "  霁 川  ";
    QTest::newRow("empty") << "";
    QTest::newRow("a default's prefix") << "霁";
    QTest::newRow("long") << QString(5000, u'川');
    QTest::newRow("outside GBK") << "\U0001F600\U00020000";
}

void TestGenerators::bindingCopiesWholeText()
{
    QFETCH(QString, text);
    RecordingServices services;
    services.texts.insert(u"W/in"_s, Text::fromUnicode(text));
    // Called directly with a window W and a binding from in to out, so no definition is involved.
    // The text must come back equal after Text::fromUnicode and toUnicode.
    ApplyTextBinding(services, u"W"_s, {u"in"_s, u"out"_s});
    QCOMPARE(services.set.size(), 1);
    QCOMPARE(services.set.front().first, u"W/out"_s);
    QCOMPARE(services.set.front().second.toUnicode(), text);
}

void TestGenerators::menuButtonOpensGenerator_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");

    QTest::newRow("三角形") << "按钮1" << "TriangleWindow";
    QTest::newRow("开花") << "按钮2" << "BloomWindow";
    QTest::newRow("半圆") << "按钮3" << "SemicircleWindow";
    QTest::newRow("白条") << "按钮4" << "WhiteStripeWindow";
    QTest::newRow("动物") << "按钮5" << "AnimalWindow";
    QTest::newRow("国家名字") << "按钮7" << "CountryNameWindow";
    QTest::newRow("溪岚") << "按钮8" << "BrandStyleWindow";
}

// The click is expected not to return until the generator closes. The zero-delay timer fires
// inside that wait, records that the generator is live and shown and that the menu is disabled,
// and then asks the generator to close.
void TestGenerators::menuButtonOpensGenerator()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    const QString menu = u"MainWindow"_s;

    Shell shell(programWindows());
    QVERIFY(open(shell, menu));
    auto *b = qobject_cast<QPushButton *>(shell.control(menu, button));
    QVERIFY(b);

    // Context of both timers. It is destroyed when the test returns, and Qt then drops a timer
    // still pending, so its lambda never touches the dead locals or shell.
    QObject guard;
    bool ran = false, live = false, shown = false, menuDisabled = false;
    QTimer::singleShot(0, &guard, [&] {
        ran = true;
        live = shell.isLive(window);
        // The && short-circuits, so window() is not dereferenced when the generator did not come
        // up.
        shown = live && shell.window(window)->isVisible();
        menuDisabled = !shell.window(menu)->isEnabled();
        shell.requestClose(window);
    });
    // Keeps the test from waiting for ever should the close not end the loop.
    QTimer::singleShot(20000, &guard, [&] { shell.UnloadWindow(window, true); });

    QTest::mouseClick(b, Qt::LeftButton);
    // If ran is false, the click returned before any event loop ran the timer, so the generator
    // did not keep the click open.
    QVERIFY2(ran, "the click returned before the generator was closed");
    QVERIFY(live);
    QVERIFY(shown);
    QVERIFY(menuDisabled);
    // Once the loop has ended, the generator is gone and the menu must be enabled again.
    QVERIFY(!shell.isLive(window));
    QVERIFY(shell.window(menu)->isEnabled());
}

void TestGenerators::opensWithDefaults()
{
    QFETCH(QString, window);
    QFETCH(QStringList, tabOrder);
    const test::Generator &g = generatorOf(window);
    const WindowDefinition &w = *g.windowDefinition;

    Shell shell(programWindows());
    QVERIFY(open(shell, window));

    QVERIFY(overlayTexts(shell, w) == definitionTexts(w));
    for (const QString &name : g.captions) {
        const ControlDefinition *c = w.control(name);
        // A caption is either a plain or a transparent label, and each kind keeps its text in its
        // own property type.
        const Text defined = c->kind() == ControlKind::Label ? c->as<LabelProperties>().Text
                                                             : c->as<TransLabelProperties>().Text;
        QCOMPARE(shell.GetText(window, name), defined);
    }

    for (const QString &name : g.inputs) {
        EditBox *input = inputOf(shell, window, name);
        QVERIFY(input);
        QVERIFY(input->text().isEmpty());
        QCOMPARE(input->maxLength(), 32767);
        QCOMPARE(input->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QVERIFY(test::drawsEdge(input, Border::Sunken));
        QVERIFY(!input->isReadOnly());
        QCOMPARE(input->echoMode(), QLineEdit::Normal);
        QCOMPARE(input->font(), QApplication::font());
        QCOMPARE(input->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(input->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(input->cursorPosition(), 0);
    }

    // Focus must start on the first control of the expected tab order.
    QCOMPARE(QApplication::focusWidget(), shell.control(window, tabOrder.front()));

    // Window-level overlays lie above the picture box, which holds the rest.
    QWidget *picture = shell.control(window, g.picture);
    // children() lists a widget's children bottom first, and raising or lowering a child moves it
    // in the list, so a higher index means drawn above. Overlays parented to the picture are
    // skipped: they lie above it because they are its children.
    const QObjectList stack = shell.window(window)->children();
    for (const QString &name : g.overlays) {
        QWidget *overlay = shell.control(window, name);
        if (overlay->parentWidget() == picture)
            continue;
        QCOMPARE(overlay->parentWidget(), shell.window(window));
        QVERIFY2(stack.indexOf(overlay) > stack.indexOf(picture), qPrintable(name));
    }
}

void TestGenerators::typingChangesOnlyItsOwnOverlay()
{
    QFETCH(QString, window);
    const test::Generator &g = generatorOf(window);
    const WindowDefinition &w = *g.windowDefinition;

    Shell shell(programWindows());
    QVERIFY(open(shell, window));
    ShellWindow *top = shell.window(window);
    const QRect picture = pictureRect(g);

    std::map<QString, Text> expected = definitionTexts(w);
    QImage before = onScreen(top, picture);
    // Numbers the typed texts, e.g. 青1 and then 青2, so successive overlays get distinct texts.
    int n = 0;
    for (const TextBinding &b : g.bindings) {
        EditBox *input = inputOf(shell, window, b.input);
        input->setFocus(Qt::MouseFocusReason);
        const QString typed = QStringLiteral("青%1").arg(++n);
        typeText(input, typed);
        QCOMPARE(input->text().toUnicode(), typed);
        // expected accumulates: overlays typed into earlier keep their typed text, and the rest
        // keep their defined text.
        expected[b.overlay] = Text::fromUnicode(typed);
        QVERIFY2(overlayTexts(shell, w) == expected, qPrintable(b.input));

        // Only the overlay's own rectangle is painted anew.
        const QImage after = onScreen(top, picture);
        // differingArea works in the grab's coordinates, which are the picture's. Translating by
        // its top-left moves the area into window coordinates, as placeInWindow uses. For example,
        // a picture at (10,20) and a change at (5,5) give (15,25).
        const QRect changed = differingArea(before, after).translated(picture.topLeft());
        const QRect own = w.placeInWindow(*w.control(b.overlay));
        QVERIFY2(!changed.isEmpty(), qPrintable(b.overlay));
        QVERIFY2(own.contains(changed), qPrintable(b.overlay));
        // The next input's change is measured against this state, so changes already made by
        // earlier overlays do not count against it.
        before = after;
    }
}

void TestGenerators::eachInputDrawsOnItsOwnOverlay_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QPoint>("inside"); // in the overlay's area, in the window's client area

    // Written out rather than taken from the catalogue, so that a binding the
    // catalogue gets wrong cannot agree with itself here. Every input feeds
    // the overlay bearing its number.
    const auto row = [](const QString &window, const QString &input, const QString &overlay,
                        QPoint inside) {
        QTest::addRow("%s %s", qPrintable(window), qPrintable(input))
                << window << input << overlay << inside;
    };
    row(u"TriangleWindow"_s, u"编辑框1"_s, u"透明标签1"_s, {136, 176});
    row(u"BloomWindow"_s, u"编辑框1"_s, u"透明标签1"_s, {174, 67});
    row(u"BloomWindow"_s, u"编辑框2"_s, u"透明标签2"_s, {167, 134});
    row(u"BloomWindow"_s, u"编辑框3"_s, u"透明标签3"_s, {220, 228});
    row(u"WhiteStripeWindow"_s, u"编辑框1"_s, u"透明标签1"_s, {140, 124});
    row(u"WhiteStripeWindow"_s, u"编辑框2"_s, u"透明标签2"_s, {200, 172});
    row(u"SemicircleWindow"_s, u"编辑框1"_s, u"透明标签1"_s, {94, 62});
    row(u"SemicircleWindow"_s, u"编辑框2"_s, u"透明标签2"_s, {172, 121});
    row(u"SemicircleWindow"_s, u"编辑框3"_s, u"透明标签3"_s, {84, 148});
    row(u"AnimalWindow"_s, u"编辑框1"_s, u"透明标签1"_s, {160, 34});
    row(u"CountryNameWindow"_s, u"编辑框1"_s, u"透明标签1"_s, {60, 52});
    row(u"CountryNameWindow"_s, u"编辑框2"_s, u"透明标签2"_s, {160, 52});
    row(u"CountryNameWindow"_s, u"编辑框3"_s, u"透明标签3"_s, {60, 136});
    row(u"CountryNameWindow"_s, u"编辑框4"_s, u"透明标签4"_s, {160, 136});
    row(u"BrandStyleWindow"_s, u"编辑框1"_s, u"透明标签1"_s, {96, 99});
    row(u"BrandStyleWindow"_s, u"编辑框2"_s, u"透明标签2"_s, {126, 172});
}

void TestGenerators::eachInputDrawsOnItsOwnOverlay()
{
    QFETCH(QString, window);
    QFETCH(QString, input);
    QFETCH(QString, overlay);
    QFETCH(QPoint, inside);

    Shell shell(programWindows());
    QVERIFY(open(shell, window));
    ShellWindow *top = shell.window(window);
    QWidget *own = overlayOf(shell, window, overlay);
    QVERIFY(own);
    // The overlay's area in window coordinates: its origin mapped to the top-level window, with
    // its own size.
    const QRect ownArea(own->mapTo(top, QPoint()), own->size());
    // Checks the written-out point itself. A point outside the overlay would make the check at the
    // end meaningless.
    QVERIFY(ownArea.contains(inside));
    // The inputs change as they are typed into; everything else on the
    // window is compared.
    QImage before = onScreen(top, top->rect());
    EditBox *box = inputOf(shell, window, input);
    QVERIFY(box);
    box->setFocus(Qt::MouseFocusReason);
    typeText(box, QStringLiteral("青禾"));
    QImage after = onScreen(top, top->rect());
    QPainter erase;
    // Both grabs have the edit boxes painted magenta, so the typed text and caret drop out of the
    // comparison; any remaining change must come from an overlay.
    for (QImage *image : {&before, &after}) {
        erase.begin(image);
        for (EditBox *e : top->findChildren<EditBox *>())
            erase.fillRect(QRect(e->mapTo(top, QPoint()), e->size()), Qt::magenta);
        erase.end();
    }

    const QRect changed = differingArea(before, after);
    // The point changed, so the named overlay redrew. The bounding box of all changes then has to
    // fit in that overlay, so no other overlay redrew.
    QVERIFY2(changed.contains(inside), "the overlay's text did not change");
    QVERIFY2(ownArea.contains(changed), "pixels outside the overlay changed");
}

void TestGenerators::tabKeyFollowsTabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, tabOrder);

    Shell shell(programWindows());
    QVERIFY(open(shell, window));
    QCOMPARE(names(test::liveTabOrder(shell.window(window))), tabOrder);
    QCOMPARE(QApplication::focusWidget(), shell.control(window, tabOrder.front()));

    const qsizetype n = tabOrder.size();
    // Tab n times from the first control; i % n wraps, so the last press returns to the first
    // control. For n=3 focus visits the 2nd, 3rd and then 1st control.
    for (qsizetype i = 1; i <= n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), shell.control(window, tabOrder.at(i % n)));
    }
    // Then Shift+Tab n times, expecting indices n-1 down to 0. For n=3, from the 1st control focus
    // goes to the 3rd, the 2nd and the 1st.
    for (qsizetype i = n - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), shell.control(window, tabOrder.at(i)));
    }
}

void TestGenerators::reopeningStartsFromDefaults()
{
    QFETCH(QString, window);
    QFETCH(QStringList, tabOrder);
    const test::Generator &g = generatorOf(window);
    const WindowDefinition &w = *g.windowDefinition;
    const QRect picture = pictureRect(g);

    // A separate shell supplies the default picture, so the final comparison is against a window
    // that was never typed into.
    Shell reference(programWindows());
    QVERIFY(open(reference, window));
    const QImage defaults = onScreen(reference.window(window), picture);

    Shell shell(programWindows());
    QVERIFY(open(shell, window));
    for (const QString &name : g.inputs) {
        EditBox *input = inputOf(shell, window, name);
        input->setFocus(Qt::MouseFocusReason);
        typeText(input, QStringLiteral("换了"));
    }
    // Confirms the typing changed the picture. Without this, a final difference of zero could come
    // from typing that had no effect, not from a reset.
    QVERIFY(clearlyDiffering(onScreen(shell.window(window), picture), defaults) > 0);

    shell.requestClose(window);
    QVERIFY(!shell.isLive(window));
    // Deletes objects the close scheduled with deleteLater before the window is loaded again under
    // the same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(open(shell, window));

    for (const QString &name : g.inputs)
        QVERIFY(inputOf(shell, window, name)->text().isEmpty());
    QVERIFY(overlayTexts(shell, w) == definitionTexts(w));
    QCOMPARE(QApplication::focusWidget(), shell.control(window, tabOrder.front()));
    // The reopened window must draw what the untouched reference draws, within clearlyDiffering's
    // tolerance.
    QCOMPARE(clearlyDiffering(onScreen(shell.window(window), picture), defaults), 0);
}

void TestGenerators::overlayFollowsEditing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("overlay");

    // One row for each binding of each catalogue window, taken from the catalogue itself.
    for (const test::Generator &g : test::generators())
        for (const TextBinding &b : g.bindings)
            QTest::addRow("%s %s", qPrintable(g.windowDefinition->Name), qPrintable(b.input))
                    << g.windowDefinition->Name << b.input << b.overlay;
}

void TestGenerators::overlayFollowsEditing()
{
    QFETCH(QString, window);
    QFETCH(QString, input);
    QFETCH(QString, overlay);
    const QRect picture = pictureRect(generatorOf(window));

    Shell shell(programWindows());
    // A second shell whose window is reopened at each step and given the step's text once, to
    // compare with the window that was edited step by step.
    Shell fresh(programWindows());
    QVERIFY(open(shell, window));
    const QImage defaults = onScreen(shell.window(window), picture);
    EditBox *box = inputOf(shell, window, input);
    box->setFocus(Qt::MouseFocusReason);

    // Each step must change the box's text, which the loop checks against the previous text. The
    // steps run in order on one box, so each starts from what the step before left.
    const std::vector<std::pair<const char *, Action>> steps{
        {"type", [](EditBox *b) { typeText(b, QStringLiteral("霁川ab")); }},
        {"backspace", [](EditBox *b) { QTest::keyClick(b, Qt::Key_Backspace); }},
        {"select all, delete",
         [](EditBox *b) {
             QTest::keySequence(b, QKeySequence(QKeySequence::SelectAll));
             QTest::keyClick(b, Qt::Key_Delete);
         }},
        {"paste", [](EditBox *b) { paste(b, QStringLiteral("青禾 \U0001F600")); }},
        {"type more", [](EditBox *b) { typeText(b, QStringLiteral("xy")); }},
        {"undo", [](EditBox *b) { QTest::keySequence(b, QKeySequence(QKeySequence::Undo)); }},
        {"redo", [](EditBox *b) { QTest::keySequence(b, QKeySequence(QKeySequence::Redo)); }},
        {"shorter paste over all",
         [](EditBox *b) {
             QTest::keySequence(b, QKeySequence(QKeySequence::SelectAll));
             paste(b, QStringLiteral("霁"));
         }},
    };

    Text previous = box->text();
    for (const auto &[step, act] : steps) {
        // The fresh shell's window, opened in the previous step, may hold activation, and keys go
        // only to the active window.
        reactivate(shell, window);
        box->setFocus(Qt::MouseFocusReason);
        act(box);
        const Text now = box->text();
        QVERIFY2(now != previous, step);
        previous = now;
        QVERIFY2(overlayOf(shell, window, overlay)->text() == now, step);
        const QImage edited = onScreen(shell.window(window), picture);

        // The same text set once in a window that never showed another.
        if (fresh.isLive(window))
            fresh.requestClose(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open(fresh, window));
        fresh.SetText(window, input, now);
        const QImage once = onScreen(fresh.window(window), picture);
        QVERIFY2(clearlyDiffering(edited, once) == 0, step);
        // After select-all and delete the text is empty. The overlay must then show nothing, not
        // its defined default, so the picture has to differ from the defaults.
        if (now.isEmpty())
            QVERIFY2(clearlyDiffering(edited, defaults) > 0, "the default came back");
    }
}

void TestGenerators::unusualTextReachesOverlay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("method"); // 0 keys, 1 input method, 2 paste

    const std::pair<const char *, QString> texts[] = {
        {"emoji", QStringLiteral("\U0001F600")},
        {"Han outside GBK", QStringLiteral("\U00020000")},
        {"Chinese name", QStringLiteral("霁川青禾")},
        {"mixed", QStringLiteral("a\U0001F600 \U00020000霁·€")},
    };
    const char *methods[] = {"keys", "input method", "paste"};
    // Each text is crossed with each method: 4 texts by 3 methods give 12 rows, such as "emoji,
    // paste".
    for (const auto &[name, text] : texts)
        for (int m = 0; m < 3; ++m)
            QTest::addRow("%s, %s", name, methods[m]) << text << m;
}

void TestGenerators::unusualTextReachesOverlay()
{
    QFETCH(QString, text);
    QFETCH(int, method);

    // Every generator window, each in its own shell, receives the row's text in every bound input.
    // The text must read back unchanged from both the input and its overlay.
    for (const test::Generator &g : test::generators()) {
        const QString &window = g.windowDefinition->Name;
        Shell shell(programWindows());
        QVERIFY(open(shell, window));
        for (const TextBinding &b : g.bindings) {
            EditBox *input = inputOf(shell, window, b.input);
            input->setFocus(Qt::MouseFocusReason);
            // Method 0 types keys, 1 commits through the input method, and any other value pastes,
            // all through the test helpers.
            switch (method) {
            case 0: typeText(input, text); break;
            case 1: commit(input, text); break;
            default: paste(input, text); break;
            }
            QCOMPARE(input->text().toUnicode(), text);
            QCOMPARE(overlayOf(shell, window, b.overlay)->text().toUnicode(), text);
        }
    }
}

void TestGenerators::bloomNameLeavesLargeCharacters()
{
    const QString window = u"BloomWindow"_s;
    const WindowDefinition &w = *generatorOf(window).windowDefinition;
    Shell shell(programWindows());
    QVERIFY(open(shell, window));
    // The union of the two large overlays' rectangles, so that one grab covers both.
    const QRect large =
            w.placeInWindow(*w.control(u"透明标签1")) | w.placeInWindow(*w.control(u"透明标签2"));
    const QImage before = onScreen(shell.window(window), large);

    EditBox *qq = inputOf(shell, window, u"编辑框3"_s);
    qq->setFocus(Qt::MouseFocusReason);
    typeText(qq, QStringLiteral("QQ123"));
    QCOMPARE(shell.GetText(window, u"透明标签3"_s).toUnicode(), QStringLiteral("QQ123"));
    QCOMPARE(shell.GetText(window, u"透明标签1"_s), w.control(u"透明标签1")->as<TransLabelProperties>().Text);
    QCOMPARE(shell.GetText(window, u"透明标签2"_s), w.control(u"透明标签2")->as<TransLabelProperties>().Text);
    // test::differingPixels must report zero for that area, so typing into 编辑框3 leaves the large
    // characters' pixels as they were.
    QCOMPARE(test::differingPixels(onScreen(shell.window(window), large), before), 0);
}

void TestGenerators::bloomOverlayOutsidePictureNeverShows()
{
    const QString window = u"BloomWindow"_s;
    const QString hidden = u"透明标签4"_s;
    const test::Generator &g = generatorOf(window);
    const WindowDefinition &w = *g.windowDefinition;
    // The overlay is a child of the picture box. Its rectangle, in the picture's coordinates, lies
    // entirely outside the picture's own area, so the picture clips it away.
    QCOMPARE(w.control(hidden)->Parent, g.picture);
    QVERIFY(!QRect(QPoint(), w.control(g.picture)->rect().size())
                     .intersects(w.control(hidden)->rect()));

    Shell shell(programWindows());
    QVERIFY(open(shell, window));
    ShellWindow *top = shell.window(window);
    // No caret in the pictures compared.
    QApplication::focusWidget()->clearFocus();
    const QRect all = top->rect();
    const QImage shown = onScreen(top, all);

    // Setting text, hiding and showing must each leave every pixel of the window as it was first
    // shown.
    shell.SetText(window, hidden, Text::fromUnicode(u"看得见吗看得见吗"));
    QCOMPARE(test::differingPixels(onScreen(top, all), shown), 0);
    shell.control(window, hidden)->hide();
    QCOMPARE(test::differingPixels(onScreen(top, all), shown), 0);
    shell.control(window, hidden)->show();
    QCOMPARE(test::differingPixels(onScreen(top, all), shown), 0);

    // The same comparison sees an overlay that is in the picture.
    shell.SetText(window, u"透明标签3"_s, Text::fromUnicode(u"看得见吗"));
    // Confirms that the comparison above can see an overlay change at all.
    QVERIFY(test::differingPixels(onScreen(top, all), shown) > 0);
}

void TestGenerators::whiteStripeAccountNumberCanBeEmptied()
{
    const QString window = u"WhiteStripeWindow"_s;
    const QString number = u"透明标签2"_s;
    const QString hint = u"透明标签3"_s;
    const test::Generator &g = generatorOf(window);
    const WindowDefinition &w = *g.windowDefinition;
    const QRect picture = pictureRect(g);
    const QRect hintArea = w.placeInWindow(*w.control(hint));

    // What the picture is without any account number on it.
    Shell reference(programWindows());
    QVERIFY(open(reference, window));
    // Hiding the number overlay in a reference window gives the picture with no number drawn.
    reference.control(window, number)->hide();
    const QImage bare = onScreen(reference.window(window), picture);

    Shell shell(programWindows());
    QVERIFY(open(shell, window));
    const QImage defaults = onScreen(shell.window(window), picture);
    const QImage hintBefore = onScreen(shell.window(window), hintArea);
    // The default number is visible, so an emptied number can be told apart from one that still
    // shows its default.
    QVERIFY(clearlyDiffering(defaults, bare) > 0);

    EditBox *name = inputOf(shell, window, u"编辑框1"_s);
    EditBox *qq = inputOf(shell, window, u"编辑框2"_s);
    name->setFocus(Qt::MouseFocusReason);
    typeText(name, QStringLiteral("霁川"));
    qq->setFocus(Qt::MouseFocusReason);
    typeText(qq, QStringLiteral("123456"));
    QCOMPARE(shell.GetText(window, number).toUnicode(), QStringLiteral("123456"));
    // Select-all followed by Backspace empties the box in one edit.
    QTest::keySequence(qq, QKeySequence(QKeySequence::SelectAll));
    QTest::keyClick(qq, Qt::Key_Backspace);

    QVERIFY(qq->text().isEmpty());
    QVERIFY(shell.GetText(window, number).isEmpty());
    const QImage emptied = onScreen(shell.window(window), picture);
    // The number's area moved into the picture grab's coordinates, which is where clearlyDiffering
    // reads when given an area.
    const QRect numberArea = w.placeInWindow(*w.control(number)).translated(-picture.topLeft());
    // Within the number's area, the emptied picture must match the picture without the overlay:
    // nothing is drawn there, neither the default nor a stale text.
    QCOMPARE(clearlyDiffering(emptied, bare, numberArea), 0);

    QCOMPARE(shell.GetText(window, hint), w.control(hint)->as<TransLabelProperties>().Text);
    // The hint keeps both its defined text and its pixels while the number changes.
    QCOMPARE(test::differingPixels(onScreen(shell.window(window), hintArea), hintBefore), 0);
}

void TestGenerators::semicircleSealNameFollowsItsInput()
{
    const QString window = u"SemicircleWindow"_s;
    const test::Generator &g = generatorOf(window);
    const WindowDefinition &w = *g.windowDefinition;
    const ControlDefinition *caption = w.control(u"标签2");
    const ControlDefinition *input = w.control(u"编辑框3");
    const ControlDefinition *seal = w.control(u"透明标签3");
    QCOMPARE(caption->as<LabelProperties>().Text, u"专用"_t);
    // The input sits to the right of the caption, on the same line.
    const QRect captionArea = w.placeInWindow(*caption), inputArea = w.placeInWindow(*input);
    // Right of the caption, with overlapping vertical ranges; for example, caption rows 10–30 and
    // input rows 12–32 overlap.
    QVERIFY(inputArea.left() > captionArea.right());
    QVERIFY(inputArea.top() <= captionArea.bottom() && captionArea.top() <= inputArea.bottom());
    const QRect picture = pictureRect(g);
    const QRect sealArea = w.placeInWindow(*seal);
    // The seal must lie wholly inside the picture, so its change can be seen in a grab of the
    // picture.
    QVERIFY(picture.contains(sealArea));

    Shell shell(programWindows());
    QVERIFY(open(shell, window));
    const QImage before = onScreen(shell.window(window), picture);
    EditBox *box = inputOf(shell, window, input->Name);
    box->setFocus(Qt::MouseFocusReason);
    typeText(box, QStringLiteral("青禾"));
    QCOMPARE(shell.GetText(window, seal->Name).toUnicode(), QStringLiteral("青禾"));
    for (const QString &other : g.overlays)
        if (other != seal->Name)
            QCOMPARE(shell.GetText(window, other), w.control(other)->as<TransLabelProperties>().Text);

    const QImage after = onScreen(shell.window(window), picture);
    const QRect changed = differingArea(before, after).translated(picture.topLeft());
    QVERIFY(!changed.isEmpty());
    // Only the seal's rectangle may have changed when its input is typed into.
    QVERIFY(sealArea.contains(changed));
    // Drawn in white.
    int brightest = 0;
    const QRect local = changed.translated(-picture.topLeft());
    // Only changed pixels are checked, so bright parts of the unchanged picture do not count. The
    // maximum is taken because anti-aliased edge pixels are dimmer than the glyph's core.
    for (int y = local.top(); y <= local.bottom(); ++y)
        for (int x = local.left(); x <= local.right(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                brightest = qMax(brightest, qGray(after.pixel(x, y)));
    // The brightest changed pixel must exceed 230 of 255 in gray.
    QVERIFY(brightest > 230);
}

// Creates the application object that the widget tests need and runs each slot in turn.
QTEST_MAIN(TestGenerators)
#include "tst_generators.moc"
