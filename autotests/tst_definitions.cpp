// The window definitions: the invariants every window of the program keeps,
// the places and orders that follow from them, and the kinds' defaults.

#include "TestSupport.h"
#include "controls/EditBox.h"
#include "model/WindowTable.h"

#include <QSet>
#include <QTest>

using namespace xilan;
using namespace Qt::StringLiterals;

// Most checks walk programWindows(), the table main() runs; tabOrderRule builds its own
// WindowDefinition in place. initTestCase pins the style and fonts first, so the pixel check in
// liveEditBoxFromDefaults compares against the same frame on every machine.
class TestDefinitions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinLookAndFonts(); }

    void namesUniqueWithinWindow();
    void parentsArePictureBoxesOfTheSameWindow();
    void controlNamesFollowTheirKind();
    void bindingsNameRealSourcesAndEvents();
    void placeInWindow_data();
    void placeInWindow();
    void lookupNeedsTheWindow();
    void tabOrderRule();
    void liveEditBoxFromDefaults();
};

// Window names must be unique across the whole table, control names only within one window, so the
// same control name may recur in several windows. A failure message names the clash as
// window/control.
void TestDefinitions::namesUniqueWithinWindow()
{
    QSet<QString> windows;
    for (const WindowDefinition *w : programWindows().windows()) {
        QVERIFY2(!windows.contains(w->Name), qPrintable(w->Name));
        windows.insert(w->Name);
        QSet<QString> names;
        for (const ControlDefinition &c : w->Controls) {
            QVERIFY2(!names.contains(c.Name), qPrintable(w->Name + u'/' + c.Name));
            names.insert(c.Name);
        }
    }
}

void TestDefinitions::parentsArePictureBoxesOfTheSameWindow()
{
    // For each control with a parent, the parent must resolve in the same window, be a picture box
    // and itself have no parent. So nesting is at most one level deep.
    for (const WindowDefinition *w : programWindows().windows()) {
        for (const ControlDefinition &c : w->Controls) {
            if (c.Parent.isEmpty())
                continue;
            const ControlDefinition *parent = w->control(c.Parent);
            const QString where = w->Name + u'/' + c.Name;
            QVERIFY2(parent, qPrintable(where));
            QVERIFY2(parent->kind() == ControlKind::PicBox, qPrintable(where));
            // The picture box itself lies in the window.
            QVERIFY2(parent->Parent.isEmpty(), qPrintable(where));
        }
    }
}

void TestDefinitions::controlNamesFollowTheirKind()
{
    // A control's name is its kind's Chinese name followed by a number.
    for (const WindowDefinition *w : programWindows().windows()) {
        for (const ControlDefinition &c : w->Controls) {
            // The remainder after the kind's prefix must parse as an integer. For example 编辑框12
            // leaves "12", which parses; a bare 编辑框 leaves an empty remainder, which toInt rejects
            // by clearing the flag.
            const QString prefix = test::chineseKindName(c.kind());
            QVERIFY2(c.Name.startsWith(prefix), qPrintable(w->Name + u'/' + c.Name));
            bool number = false;
            c.Name.mid(prefix.size()).toInt(&number);
            QVERIFY2(number, qPrintable(w->Name + u'/' + c.Name));
        }
    }
}

void TestDefinitions::bindingsNameRealSourcesAndEvents()
{
    for (const WindowDefinition *w : programWindows().windows()) {
        // The set is keyed by the pair of source name and event number. A second binding of the
        // same event on the same source fails, while one source may still carry different events.
        QSet<QPair<QString, int>> seen;
        for (const EventBinding &b : w->Events) {
            const QString where = w->Name + u'/' + b.Source;
            const auto key = qMakePair(b.Source, int(b.Event));
            QVERIFY2(!seen.contains(key), qPrintable(where + u" bound twice"_s));
            seen.insert(key);
            // An empty source stands for the window itself, which may only be bound to Created.
            if (b.Source.isEmpty()) {
                QVERIFY2(b.Event == Event::Created, qPrintable(where));
                continue;
            }
            const ControlDefinition *c = w->control(b.Source);
            QVERIFY2(c, qPrintable(where));
            // Buttons may only bind Clicked and edit boxes only TextChanged. Any other kind fails
            // through QFAIL, which ends the test at once.
            if (c->kind() == ControlKind::Button)
                QVERIFY2(b.Event == Event::Clicked, qPrintable(where));
            else if (c->kind() == ControlKind::EditBox)
                QVERIFY2(b.Event == Event::TextChanged, qPrintable(where));
            else
                QFAIL(qPrintable(where + u": this kind raises no event"_s));
            QVERIFY2(b.Handler, qPrintable(where));
        }
    }
}

void TestDefinitions::placeInWindow_data()
{
    // Each expected place is in window coordinates, and the compare keeps the control's own size.
    // The rows cover a child of a box, a box defined after its child, a child lying beyond its
    // box's bounds, and a control directly in the window.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("nested in a box at 8,8") << u"TriangleWindow"_s << u"透明标签1"_s << QPoint(56, 160);
    QTest::newRow("box defined after its child") << u"BloomWindow"_s << u"透明标签3"_s << QPoint(168, 216);
    QTest::newRow("outside its box") << u"BloomWindow"_s << u"透明标签4"_s << QPoint(344, 144);
    QTest::newRow("box at 16,11") << u"BrandStyleWindow"_s << u"透明标签1"_s << QPoint(60, 67);
    QTest::newRow("child of the window") << u"BloomWindow"_s << u"透明标签2"_s << QPoint(131, 106);
    QTest::newRow("main window button") << u"MainWindow"_s << u"按钮9"_s << QPoint(331, 58);
}

void TestDefinitions::placeInWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QPoint, place);
    const WindowTable table = programWindows();
    const WindowDefinition *w = table.window(window);
    QVERIFY(w);
    const ControlDefinition *c = w->control(control);
    QVERIFY(c);
    // Only the origin may differ from the definition's own rect: the width and height must come
    // through placeInWindow unchanged.
    QCOMPARE(w->placeInWindow(*c), QRect(place, c->rect().size()));
}

void TestDefinitions::lookupNeedsTheWindow()
{
    // Seven windows have an input named 编辑框1, each its own.
    const WindowTable table = programWindows();
    // The table's two-key lookup must return the very definition the window's own lookup returns.
    // Pointers go into a set, so seven distinct definitions are needed to pass.
    QSet<const ControlDefinition *> found;
    for (const WindowDefinition *w : table.windows()) {
        if (const ControlDefinition *c = table.control(w->Name, u"编辑框1"_s)) {
            QCOMPARE(c, w->control(u"编辑框1"_s));
            found.insert(c);
        }
    }
    QCOMPARE(found.size(), 7);
    // An unknown window, or a known window without that name, both give null rather than a control
    // found in another window.
    QVERIFY(!table.control(u"NoSuchWindow"_s, u"编辑框1"_s));
    QVERIFY(!table.control(u"MainWindow"_s, u"编辑框1"_s));
}

void TestDefinitions::tabOrderRule()
{
    // Only visible, enabled TabStop buttons and inputs, sorted by key, equal
    // keys last-defined first; labels never, whatever their flags.
    auto control = [](const char16_t *name, ControlProperties p, bool tabStop, int key,
                      bool visible = true, bool disabled = false) {
        // Designated initialisers must follow ControlDefinition's member order; fields not named
        // keep their defaults.
        return ControlDefinition{.Name = QString::fromUtf16(name), .Width = 10, .Height = 10,
                                 .Visible = visible, .Disabled = disabled, .TabStop = tabStop,
                                 .TabOrder = key, .Properties = std::move(p)};
    };
    WindowDefinition w;
    w.Controls = {
        control(u"按钮1", ButtonProperties{}, true, 0),
        control(u"标签1", LabelProperties{}, true, 0),
        control(u"编辑框1", EditBoxProperties{}, true, 1),
        control(u"按钮2", ButtonProperties{}, true, 0),
        control(u"按钮3", ButtonProperties{}, false, 0),
        control(u"按钮4", ButtonProperties{}, true, 0, /*visible=*/false),
        control(u"按钮5", ButtonProperties{}, true, 0, true, /*disabled=*/true),
        control(u"透明标签1", TransLabelProperties{}, true, 0),
        control(u"编辑框2", EditBoxProperties{}, true, -1),
        control(u"图片框1", PicBoxProperties{}, true, 0),
    };
    // Traced through the rule, 按钮3 is dropped for lacking TabStop, 按钮4 for being invisible and 按钮5
    // for being disabled. Both labels and the picture box are dropped by kind. What remains is
    // sorted by key: 编辑框2 (-1), then 按钮2 and 按钮1 (0, later-defined first), then 编辑框1 (1).
    QStringList names;
    for (const ControlDefinition *c : w.tabOrder())
        names << c->Name;
    QCOMPARE(names, (QStringList{u"编辑框2"_s, u"按钮2"_s, u"按钮1"_s, u"编辑框1"_s}));
}

void TestDefinitions::liveEditBoxFromDefaults()
{
    // An input that stores nothing: empty, white, one line with a frame,
    // black text in the default GUI font, caret at the start.
    EditBox box{EditBoxProperties{}};
    // The box is built with no parent window; drawsEdge grabs it all the same.
    QVERIFY(box.text().isEmpty());
    QVERIFY(test::drawsEdge(&box, Border::Sunken));
    QCOMPARE(box.palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(box.palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(box.font(), QApplication::font());
    // 32767 is QLineEdit's own default maximum length.
    QCOMPARE(box.maxLength(), 32767);
    QCOMPARE(box.cursorPosition(), 0);
    QCOMPARE(box.echoMode(), QLineEdit::Normal);
    QVERIFY(!box.isReadOnly());
}

QTEST_MAIN(TestDefinitions)
#include "tst_definitions.moc"
