#pragma once

#include "model/ControlProperties.h"

#include <QLineEdit>

#include <optional>

namespace xilan {

// A one-line input. It announces every change of its text that the user
// makes (typing, an input method's commit, deletion, cut, paste, undo, redo),
// and every setting of its text by the program, through changed(); caret and
// selection moves announce nothing.
class EditBox : public QLineEdit
{
    Q_OBJECT
    // The text as the program reads and sets it (GetText, SetText): each
    // kind that shows a text offers it as its user property.
    Q_PROPERTY(xilan::Text Text READ text WRITE setText USER true)
public:
    explicit EditBox(const EditBoxProperties &properties, QWidget *parent = nullptr);

    xilan::Text text() const;
    // Announces the change exactly once, also when the text is unchanged.
    void setText(const xilan::Text &text);

    // The top of the text line inside the box: one line high (the height of
    // "W"), centred in the area inside the frame, rounded towards zero.
    int textLineTop() const;

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRect contentsArea() const;
    void placeTextLine();
    void showSelection(bool show);
    void onTextEdited();
    template<typename Handle> void announceAfter(Handle handle);
    // The text as the box keeps it: characters whole; *cursor is moved along.
    static QString keptForm(const QString &text, int *cursor = nullptr);
    // Text to insert in place of the selection and REPLACED more characters,
    // as the box keeps it: cut at the length limit before a character rather
    // than inside it.
    QString keptInsertion(const QString &text, int replaced) const;
    bool checkChange(const QString &text, int cursor);
    void applyRepair();
    void keepCaretInText();

    // While a key or an input method event is being handled, a change is
    // announced when the handling has finished rather than in its middle.
    bool m_handlingInput = false;
    bool m_changePending = false;
    Border m_border = Border::Sunken;
    // A change rejected for not being in the kept form, to be carried out in it.
    struct Repair
    {
        QString text;
        int cursor = 0;
    };
    std::optional<Repair> m_repair;
    QPalette m_selectionShown;
    QPalette m_selectionHidden;
};

} // namespace xilan
