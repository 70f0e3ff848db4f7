// Long runs of the generator windows, headless: opening and closing them
// again and again, long random editing sessions, huge pastes and undecodable
// overlay texts. Each checks the one promise of a generator window after
// every step: an overlay shows exactly what its input holds, every other
// overlay its default.

#include "TestSupport.h"

#include "controls/EditBox.h"
#include "controls/TransLabel.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>


using namespace xilan;
using namespace Qt::StringLiterals;

using test::inputOf;
using test::overlayOf;
using test::paste;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// What the user sees in the input, not its GBK form.
QString shown(EditBox *box)
{
    return static_cast<QLineEdit *>(box)->text();
}

// Opens without waiting for the window manager: the offscreen platform shows
// and activates at once, and a soak opens thousands of windows.
bool open(Shell &shell, const QString &window)
{
    if (!shell.LoadWindow(window))
        return false;
    QCoreApplication::processEvents();
    return shell.window(window) != nullptr;
}

void close(Shell &shell, const QString &window)
{
    shell.requestClose(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The input's text as an overlay can show it: GBK has no form for half a
// surrogate pair, so should an input ever hold one (the input keeps its
// characters whole, and this soak is one of the checks that it does), the
// overlay shows a replacement character there.
QString drawable(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (out[i].isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

// An empty string when every overlay of the live window shows what it
// should, otherwise what is wrong.
QString overlayMismatch(Shell &shell, const test::Generator &g)
{
    const WindowDefinition &w = *g.windowDefinition;
    QSet<QString> bound;
    for (const TextBinding &b : g.bindings) {
        bound.insert(b.overlay);
        EditBox *input = inputOf(shell, w.Name, b.input);
        TransLabel *overlay = overlayOf(shell, w.Name, b.overlay);
        if (!input || !overlay)
            return w.Name + u": missing "_s + b.input + u" or "_s + b.overlay;
        if (overlay->text() != input->text())
            return w.Name + u'/' + b.overlay + u": GBK bytes "_s
                   + QString::fromLatin1(overlay->text().bytes().left(80).toHex(' '))
                   + u" but its input holds "_s
                   + QString::fromLatin1(input->text().bytes().left(80).toHex(' '));
        if (overlay->text().toUnicode() != drawable(shown(input)))
            return w.Name + u'/' + b.overlay + u": shows \""_s + overlay->text().toUnicode().left(40)
                   + u"\" but its input holds \""_s + shown(input).left(40) + u'"';
    }
    for (const ControlDefinition &c : w.Controls) {
        if (c.kind() != ControlKind::TransLabel || bound.contains(c.Name))
            continue;
        TransLabel *overlay = overlayOf(shell, w.Name, c.Name);
        if (!overlay || overlay->text() != c.as<TransLabelProperties>().Text)
            return w.Name + u'/' + c.Name + u": unbound overlay lost its default"_s;
    }
    return {};
}

// Characters a user may type or paste: Chinese, characters GBK lacks (an
// emoji, a Han character beyond the BMP), a combining mark, right-to-left
// letters, zero-width characters and ampersands, which a label would take for
// a mnemonic.
const QStringList &alphabet()
{
    static const QStringList letters{
        u"溪"_s, u"岚"_s, u"霁"_s, u"川"_s, u"国"_s, u"名"_s, u"a"_s, u"Z"_s, u"7"_s, u" "_s,
        u"\U0001F600"_s, u"\U00020000"_s, u"e\u0301"_s, u"\u0301"_s, u"\u05D0"_s, u"\u0628"_s,
        u"\u200B"_s, u"\u200D"_s, u"\u200F"_s, u"&"_s, u"&&"_s, u"·"_s, u"\u00E9"_s,
    };
    return letters;
}

// Pasted text may also hold tabs and line breaks, which the input converts
// as it sees fit.
const QStringList &pasteExtras()
{
    static const QStringList extras{u"\t"_s, u"\n"_s, u"\r\n"_s, u"a\nb"_s};
    return extras;
}

// A text as its UTF-16 units, so that a failure shows what no terminal does.
QString utf16Units(const QString &text)
{
    QStringList units;
    for (QChar c : text)
        units << QString::number(c.unicode(), 16).rightJustified(4, u'0');
    return u'[' + units.join(u' ') + u']';
}

QString randomText(QRandomGenerator &random, int maxPieces, bool pasting)
{
    QString text;
    const int pieces = 1 + random.bounded(maxPieces);
    for (int i = 0; i < pieces; ++i) {
        if (pasting && random.bounded(4) == 0)
            text += pasteExtras().at(random.bounded(int(pasteExtras().size())));
        else
            text += alphabet().at(random.bounded(int(alphabet().size())));
    }
    return text;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void openCloseRepeatedly();
    void randomEditing();
    void hugePaste_data();
    void hugePaste();
    void undecodableOverlayText_data();
    void undecodableOverlayText();
};

void TestSoak::initTestCase()
{
    test::pinLookAndFonts();
}

void TestSoak::openCloseRepeatedly()
{
    constexpr int rounds = 300;
    Shell shell(programWindows());

    auto round = [&shell](int n) {
        const QString typed = u"霁川"_s + QString::number(n % 10) + u"\U0001F600"_s;
        for (const test::Generator &g : test::generators()) {
            const QString &name = g.windowDefinition->Name;
            if (!open(shell, name))
                return name + u" did not open"_s;
            for (const QString &input : g.inputs) {
                EditBox *box = inputOf(shell, name, input);
                box->setFocus(Qt::MouseFocusReason);
                test::typeText(box, typed);
                QTest::keyClick(box, Qt::Key_Backspace);
            }
            if (QString wrong = overlayMismatch(shell, g); !wrong.isEmpty())
                return wrong;
            close(shell, name);
            if (shell.isLive(name))
                return name + u" is still live after closing"_s;
        }
        return QString();
    };

    // The first round fills the toolkit's caches (fonts, glyphs, styles) that
    // live for the whole process and are no growth.
    QString wrong = round(0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const qint64 before = test::residentKiB();
    QVERIFY(before > 0);
    for (int n = 1; n <= rounds; ++n) {
        wrong = round(n);
        QVERIFY2(wrong.isEmpty(), qPrintable(u"round "_s + QString::number(n) + u": "_s + wrong));
    }
    const qint64 growth = test::residentKiB() - before;
    qInfo("resident memory grew by %lld KiB over %d rounds of %d windows after the warm-up",
          growth, rounds, int(test::generators().size()));

    // A window that leaked only its decoded picture would lose 400 x 400 x 4
    // bytes each time, about 190 MiB over these rounds; a leaked control or
    // two still several MiB. 8 MiB leaves room for the allocator's own
    // fragmentation and lazily grown caches, so the bound does not flake.
    // Under AddressSanitizer freed blocks are held in quarantine and resident
    // memory says nothing; LeakSanitizer checks the same at exit instead.
    if (!kAddressSanitizer)
        QVERIFY2(growth < 8 * 1024, qPrintable(QString::number(growth) + u" KiB"_s));
}

void TestSoak::randomEditing()
{
    constexpr int steps = 2000;
    quint32 seed = 20240611;
    if (const QByteArray fromEnv = qgetenv("XILAN_SOAK_SEED"); !fromEnv.isEmpty())
        seed = fromEnv.toUInt();
    qInfo("random editing: seed %u (set XILAN_SOAK_SEED to repeat another run)", seed);
    QRandomGenerator random(seed);

    Shell shell(programWindows());
    const std::vector<test::Generator> &generators = test::generators();
    // An overlay shows its default until its input first changes; one key
    // and its deletion make every overlay follow its input from then on.
    for (const test::Generator &g : generators) {
        const QString &window = g.windowDefinition->Name;
        QVERIFY2(open(shell, window), qPrintable(window));
        for (const QString &input : g.inputs) {
            EditBox *box = inputOf(shell, window, input);
            box->setFocus(Qt::MouseFocusReason);
            test::typeText(box, u"x"_s);
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        const QString wrong = overlayMismatch(shell, g);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    const QStringList actions{u"type"_s,  u"backspace"_s, u"delete"_s, u"home"_s,
                              u"left"_s,  u"select left"_s, u"select all, delete"_s,
                              u"cut"_s,   u"paste"_s,     u"undo"_s,   u"redo"_s};
    QWidget *active = nullptr;
    for (int step = 0; step < steps; ++step) {
        const test::Generator &g = generators[random.bounded(int(generators.size()))];
        const QString &window = g.windowDefinition->Name;
        const QString &input = g.inputs.at(random.bounded(int(g.inputs.size())));
        EditBox *box = inputOf(shell, window, input);
        QVERIFY(box);
        if (active != box->window()) {
            active = box->window();
            active->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(active));
        }
        box->setFocus(Qt::MouseFocusReason);
        const QString before = utf16Units(shown(box)) + u", caret "_s
                               + QString::number(box->cursorPosition());

        const QString action = actions.at(random.bounded(int(actions.size())));
        QString detail;
        if (action == u"type") {
            detail = randomText(random, 4, false);
            test::typeText(box, detail);
        } else if (action == u"backspace") {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (action == u"delete") {
            QTest::keyClick(box, Qt::Key_Delete);
        } else if (action == u"home") {
            QTest::keyClick(box, Qt::Key_Home);
        } else if (action == u"left") {
            QTest::keyClick(box, Qt::Key_Left);
        } else if (action == u"select left") {
            QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        } else if (action == u"select all, delete") {
            QTest::keySequence(box, QKeySequence(QKeySequence::SelectAll));
            QTest::keyClick(box, Qt::Key_Delete);
        } else if (action == u"cut") {
            QTest::keySequence(box, QKeySequence(QKeySequence::Cut));
        } else if (action == u"paste") {
            detail = randomText(random, 6, true);
            paste(box, detail);
        } else if (action == u"undo") {
            QTest::keySequence(box, QKeySequence(QKeySequence::Undo));
        } else {
            QTest::keySequence(box, QKeySequence(QKeySequence::Redo));
        }

        for (const test::Generator &each : generators) {
            const QString wrong = overlayMismatch(shell, each);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(u"seed %1, step %2 (%3 in %4/%5, \"%6\"; the input held %7,"
                                " now %8): %9"_s.arg(seed)
                                        .arg(step)
                                        .arg(action, window, input, detail, before,
                                             utf16Units(shown(box)), wrong)));
        }
    }
}

void TestSoak::hugePaste_data()
{
    QTest::addColumn<QString>("text");

    constexpr int million = 1000000;
    QString chinese;
    chinese.reserve(million);
    while (chinese.size() < million)
        chinese += u"溪岚头像ab"_s;
    QTest::newRow("Chinese and Latin") << chinese.left(million);

    // Two UTF-16 units per character: the toolkit's limit falls between the
    // halves of one, and the input must not keep half a character that the
    // overlay could not show.
    QString emoji;
    emoji.reserve(million);
    while (emoji.size() < million)
        emoji += u"\U0001F600"_s;
    QTest::newRow("emoji, the limit inside a character") << emoji;
}

void TestSoak::hugePaste()
{
    QFETCH(QString, text);
    constexpr int toolkitMaximum = 32767;

    Shell shell(programWindows());
    const test::Generator &g = test::generators().front();
    const QString &window = g.windowDefinition->Name;
    QVERIFY(open(shell, window));
    const TextBinding &binding = g.bindings.front();
    EditBox *box = inputOf(shell, window, binding.input);
    TransLabel *overlay = overlayOf(shell, window, binding.overlay);
    box->setFocus(Qt::MouseFocusReason);

    paste(box, text);
    const QString held = shown(box);
    QVERIFY(!held.isEmpty());
    QVERIFY(held.size() <= toolkitMaximum);
    QVERIFY(text.startsWith(held));
    // The toolkit cuts a paste at its limit by UTF-16 units, which would keep
    // the first half of a character there; the input keeps characters whole.
    QVERIFY2(!held.back().isHighSurrogate(), "the input kept half a character");
    QString wrong = overlayMismatch(shell, g);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The next key still goes through to both. The input is full, so the
    // next key that changes it is a deletion.
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(shown(box).size() < held.size());
    QVERIFY(held.startsWith(shown(box)));
    wrong = overlayMismatch(shell, g);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    test::typeText(box, u"霁"_s);
    QVERIFY(shown(box).endsWith(u"霁"_s));
    QCOMPARE(overlay->text(), box->text());
}

void TestSoak::undecodableOverlayText_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("lead byte alone") << QByteArray("\x81");
    QTest::newRow("lead byte before ASCII") << QByteArray("\x81\x20\xB0");
    QTest::newRow("0x80 and 0xFF") << QByteArray("\x80\xFF\x80\xFF");
    QTest::newRow("four-byte sequence cut short") << QByteArray("\x81\x30\x81");
    QTest::newRow("four-byte sequence beyond Unicode") << QByteArray("\xFE\x39\xFE\x39");
    QTest::newRow("valid text, then a stray lead byte") << QByteArray("\xCF\xAA\xE1\xB0\xFE");
}

void TestSoak::undecodableOverlayText()
{
    QFETCH(QByteArray, bytes);

    Shell shell(programWindows());
    const test::Generator &g = test::generators().front();
    const QString &window = g.windowDefinition->Name;
    QVERIFY(open(shell, window));
    TransLabel *overlay = overlayOf(shell, window, g.overlays.front());
    ShellWindow *w = shell.window(window);
    const QRect area(overlay->mapTo(w, QPoint()), overlay->size());

    overlay->setText(Text());
    const QImage empty = w->grab(area).toImage();
    overlay->setText(Text::fromGbk(bytes));

    QCOMPARE(overlay->text().bytes(), bytes);
    QVERIFY(overlay->text().toUnicode().contains(QChar::ReplacementCharacter));
    // Something is drawn where nothing was: the replacement characters.
    QVERIFY(test::differingPixels(w->grab(area).toImage(), empty) > 0);
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
