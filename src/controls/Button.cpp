#include "Button.h"

#include "EnabledChange.h"
#include "FontMapping.h"
#include "ValueMapping.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace xilan {

Button::Button(const ButtonProperties &properties, QWidget *parent)
    : QPushButton(properties.Text.toUnicode(), parent), m_properties(properties)
{
    if (std::optional<QFont> font = FontMapping::fontFromRecord(properties.Font))
        setFont(*font);
    // Enter clicks only default buttons, and the shell decides which; the
    // toolkit's own Enter handling stays out.
    setAutoDefault(false);
    setDefault(false);
    m_looksDisabled = !isEnabledTo(window());
}

xilan::Text Button::text() const
{
    return xilan::Text::fromUnicode(QPushButton::text());
}

void Button::setText(const xilan::Text &text)
{
    QPushButton::setText(text.toUnicode());
}

int Button::alignmentFlags() const
{
    return int(ValueMapping::alignment(m_properties.HorzAlign)
               | ValueMapping::alignment(m_properties.VertAlign))
           | Qt::TextWordWrap;
}

void Button::changeEvent(QEvent *event)
{
    // A dialog disabling or enabling the button's window leaves its look as
    // it is (paintEvent): nothing to repaint, for each of the menu's buttons
    // on every opening of a generator. Only the button's own state shows.
    if (event->type() == QEvent::EnabledChange) {
        const bool looksDisabled = !isEnabledTo(window());
        if (looksDisabled == m_looksDisabled) {
            if (!isEnabled() && isDown())
                setDown(false); // as the toolkit releases a disabled button
            announceEnabledChange(this);
            return;
        }
        m_looksDisabled = looksDisabled;
    }
    QPushButton::changeEvent(event);
}

void Button::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // A window that a dialog disables refuses input but goes on showing its
    // buttons as they are; only a button disabled itself looks disabled.
    if (!isEnabled() && isEnabledTo(window())) {
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active
                                                             : QPalette::Inactive);
    }
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    // The style draws one line only; the caption is drawn here so that it can
    // wrap. Ampersands stay literal, as everywhere in the program.
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown())
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.setPen(option.palette.color(QPalette::ButtonText));
    painter.drawText(area, alignmentFlags(), caption);
}

} // namespace xilan
