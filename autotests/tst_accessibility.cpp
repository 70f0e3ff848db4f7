// What a screen reader is told of the program's windows: every input is named
// after the caption on its row, every picture is an image named after its
// style that reads the texts lying on it as they now stand, captions are text,
// and what names nothing (the overlays, which the picture reads, and the
// menu's decoration) is hidden.

#include "TestSupport.h"
#include "generators/ProgramWindows.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace xilan;
using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *accessible(QWidget *widget)
{
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinLookAndFonts(); }

    void inputsAreNamedByTheirCaptions_data();
    void inputsAreNamedByTheirCaptions();
    void picturesReadTheirOverlays_data();
    void picturesReadTheirOverlays();
    void captionsAreTextAndDecorationIsHidden();
    void overlaysTellThePictureOfEachChange();
};

void TestAccessibility::inputsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("name");
    // Captions lose their colons; inputs that share a caption are numbered
    // from the left; inputs with no caption beside them have names of their
    // own.
    const struct { const char16_t *window, *input, *name; } rows[] = {
        {u"TriangleWindow", u"编辑框1", u"名字"},
        {u"BloomWindow", u"编辑框1", u"名字 1"},
        {u"BloomWindow", u"编辑框2", u"名字 2"},
        {u"BloomWindow", u"编辑框3", u"QQ"},
        {u"WhiteStripeWindow", u"编辑框1", u"名字"},
        {u"WhiteStripeWindow", u"编辑框2", u"QQ"},
        {u"SemicircleWindow", u"编辑框1", u"名字 1"},
        {u"SemicircleWindow", u"编辑框2", u"名字 2"},
        {u"SemicircleWindow", u"编辑框3", u"专用"},
        {u"AnimalWindow", u"编辑框1", u"名字"},
        {u"CountryNameWindow", u"编辑框1", u"国家 1"},
        {u"CountryNameWindow", u"编辑框2", u"国家 2"},
        {u"CountryNameWindow", u"编辑框3", u"名字 1"},
        {u"CountryNameWindow", u"编辑框4", u"名字 2"},
        {u"BrandStyleWindow", u"编辑框1", u"第一个字"},
        {u"BrandStyleWindow", u"编辑框2", u"第二个字"},
    };
    for (const auto &r : rows)
        QTest::addRow("%s %s", qPrintable(QString::fromUtf16(r.window)),
                      qPrintable(QString::fromUtf16(r.input)))
                << QString::fromUtf16(r.window) << QString::fromUtf16(r.input)
                << QString::fromUtf16(r.name);
}

void TestAccessibility::inputsAreNamedByTheirCaptions()
{
    QFETCH(QString, window);
    QFETCH(QString, input);
    QFETCH(QString, name);
    Shell shell(programWindows());
    QVERIFY(shell.LoadWindow(window));
    QAccessibleInterface *iface = accessible(shell.control(window, input));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void TestAccessibility::picturesReadTheirOverlays_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterTyping");
    // Topmost first: the window's overlays that lie above the picture, then
    // the picture's own; one outside the picture (BloomWindow's 青禾) is not
    // seen, and not read.
    QTest::newRow("triangle") << u"TriangleWindow"_s << u"图片框1"_s << u"三角形头像"_s
                              << u"霁川"_s << u"编辑框1"_s << u"李四"_s << u"李四"_s;
    QTest::newRow("bloom") << u"BloomWindow"_s << u"图片框2"_s << u"开花头像"_s
                           << u"川、QQ517284963、霁"_s << u"编辑框3"_s << u"QQ12345"_s
                           << u"川、QQ12345、霁"_s;
    QTest::newRow("white stripe") << u"WhiteStripeWindow"_s << u"图片框1"_s << u"白条头像"_s
                                  << u"QQ517284963、霁川"_s << u"编辑框2"_s << QString()
                                  << u"霁川"_s;
    QTest::newRow("semicircle") << u"SemicircleWindow"_s << u"图片框1"_s << u"半圆头像"_s
                                << u"川、霁川、霁"_s << u"编辑框2"_s << u"四"_s
                                << u"四、霁川、霁"_s;
    QTest::newRow("animal") << u"AnimalWindow"_s << u"图片框1"_s << u"动物头像"_s << u"霁川"_s
                            << u"编辑框1"_s << u"Li"_s << u"Li"_s;
    QTest::newRow("country name") << u"CountryNameWindow"_s << u"图片框1"_s << u"国家名字头像"_s
                                  << u"川、霁、国、中"_s << u"编辑框1"_s << u"美"_s
                                  << u"川、霁、国、美"_s;
    QTest::newRow("brand style") << u"BrandStyleWindow"_s << u"图片框1"_s << u"溪岚头像"_s
                                 << u"川、霁"_s << u"编辑框1"_s << u"张"_s << u"川、张"_s;
}

void TestAccessibility::picturesReadTheirOverlays()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, afterTyping);
    Shell shell(programWindows());
    QVERIFY(shell.LoadWindow(window));
    QAccessibleInterface *iface = accessible(shell.control(window, picture));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);

    // As the user types; an emptied overlay is read as nothing.
    shell.SetText(window, input, Text::fromUnicode(typed));
    QCOMPARE(iface->text(QAccessible::Description), afterTyping);
}

void TestAccessibility::captionsAreTextAndDecorationIsHidden()
{
    Shell shell(programWindows());
    QVERIFY(shell.LoadWindow(u"MainWindow"_s));
    QAccessibleInterface *main = accessible(shell.window(u"MainWindow"_s));
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), u"溪岚头像大全- by霁川"_s);
    // The menu's red label names nothing.
    QAccessibleInterface *decoration = accessible(shell.control(u"MainWindow"_s, u"透明标签1"_s));
    QVERIFY(decoration->state().invisible);

    QVERIFY(shell.LoadWindow(u"TriangleWindow"_s));
    // A transparent label beside the input is its caption, read as text.
    QAccessibleInterface *caption = accessible(shell.control(u"TriangleWindow"_s, u"透明标签2"_s));
    QCOMPARE(caption->role(), QAccessible::StaticText);
    QCOMPARE(caption->text(QAccessible::Name), u"名字:"_s);
    QVERIFY(!caption->state().invisible);
    // The overlay on the picture is read by the picture, not by itself.
    QAccessibleInterface *overlay = accessible(shell.control(u"TriangleWindow"_s, u"透明标签1"_s));
    QVERIFY(overlay->state().invisible);

    QVERIFY(shell.LoadWindow(u"BloomWindow"_s));
    QAccessibleInterface *label = accessible(shell.control(u"BloomWindow"_s, u"标签2"_s));
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), u"QQ"_s);
}

void TestAccessibility::overlaysTellThePictureOfEachChange()
{
    // A screen reader keeps what it has read; the picture tells it that its
    // description changed when one of its overlays signals a new text. With
    // no screen reader here the toolkit drops the announcement itself, so
    // what is checked is the signal it comes from.
    Shell shell(programWindows());
    const QString window = u"TriangleWindow"_s;
    QVERIFY(shell.LoadWindow(window));
    TransLabel *overlay = test::overlayOf(shell, window, u"透明标签1"_s);
    EditBox *input = test::inputOf(shell, window, u"编辑框1"_s);
    QVERIFY(overlay && input);
    QSignalSpy changes(overlay, &TransLabel::textChanged);
    input->setFocus(Qt::MouseFocusReason);
    test::typeText(input, u"青禾"_s);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(accessible(shell.control(window, u"图片框1"_s))->text(QAccessible::Description),
             u"青禾"_s);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
