#include "EditBox.h"

#include "FontMapping.h"
#include "Frame.h"
#include "ValueMapping.h"

#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionFrame>
#include <QValidator>

#include <functional>
#include <utility>

namespace xilan {
namespace {

bool splitsPair(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate()
           && text.at(at).isLowSurrogate();
}

// Checks every change of the text against the form the box keeps it in
// (EditBox::checkChange).
class InputValidator : public QValidator
{
public:
    using Check = std::function<bool(const QString &text, int cursor)>;

    InputValidator(Check check, QObject *parent) : QValidator(parent), m_check(std::move(check)) {}

    State validate(QString &input, int &cursor) const override
    {
        return m_check(input, cursor) ? Acceptable : Invalid;
    }

private:
    Check m_check;
};

} // namespace

QString EditBox::keptForm(const QString &text, int *cursor)
{
    // The toolkit cuts a paste or a drop at its length limit by UTF-16 units,
    // which can keep the first half of a character there: characters are kept
    // whole. The text is copied only when a half is found.
    QString out = text;
    int caret = cursor ? *cursor : 0;
    for (qsizetype i = 0; i < out.size();) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            i += 2;
        } else if (c.isSurrogate()) {
            out.remove(i, 1);
            if (caret > i)
                --caret;
        } else {
            ++i;
        }
    }
    if (cursor)
        *cursor = qBound(0, caret, int(out.size()));
    return out;
}

QString EditBox::keptInsertion(const QString &text, int replaced) const
{
    const int room = maxLength()
                     - (int(QLineEdit::text().size()) - selectionLength() - qMax(0, replaced));
    if (text.size() > room && splitsPair(text, room))
        return text.left(room - 1);
    return text;
}

// A change that leaves the text in another form than the kept one is
// rejected, which makes the toolkit take it back with its undo history
// intact; the box then carries out the change in the kept form itself
// (applyRepair). Mending the text here, in place, would make the toolkit set
// the mended text afresh, which forgets every step that could be undone.
bool EditBox::checkChange(const QString &text, int cursor)
{
    int keptCursor = cursor;
    QString kept = keptForm(text, &keptCursor);
    if (kept == text)
        return true;
    m_repair = Repair{std::move(kept), keptCursor};
    // Key and input method events repair when their handling returns; any
    // other change (a context menu's paste, a drop) once it has returned.
    if (!m_handlingInput)
        QMetaObject::invokeMethod(this, [this] { announceAfter([] {}); }, Qt::QueuedConnection);
    return false;
}

// Carries out a rejected change in its kept form, as one edit of the toolkit's
// own, so that it can be undone and redone like the change it stands for:
// what differs between the text now and the kept text is replaced, aligned so
// that the inserted part ends at the caret the change left.
void EditBox::applyRepair()
{
    if (!m_repair)
        return;
    const Repair repair = *std::exchange(m_repair, std::nullopt);
    const QString now = QLineEdit::text();
    const QString &kept = repair.text;
    if (kept == now)
        return; // nothing of the change could be kept
    const qsizetype shorter = qMin(now.size(), kept.size());
    qsizetype suffix = 0;
    const qsizetype maxSuffix =
            qMin(shorter, kept.size() - qBound(0, repair.cursor, int(kept.size())));
    while (suffix < maxSuffix
           && now.at(now.size() - 1 - suffix) == kept.at(kept.size() - 1 - suffix))
        ++suffix;
    qsizetype prefix = 0;
    while (prefix < shorter - suffix && now.at(prefix) == kept.at(prefix))
        ++prefix;
    const int removed = int(now.size() - prefix - suffix);
    if (removed > 0) {
        setSelection(int(prefix), removed);
    } else if (hasSelectedText() || cursorPosition() != prefix) {
        deselect();
        setCursorPosition(int(prefix));
    }
    insert(kept.mid(prefix, kept.size() - prefix - suffix));
    // The kept form fits the limit, so the insertion is taken whole; should it
    // still be rejected, the change stays undone.
    m_repair.reset();
}

EditBox::EditBox(const EditBoxProperties &properties, QWidget *parent) : QLineEdit(parent)
{
    if (std::optional<QFont> font = FontMapping::fontFromRecord(properties.Font))
        setFont(*font);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, properties.TextColor.resolve(pal));
    pal.setColor(QPalette::Base, properties.BackColor.resolve(pal));
    setPalette(pal);
    // The selection is hidden while the box has no focus, but the toolkit
    // paints it either way: hidden, it is painted in the line's own colours.
    m_selectionShown = pal;
    m_selectionHidden = pal;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        m_selectionHidden.setColor(group, QPalette::Highlight, pal.color(group, QPalette::Base));
        m_selectionHidden.setColor(group, QPalette::HighlightedText,
                                   pal.color(group, QPalette::Text));
    }
    showSelection(false);
    // The edge that Border names (the default: a sunken 3-D edge), drawn as the
    // captions draw theirs, in place of the style's own frame and focus ring.
    setFrame(false);
    m_border = properties.Border;
    const int edge = Frame::width(m_border);
    setContentsMargins(edge, edge, edge, edge);
    // Top-aligned inside margins that placeTextLine() sets, so that the line's
    // place follows our rounding rather than the toolkit's.
    setAlignment(ValueMapping::alignment(properties.Align) | Qt::AlignTop);
    setValidator(new InputValidator(
            [this](const QString &text, int cursor) { return checkChange(text, cursor); }, this));

    QLineEdit::setText(keptForm(properties.Text.toUnicode()));
    setCursorPosition(0);

    // textEdited is the toolkit's signal for changes made by the user, undo and
    // redo and input-method commits included, and never for setText().
    connect(this, &QLineEdit::textEdited, this, &EditBox::onTextEdited);
    placeTextLine();
}

xilan::Text EditBox::text() const
{
    return xilan::Text::fromUnicode(QLineEdit::text());
}

void EditBox::setText(const xilan::Text &text)
{
    QLineEdit::setText(keptForm(text.toUnicode()));
    Q_EMIT changed();
}

QRect EditBox::contentsArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

int EditBox::textLineTop() const
{
    const QRect area = contentsArea();
    return area.top() + (area.height() - fontMetrics().height()) / 2;
}

void EditBox::placeTextLine()
{
    // The toolkit draws a top-aligned line one pixel below the top of the
    // area left by the margins.
    constexpr int toolkitLineOffset = 1;
    const int top = textLineTop() - contentsArea().top() - toolkitLineOffset;
    const QMargins current = textMargins();
    if (current.top() != qMax(0, top))
        setTextMargins(current.left(), qMax(0, top), current.right(), 0);
}

void EditBox::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (Frame::width(m_border) > 0) {
        QPainter painter(this);
        Frame::paint(painter, rect(), palette(), m_border);
    }
}

void EditBox::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeTextLine();
}

void EditBox::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeTextLine();
}

void EditBox::mousePressEvent(QMouseEvent *event)
{
    // The bands above and below the text line belong to the frame: a click
    // there takes the focus but does not move the caret.
    const int top = textLineTop();
    const int y = event->position().toPoint().y();
    if (y < top || y >= top + fontMetrics().height()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void EditBox::onTextEdited()
{
    keepCaretInText();
    if (m_handlingInput)
        m_changePending = true;
    else
        Q_EMIT changed(); // a context-menu action, a drag and drop
}

// The box has marked everything it will repaint for this key by the time
// its own handling returns; the bound overlay repaints synchronously then, in
// the same pass as the box, so the screen is brought up to date once per
// keystroke instead of twice.
template<typename Handle> void EditBox::announceAfter(Handle handle)
{
    {
        const QScopedValueRollback handling(m_handlingInput, true);
        handle();
        applyRepair();
    }
    if (!m_handlingInput && m_changePending) {
        m_changePending = false;
        Q_EMIT changed();
    }
}

void EditBox::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Y redoes on every platform, as it does on Windows; on X11 the
    // toolkit binds only Ctrl+Shift+Z.
    if (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier
        && !event->matches(QKeySequence::Redo)) {
        announceAfter([this] { redo(); });
        event->accept();
        return;
    }
    // What the key types, as the box keeps it, goes to the toolkit; were the
    // toolkit to cut it inside a character, the repair would take a second
    // step that the undo history records apart from it.
    const QString typed = event->text();
    const QString kept = keptInsertion(typed, 0);
    if (kept == typed) {
        announceAfter([&] { QLineEdit::keyPressEvent(event); });
        return;
    }
    if (kept.isEmpty()) { // nothing of it fits
        event->accept();
        return;
    }
    QKeyEvent keptEvent(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), kept,
                        event->isAutoRepeat(), quint16(event->count()), event->device());
    announceAfter([&] { QLineEdit::keyPressEvent(&keptEvent); });
    event->setAccepted(keptEvent.isAccepted());
}

// After any change, as only a redo needs it: the toolkit's redo puts the
// caret where the step after the redone one began, recorded one place too far
// when that step inserted text; that can be past the end of the text, where
// the next character typed lands after a padding space, or between the halves
// of a character. The caret goes back into the text, after the character it
// would split.
void EditBox::keepCaretInText()
{
    const QString text = QLineEdit::text();
    const int caret = cursorPosition();
    int kept = qMin(caret, int(text.size()));
    if (splitsPair(text, kept))
        ++kept;
    if (kept != caret)
        setCursorPosition(kept);
}

void EditBox::keyReleaseEvent(QKeyEvent *event)
{
    // The toolkit does two things on a key's release, and neither is wanted:
    // - it restarts the caret's blinking, which the press has just done, by
    //   repainting the caret: a second trip to the screen for every
    //   keystroke. The press alone keeps the caret shown and blinking.
    // - it asks the input method to show its
    //   software input panel (an on-screen keyboard) where the application
    //   allows that, as it does by default. Whoever is typing on keys has a
    //   keyboard already; a tap or click on the box still asks for the panel,
    //   as the toolkit's handling of the mouse release is left as it is.
    QWidget::keyReleaseEvent(event);
}

void EditBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString kept = keptInsertion(commit, event->replacementLength());
    if (kept == commit) {
        announceAfter([&] { QLineEdit::inputMethodEvent(event); });
        return;
    }
    QInputMethodEvent keptEvent(event->preeditString(), event->attributes());
    keptEvent.setCommitString(kept, event->replacementStart(), event->replacementLength());
    announceAfter([&] { QLineEdit::inputMethodEvent(&keptEvent); });
    event->setAccepted(keptEvent.isAccepted());
}

void EditBox::focusInEvent(QFocusEvent *event)
{
    showSelection(true);
    QLineEdit::focusInEvent(event);
}

void EditBox::focusOutEvent(QFocusEvent *event)
{
    // Also when only the window loses the activation: the toolkit keeps the
    // selection then.
    QLineEdit::focusOutEvent(event);
    showSelection(false);
}

void EditBox::showSelection(bool show)
{
    setPalette(show ? m_selectionShown : m_selectionHidden);
}

} // namespace xilan
