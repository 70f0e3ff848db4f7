#pragma once

#include "model/ControlProperties.h"

#include <QPushButton>

namespace xilan {

// A plain push button whose caption is placed by its alignments and broken
// onto more lines when it does not fit on one.
class Button : public QPushButton
{
    Q_OBJECT
    // The text as the program reads and sets it (GetText, SetText): each
    // kind that shows a text offers it as its user property.
    Q_PROPERTY(xilan::Text Text READ text WRITE setText USER true)
public:
    explicit Button(const ButtonProperties &properties, QWidget *parent = nullptr);

    // The caption, as the button shows it.
    xilan::Text text() const;
    void setText(const xilan::Text &text);
    int alignmentFlags() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ButtonProperties m_properties;
    bool m_looksDisabled = false; // as last painted: disabled itself
};

} // namespace xilan
