/*
 * Drives EditBox through real key, clipboard, mouse, context-menu and input-method events, then
 * checks its text, its announcements, its undo history and its pixels. Each test builds a Host: a
 * shown, active top-level window holding the box, an optional twin for pixel comparison, and a
 * plain QLineEdit that can take the focus away. Data rows carry Action values, functions over the
 * box built by type, key, standard, pasteOf, menuItem and the combinators sequence and both.
 * Announcements are recorded by connecting to EditBox::changed only after the row's preparation,
 * so only the act's changes count. Pixel checks compare RGB32 grabs against the twin, an emptied
 * box or the toolkit's own panel drawing.
 */
#include "TestSupport.h"

#include "controls/EditBox.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <qdrawutil.h>

#include <functional>
#include <memory>
#include <optional>

using namespace xilan;
using namespace Qt::StringLiterals;

using test::commit;
using test::typeText;

namespace {

using Action = std::function<void(EditBox *)>;

// A top-level host with the box under test, optionally a twin to compare its
// pixels with in the same window state, and a second control that can take the
// focus away from both.
struct Host
{
    explicit Host(const EditBoxProperties &properties, QSize size = {96, 30},
                  const std::optional<EditBoxProperties> &twinProperties = {})
    {
        window = std::make_unique<QWidget>();
        // The window is wide enough for two boxes side by side with 10-pixel margins and gap, and
        // tall enough for the other line edit below them. With the default 96x30 the window is
        // 222x90, the box sits at 10,10, the twin at 116,10 and the other edit at 10,50 reaching
        // row 74.
        window->resize(2 * size.width() + 30, size.height() + 60);
        // First in the focus chain, so that the window's activation gives the
        // focus to it rather than to a box.
        other = new QLineEdit(window.get());
        other->setGeometry(10, size.height() + 20, 60, 24);
        box = new EditBox(properties, window.get());
        box->setGeometry(QRect(QPoint(10, 10), size));
        if (twinProperties) {
            twin = new EditBox(*twinProperties, window.get());
            twin->setGeometry(QRect(QPoint(size.width() + 20, 10), size));
        }
    }

    bool show()
    {
        window->show();
        window->activateWindow();
        // Activation can take time on some platforms; tests need it because the focus and the
        // selection highlight depend on it.
        return QTest::qWaitForWindowActive(window.get());
    }

    // The window owns the box, the twin and the other edit as children, so the raw pointers stay
    // valid exactly as long as the Host.
    std::unique_ptr<QWidget> window;
    EditBox *box = nullptr;
    EditBox *twin = nullptr;
    QLineEdit *other = nullptr;
};

EditBoxProperties withText(const QString &text)
{
    EditBoxProperties p;
    // The box stores Text rather than QString, so properties are built from Unicode through
    // Text::fromUnicode.
    p.Text = Text::fromUnicode(text);
    return p;
}

void preedit(QWidget *widget, const QString &text)
{
    // The event carries only a preedit string, with no attributes and no commit string: text being
    // composed that is not yet part of the box's text.
    QInputMethodEvent event(text, {});
    QApplication::sendEvent(widget, &event);
}

Action type(const QString &text)
{
    // Each factory captures its arguments by value, so the stored Action outlives the data
    // function's locals.
    return [text](EditBox *box) { typeText(box, text); };
}

Action key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [k, modifiers](EditBox *box) { QTest::keyClick(box, k, modifiers); };
}

Action standard(QKeySequence::StandardKey which)
{
    return [which](EditBox *box) { QTest::keySequence(box, QKeySequence(which)); };
}

Action imeCommit(const QString &text)
{
    return [text](EditBox *box) { commit(box, text); };
}

Action imePreedit(const QString &text)
{
    return [text](EditBox *box) { preedit(box, text); };
}

Action pasteOf(const QString &text)
{
    return [text](EditBox *box) {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence(QKeySequence::Paste));
    };
}

Action clickNearEnd()
{
    return [](EditBox *box) {
        // Clicks 6 pixels in from the right edge at the middle of the text line. From a caret at
        // the start, this must move the caret towards the end.
        QTest::mouseClick(box, Qt::LeftButton, {},
                          QPoint(box->width() - 6,
                                 box->textLineTop() + box->fontMetrics().height() / 2));
    };
}

// Opens the box's context menu and picks the item whose text begins with TEXT.
Action menuItem(const QString &text)
{
    return [text](EditBox *box) {
        const QPoint at(4, box->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        // The menu is looked for as the active popup once the event has returned. A QVERIFY
        // failure inside this lambda returns only from the lambda, not from the test.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *action = nullptr;
        // If several items share the prefix, the last one wins. The prefix is compared including
        // the mnemonic ampersand, which is why rows pass QLineEdit::tr("&Redo").
        for (QAction *a : menu->actions())
            if (a->text().startsWith(text))
                action = a;
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        menu->close();
    };
}

Action sequence(std::initializer_list<Action> actions)
{
    // The initializer list is copied into a vector owned by the lambda, since the list's storage
    // ends with the call.
    return [list = std::vector<Action>(actions)](EditBox *box) {
        for (const Action &a : list)
            a(box);
    };
}

Action both(Action first, Action second)
{
    return [first, second](EditBox *box) {
        first(box);
        second(box);
    };
}

Action nothing()
{
    return [](EditBox *) {};
}

bool hasHalfCharacter(const QString &text)
{
    // A well-formed pair skips both units; any lone surrogate, high or low, counts as half a
    // character. For example "a" followed by a lone high surrogate gives true, while a complete
    // emoji pair gives false.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

// The rows of an image that hold pixels different from the background colour.
std::optional<std::pair<int, int>> inkRows(const QImage &image, QRgb background, const QRect &area)
{
    int first = -1, last = -1;
    // Each row stops at its first non-background pixel. Only the first and last inked rows are
    // kept, so empty rows in between do not matter; an all-background area gives nullopt.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    if (first < 0)
        return std::nullopt;
    return std::make_pair(first, last);
}

std::optional<std::pair<int, int>> inkColumns(const QImage &image, QRgb background,
                                              const QRect &area)
{
    int first = -1, last = -1;
    // The same scan as inkRows, column by column: the first and last columns holding ink.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    if (first < 0)
        return std::nullopt;
    return std::make_pair(first, last);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The bool adds 0 or 1. Returning false lets every event, paint included, still reach the
        // widget.
        m_count += event->type() == QEvent::Paint;
        return false;
    }

private:
    int m_count = 0;
};

QImage rgb(const QPixmap &pixmap)
{
    // Grabs and references are brought to one format so that pixel() values compare directly.
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Registers Action with the meta-type system, so it can be a QTest data column.
Q_DECLARE_METATYPE(Action)

class TestEditBox : public QObject
{
    Q_OBJECT

private slots:
    void edgesArePixelForPixelTheToolkitsPanels_data();
    void edgesArePixelForPixelTheToolkitsPanels();
    void initTestCase();

    void kindDefaults();
    void keepsCharactersWholeAtTheLimit_data();
    void keepsCharactersWholeAtTheLimit();
    void hidesSelectionWithoutFocus();

    void textLineIsCentred_data();
    void textLineIsCentred();

    void announcesUserChanges_data();
    void announcesUserChanges();
    void announcesProgramSettingOnce_data();
    void announcesProgramSettingOnce();
    void announcesOnceTheKeyIsHandled_data();
    void announcesOnceTheKeyIsHandled();

    void undoAndRedo_data();
    void undoAndRedo();
};

void TestEditBox::initTestCase()
{
    test::pinLookAndFonts();
}

void TestEditBox::kindDefaults()
{
    Host host{EditBoxProperties{}};
    EditBox *box = host.box;
    QVERIFY(host.show());

    QVERIFY(box->text().isEmpty());
    QCOMPARE(box->maxLength(), 32767);
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(!box->isReadOnly());
    QCOMPARE(box->echoMode(), QLineEdit::Normal);
    QCOMPARE(box->cursorPosition(), 0);
    QVERIFY(!box->hasSelectedText());
    QCOMPARE(box->font(), QApplication::font());
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));

    // The toolkit's maximum is the only limit: a longer paste is cut there.
    QApplication::clipboard()->setText(QString(40000, u'x'));
    box->setFocus();
    QTest::keySequence(box, QKeySequence(QKeySequence::Paste));
    QCOMPARE(box->QLineEdit::text().size(), 32767);

    // White inside a sunken 3-D edge, drawn as the captions draw theirs and
    // not as the style frames its own line edits, with or without the focus.
    box->clear();
    QVERIFY(test::drawsEdge(box, Border::Sunken));
    box->clearFocus();
    const QImage image = rgb(box->grab());
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::white));
    QVERIFY(test::drawsEdge(box, Border::Sunken));
}

// Fills the box so that ROOM characters are left below the toolkit's length
// limit, the only one the box has; a negative ROOM leaves it empty.
QString fillUpTo(EditBox *box, int room)
{
    // With room 4 and the default maximum, the fill is 32763 'x' characters. It is set through
    // QLineEdit::setText and returned so that tests can prefix their expected text with it.
    const QString fill = room < 0 ? QString() : QString(box->maxLength() - room, u'x');
    box->QLineEdit::setText(fill);
    return fill;
}

void TestEditBox::keepsCharactersWholeAtTheLimit_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the limit cuts typing") << 4 << "abcdef" << "" << "abcd";
    QTest::newRow("the limit cuts pasting") << 3 << "" << "霁川青禾" << "霁川青";
    // Room 2 fits 霁 (one unit) but only half of 😀 (two units); that half is dropped, leaving 霁.
    // The next row does the same with a typed character after 'a'.
    QTest::newRow("limit inside a pasted character") << 2 << "" << "霁😀😀" << "霁";
    QTest::newRow("limit inside a typed character") << 2 << "a😀" << "" << "a";
    // Room -1 leaves the box empty, so nothing is cut. typeText sends the upper-case key code with
    // the typed character as text, so the case must come from the text.
    QTest::newRow("letters as typed") << -1 << "AbC" << "DeF" << "AbCDeF";
}

void TestEditBox::keepsCharactersWholeAtTheLimit()
{
    QFETCH(int, room);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);

    Host host(EditBoxProperties{});
    QVERIFY(host.show());
    host.box->setFocus();
    const QString fill = fillUpTo(host.box, room);
    typeText(host.box, typed);
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(host.box, QKeySequence(QKeySequence::Paste));
    }
    QCOMPARE(host.box->text().toUnicode(), fill + expected);
}

void TestEditBox::hidesSelectionWithoutFocus()
{
    Host host(withText(QStringLiteral("霁川 abc")), {96, 30}, withText(QStringLiteral("霁川 abc")));
    // The selection is made before the box ever has the focus; the unfocused box must then look
    // exactly like its twin, which has no selection.
    host.box->setSelection(0, 4);
    QVERIFY(host.show());
    const QImage unselected = rgb(host.twin->grab());
    QVERIFY(host.box->hasSelectedText());

    QCOMPARE(test::differingPixels(rgb(host.box->grab()), unselected), 0);

    // With the focus the selection shows ...
    const QRgb highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb();
    auto highlighted = [&](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == highlight;
        return count;
    };
    QCOMPARE(highlighted(unselected), 0);
    host.box->setFocus(Qt::MouseFocusReason);
    host.box->setSelection(0, 4);
    QVERIFY(highlighted(rgb(host.box->grab())) > 50);

    // ... and it hides again when the focus moves on,
    host.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(test::differingPixels(rgb(host.box->grab()), unselected), 0);

    // and when another window takes the activation away.
    host.box->setFocus(Qt::MouseFocusReason);
    host.box->setSelection(0, 4);
    // A second top-level window takes the activation. The box loses the focus but keeps its
    // selection, and must then match the twin's grab taken in that same inactive state.
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!host.box->hasFocus());
    QVERIFY(host.box->hasSelectedText());
    QCOMPARE(test::differingPixels(rgb(host.box->grab()), rgb(host.twin->grab())), 0);

    // Back in the window, the selection it kept shows again.
    host.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host.window.get()));
    // Reactivating the window gives the focus back to the box that last had it, and the kept
    // selection shows again.
    QVERIFY(host.box->hasFocus());
    QVERIFY(highlighted(rgb(host.box->grab())) > 50);
}

void TestEditBox::textLineIsCentred_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("align");

    for (int height : {24, 30, 32, 40}) {
        QTest::addRow("height %d, left", height) << height << 0;
        QTest::addRow("height %d, centre", height) << height << 1;
        QTest::addRow("height %d, right", height) << height << 2;
    }
    // Odd spare space: the half is rounded down.
    QTest::newRow("height 25") << 25 << 0;
    QTest::newRow("height 31") << 31 << 0;
}

void TestEditBox::textLineIsCentred()
{
    QFETCH(int, height);
    QFETCH(int, align);

    EditBoxProperties p = withText(QStringLiteral("W"));
    // Rows give 0, 1 and 2, cast to HorzAlign and expected as left, centre and right.
    p.Align = HorzAlign(align);
    Host host(p, QSize(72, height));
    QVERIFY(host.show());
    EditBox *box = host.box;
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask,
             align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft);

    const int lineHeight = box->fontMetrics().height();
    // The area inside the sunken edge.
    const int frame = Frame::width(Border::Sunken);
    const int inside = height - 2 * frame;
    const int top = box->textLineTop();
    // Integer division rounds the spare half down. With 5 spare pixels inside the edge, the line
    // starts 2 pixels below it.
    QCOMPARE(top, frame + (inside - lineHeight) / 2);
    // The line's midpoint lies within one pixel of the midpoint of the area inside the edge.
    QVERIFY(qAbs((top + lineHeight / 2.0) - (frame + inside / 2.0)) <= 1.0);

    // Where the toolkit draws "W" in a line of that height starting at row 0.
    QImage line(80, lineHeight, QImage::Format_RGB32);
    line.fill(Qt::white);
    {
        QPainter painter(&line);
        painter.setFont(box->font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, line.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("W"));
    }
    // These are the glyph's ink rows relative to the line's top. The box's ink must sit exactly
    // that far below textLineTop().
    const auto expectedRows = inkRows(line, qRgb(255, 255, 255), line.rect());
    QVERIFY(expectedRows);

    const QImage image = rgb(box->grab());
    box->QLineEdit::clear();
    const QImage blank = rgb(box->grab());
    // The glyph is what differs from the empty box.
    QImage glyph(image.size(), QImage::Format_RGB32);
    // Pixels that differ from the emptied box's grab are copied onto white. This isolates the
    // glyph from the edge and the background, whatever their colours.
    glyph.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != blank.pixel(x, y))
                glyph.setPixel(x, y, image.pixel(x, y));
    const auto rows = inkRows(glyph, qRgb(255, 255, 255), glyph.rect());
    const auto columns = inkColumns(glyph, qRgb(255, 255, 255), glyph.rect());
    QVERIFY(rows && columns);
    QVERIFY2(rows->first >= top && rows->second < top + lineHeight,
             qPrintable(QStringLiteral("ink rows %1..%2, line %3..%4")
                                .arg(rows->first).arg(rows->second).arg(top)
                                .arg(top + lineHeight - 1)));
    QCOMPARE(rows->first, top + expectedRows->first);
    QCOMPARE(rows->second, top + expectedRows->second);

    // Black on white.
    int darkest = 255;
    for (int y = rows->first; y <= rows->second; ++y)
        for (int x = columns->first; x <= columns->second; ++x)
            darkest = qMin(darkest, qGray(glyph.pixel(x, y)));
    // A gray level under 64 somewhere in the glyph's box shows the text is drawn dark on the white
    // base.
    QVERIFY(darkest < 64);
    QCOMPARE(QColor(blank.pixel(frame + 4, height / 2)), QColor(Qt::white));

    // Horizontally the glyph sits where the alignment puts it.
    const int centre = (columns->first + columns->second) / 2;
    const int width = image.width();
    switch (align) {
    // Left-aligned ink must centre in the left third and right-aligned ink in the right third.
    // Centred ink must lie within 3 pixels of the middle.
    case 0: QVERIFY(centre < width / 3); break;
    case 1: QVERIFY(qAbs(centre - width / 2) <= 3); break;
    case 2: QVERIFY(centre > 2 * width / 3); break;
    }
}

void TestEditBox::announcesUserChanges_data()
{
    QTest::addColumn<Action>("prepare");
    QTest::addColumn<Action>("act");
    // An empty list means no announcement at all. movesCaret marks the rows that must change the
    // caret or the selection without changing the text.
    QTest::addColumn<QStringList>("announced"); // the text at each announcement
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("movesCaret");

    const Action end = key(Qt::Key_End);
    const QStringList none;

    // The box holds "hello" with the caret at the start.
    QTest::newRow("type a character") << end << type("x") << QStringList{"hellox"} << "hellox"
                                      << false;
    // Typing at caret 0 announces once per character, each time with the text as it then stands.
    QTest::newRow("type three characters")
            << nothing() << type("abc") << QStringList{"ahello", "abhello", "abchello"}
            << "abchello" << false;
    QTest::newRow("type a Chinese character") << end << type("霁") << QStringList{"hello霁"}
                                              << "hello霁" << false;
    QTest::newRow("type over a selection")
            << standard(QKeySequence::SelectAll) << type("x") << QStringList{"x"} << "x" << false;
    QTest::newRow("input method commit") << end << imeCommit("霁川") << QStringList{"hello霁川"}
                                         << "hello霁川" << false;
    // Composing changes neither the text nor the announcements; only the later commit counts.
    QTest::newRow("input method composing") << end << imePreedit("jichuan") << none << "hello"
                                            << false;
    QTest::newRow("input method commit after composing")
            << both(end, imePreedit("ji")) << imeCommit("霁") << QStringList{"hello霁"}
            << "hello霁" << false;
    QTest::newRow("backspace") << end << key(Qt::Key_Backspace) << QStringList{"hell"} << "hell"
                               << false;
    QTest::newRow("backspace at the start") << nothing() << key(Qt::Key_Backspace) << none
                                            << "hello" << false;
    QTest::newRow("delete") << nothing() << key(Qt::Key_Delete) << QStringList{"ello"} << "ello"
                            << false;
    QTest::newRow("delete at the end") << end << key(Qt::Key_Delete) << none << "hello" << false;
    QTest::newRow("select all and delete")
            << nothing() << both(standard(QKeySequence::SelectAll), key(Qt::Key_Delete))
            << QStringList{""} << "" << false;
    QTest::newRow("delete a selection with backspace")
            << key(Qt::Key_Right, Qt::ShiftModifier) << key(Qt::Key_Backspace)
            << QStringList{"ello"} << "ello" << false;
    QTest::newRow("cut") << standard(QKeySequence::SelectAll) << standard(QKeySequence::Cut)
                         << QStringList{""} << "" << false;
    QTest::newRow("cut without a selection") << nothing() << standard(QKeySequence::Cut) << none
                                             << "hello" << false;
    QTest::newRow("paste") << end << pasteOf("青禾") << QStringList{"hello青禾"} << "hello青禾"
                           << false;
    QTest::newRow("paste over a selection") << standard(QKeySequence::SelectAll) << pasteOf("青禾")
                                            << QStringList{"青禾"} << "青禾" << false;
    // In each undo row the edit happens in preparation, before recording starts, so only the
    // restored text is announced.
    QTest::newRow("undo typing") << both(end, type("x")) << standard(QKeySequence::Undo)
                                 << QStringList{"hello"} << "hello" << false;
    QTest::newRow("undo a deletion") << both(end, key(Qt::Key_Backspace))
                                     << standard(QKeySequence::Undo) << QStringList{"hello"}
                                     << "hello" << false;
    QTest::newRow("undo a paste") << both(end, pasteOf("霁")) << standard(QKeySequence::Undo)
                                  << QStringList{"hello"} << "hello" << false;
    QTest::newRow("redo") << both(end, both(type("x"), standard(QKeySequence::Undo)))
                          << standard(QKeySequence::Redo) << QStringList{"hellox"} << "hellox"
                          << false;
    QTest::newRow("undo with nothing to undo") << nothing() << standard(QKeySequence::Undo)
                                               << none << "hello" << false;
    // Copying leaves the text unchanged and announces nothing.
    QTest::newRow("copy") << standard(QKeySequence::SelectAll) << standard(QKeySequence::Copy)
                          << none << "hello" << false;

    QTest::newRow("right") << nothing() << key(Qt::Key_Right) << none << "hello" << true;
    QTest::newRow("left") << end << key(Qt::Key_Left) << none << "hello" << true;
    QTest::newRow("end") << nothing() << key(Qt::Key_End) << none << "hello" << true;
    QTest::newRow("home") << end << key(Qt::Key_Home) << none << "hello" << true;
    QTest::newRow("shift+right") << nothing() << key(Qt::Key_Right, Qt::ShiftModifier) << none
                                 << "hello" << true;
    QTest::newRow("shift+home") << end << key(Qt::Key_Home, Qt::ShiftModifier) << none << "hello"
                                << true;
    QTest::newRow("word right") << nothing() << standard(QKeySequence::MoveToNextWord) << none
                                << "hello" << true;
    QTest::newRow("select all") << nothing() << standard(QKeySequence::SelectAll) << none
                                << "hello" << true;
    QTest::newRow("click") << nothing() << clickNearEnd() << none << "hello" << true;
}

void TestEditBox::announcesUserChanges()
{
    QFETCH(Action, prepare);
    QFETCH(Action, act);
    QFETCH(QStringList, announced);
    QFETCH(QString, expected);
    QFETCH(bool, movesCaret);

    Host host(withText(QStringLiteral("hello")));
    QVERIFY(host.show());
    EditBox *box = host.box;
    box->setFocus(Qt::OtherFocusReason);
    QVERIFY(box->hasFocus());
    prepare(box);

    QStringList seen;
    // The connection is made after prepare, so the preparation's own changes are not recorded.
    // Using the box as context ends the connection with the box.
    connect(box, &EditBox::changed, box, [&] { seen << box->text().toUnicode(); });
    // The caret and selection are taken before the act, so movesCaret rows can show that one of
    // them moved.
    const int caret = box->cursorPosition();
    const QString selection = box->selectedText();
    act(box);

    QCOMPARE(seen, announced);
    QCOMPARE(box->text().toUnicode(), expected);
    if (movesCaret)
        QVERIFY(box->cursorPosition() != caret || box->selectedText() != selection);
}

void TestEditBox::announcesProgramSettingOnce_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("new text") << "hello" << "霁川";
    QTest::newRow("same text") << "hello" << "hello";
    QTest::newRow("emptied") << "hello" << "";
    QTest::newRow("empty stays empty") << "" << "";
    // The announced text must convert back through Text::toUnicode exactly as set, including
    // characters of two units.
    QTest::newRow("outside GBK") << "" << "\U0001F600\U00020000";
}

void TestEditBox::announcesProgramSettingOnce()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    Host host(withText(before));
    QVERIFY(host.show());
    QStringList seen;
    connect(host.box, &EditBox::changed, host.box,
            [&] { seen << host.box->text().toUnicode(); });
    // A program setting announces exactly once, even when the new text equals the old one or both
    // are empty.
    host.box->setText(Text::fromUnicode(after));
    QCOMPARE(seen, QStringList{after});
}

// The bound overlay repaints at once when the box announces a change. By then
// the box has marked what it repaints for the key, so that both reach the
// screen in one pass: announced in the middle of the toolkit's handling, the
// box would be painted in a pass of its own afterwards.
void TestEditBox::announcesOnceTheKeyIsHandled_data()
{
    QTest::addColumn<Action>("act");
    QTest::newRow("typed character") << type("x");
    QTest::newRow("backspace") << key(Qt::Key_Backspace);
}

void TestEditBox::announcesOnceTheKeyIsHandled()
{
    QFETCH(Action, act);

    Host host(withText(QStringLiteral("hello")));
    QVERIFY(host.show());
    EditBox *box = host.box;
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_End);
    // Pending paints from showing and moving the caret are flushed first, so the counter starts
    // from a quiet box.
    QCoreApplication::processEvents();
    PaintCounter paints(box);
    // If changed never fires, this stays -1 and the first compare fails.
    int paintedBeforeTheOverlay = -1;
    connect(box, &EditBox::changed, box, [&] {
        host.other->repaint(); // as the bound overlay does
        paintedBeforeTheOverlay = paints.count();
    });
    act(box);
    QCoreApplication::processEvents();
    QCOMPARE(paintedBeforeTheOverlay, 1);
    QCOMPARE(paints.count(), 1);
}

void TestEditBox::undoAndRedo_data()
{
    QTest::addColumn<int>("room"); // as fillUpTo() takes it
    QTest::addColumn<Action>("act");
    QTest::addColumn<QString>("expected");

    const Action undo = standard(QKeySequence::Undo);
    // Ctrl+Shift+Z is given as a key, separately from the standard undo sequence.
    const Action redo = key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    const QString emoji = u"\U0001F600"_s;

    // The toolkit's redo leaves the caret past the end here; a character typed
    // there would follow a padding space.
    const Action pasteUndoneTwice =
            sequence({type("abc"), standard(QKeySequence::SelectAll), standard(QKeySequence::Copy),
                      key(Qt::Key_End), standard(QKeySequence::Paste), undo, undo});
    QTest::newRow("typing after redo") << -1 << sequence({pasteUndoneTwice, redo, type("X")})
                                       << "abcX";
    QTest::newRow("typing after redo from the menu")
            << -1
            << sequence({pasteUndoneTwice, menuItem(QLineEdit::tr("&Redo")), type("X")}) << "abcX";
    // Typing abc and undoing leaves empty; Ctrl+Y must bring back abc.
    QTest::newRow("Ctrl+Y redoes")
            << -1 << sequence({type("abc"), undo, key(Qt::Key_Y, Qt::ControlModifier)})
            << "abc";
    // ... or between the halves of a character, which the next key splits.
    QTest::newRow("typing after redo of a character of two units")
            << -1
            << sequence({type(emoji), key(Qt::Key_Home), type("a"), undo, undo, redo, type("b")})
            << emoji + "b";

    // Kept whole at the limit: the cut change is carried out without the half
    // character and stays one step to undo, with the steps before it.
    const Action pasteCut = sequence({type("ab"), pasteOf("c" + emoji)});
    QTest::newRow("paste cut at the limit, undone") << 4 << both(pasteCut, undo) << "ab";
    QTest::newRow("paste cut at the limit, undone and redone")
            << 4 << sequence({pasteCut, undo, redo}) << "abc";
    QTest::newRow("paste cut at the limit, then the typing undone")
            << 4 << sequence({pasteCut, undo, undo}) << "";
    // Room 3 less ab leaves 1 unit, too few for the emoji. No half is inserted, and one undo
    // removes ab, leaving only the fill.
    QTest::newRow("character past the limit, then the typing undone")
            << 3 << sequence({type("ab"), type(emoji), undo}) << "";
    // A paste from the context menu is repaired once the menu's action has
    // returned.
    const Action menuPaste = [emoji](EditBox *box) {
        QApplication::clipboard()->setText("c" + emoji);
        menuItem(QLineEdit::tr("&Paste"))(box);
        // Events are processed because the cut is repaired only after the menu's action has
        // returned.
        QCoreApplication::processEvents();
    };
    QTest::newRow("paste from the menu cut at the limit")
            << 4 << sequence({type("ab"), menuPaste}) << "abc";
    QTest::newRow("paste from the menu cut at the limit, undone")
            << 4 << sequence({type("ab"), menuPaste, undo}) << "ab";
    // Moving the caret makes the commit a step of its own.
    QTest::newRow("input method commit cut at the limit, undone")
            << 4
            << sequence({type("ab"), key(Qt::Key_Home), key(Qt::Key_End), imeCommit("霁" + emoji),
                         undo})
            << "ab";
}

void TestEditBox::undoAndRedo()
{
    QFETCH(int, room);
    QFETCH(Action, act);
    QFETCH(QString, expected);

    Host host(EditBoxProperties{});
    QVERIFY(host.show());
    EditBox *box = host.box;
    box->setFocus(Qt::OtherFocusReason);
    // The expected text gains the same fill that the box now holds.
    expected.prepend(fillUpTo(box, room));
    QStringList seen;
    connect(box, &EditBox::changed, box, [&] { seen << box->text().toUnicode(); });
    act(box);
    // A failed QVERIFY inside an Action only leaves the lambda; this stops the test at that point
    // instead.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(box->text().toUnicode(), expected);
    QVERIFY(!seen.isEmpty());
    // The last announcement must be the final text, and no announcement may ever hold half a
    // character.
    QCOMPARE(seen.last(), expected);
    for (const QString &text : std::as_const(seen))
        QVERIFY2(!hasHalfCharacter(text),
                 qPrintable(u"announced with half a character: "_s + text));
    // The caret must stay within the toolkit's text, never past its end.
    QVERIFY(box->cursorPosition() <= box->QLineEdit::text().size());
}

void TestEditBox::edgesArePixelForPixelTheToolkitsPanels_data()
{
    QTest::addColumn<QSize>("size");
    // Tiny sizes, down to 1x1, test how the panels behave when their lines overlap or have no
    // room.
    for (const QSize size : {QSize(1, 1), QSize(2, 2), QSize(3, 7), QSize(4, 4), QSize(5, 5),
                             QSize(5, 3), QSize(30, 30), QSize(72, 32)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

void TestEditBox::edgesArePixelForPixelTheToolkitsPanels()
{
    // The 3-D edges are drawn as one-pixel rectangles, not by the toolkit's
    // panels, and must cover the same pixels in the same colours: a palette
    // with a colour of its own for each role tells a swapped role apart.
    QFETCH(QSize, size);
    QPalette palette;
    palette.setColor(QPalette::Light, QColor(250, 10, 10));
    palette.setColor(QPalette::Midlight, QColor(10, 250, 10));
    palette.setColor(QPalette::Button, QColor(10, 10, 250));
    palette.setColor(QPalette::Dark, QColor(200, 200, 10));
    palette.setColor(QPalette::Shadow, QColor(10, 200, 200));
    auto draw = [&](auto paint) {
        // A 3-pixel white margin surrounds the panel, so any pixel drawn outside the rectangle
        // also shows up as a difference.
        QImage image(size + QSize(6, 6), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, QRect(QPoint(3, 3), size));
        return image;
    };
    for (const bool sunken : {true, false}) {
        const QImage ours = draw([&](QPainter &p, const QRect &r) {
            Frame::paint(p, r, palette, sunken ? Border::Sunken : Border::Raised);
        });
        const QImage toolkit = draw([&](QPainter &p, const QRect &r) {
            qDrawWinPanel(&p, r, palette, sunken);
        });
        QVERIFY2(test::differingPixels(ours, toolkit) == 0, sunken ? "sunken" : "raised");
    }
    const QImage ours = draw([&](QPainter &p, const QRect &r) {
        Frame::paint(p, r, palette, Border::SunkenInRaised);
    });
    const QImage toolkit = draw([&](QPainter &p, const QRect &r) {
        qDrawWinPanel(&p, r, palette, false);
        // SunkenInRaised must equal a raised panel with a sunken one drawn 2 pixels inside it.
        qDrawWinPanel(&p, r.adjusted(2, 2, -2, -2), palette, true);
    });
    QCOMPARE(test::differingPixels(ours, toolkit), 0);
}

QTEST_MAIN(TestEditBox)
#include "tst_editbox.moc"
