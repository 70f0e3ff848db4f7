#include "Accessibility.h"

#include "ShellWindow.h"
#include "controls/Label.h"
#include "controls/PicBox.h"
#include "controls/TransLabel.h"
#include "model/WindowDefinition.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <map>
#include <vector>

namespace xilan {
namespace {

class AccessibleControl : public QAccessibleWidget
{
public:
    AccessibleControl(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::StaticText && widget()->accessibleName().isEmpty())
            s.invisible = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            if (const auto *box = qobject_cast<const PicBox *>(widget()))
                return box->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (const auto *window = qobject_cast<ShellWindow *>(widget))
        return new AccessibleControl(widget, window->keepsOffTaskbar() ? QAccessible::Dialog
                                                                       : QAccessible::Window);
    if (qobject_cast<Label *>(widget) || qobject_cast<TransLabel *>(widget))
        return new AccessibleControl(widget, QAccessible::StaticText);
    if (qobject_cast<PicBox *>(widget))
        return new AccessibleControl(widget, QAccessible::Graphic);
    return nullptr;
}

// A caption's text as it names an input: without the colon that ends it.
QString captionName(const Text &text)
{
    QString name = text.toUnicode().trimmed();
    while (name.endsWith(u':') || name.endsWith(u'：'))
        name.chop(1);
    return name.trimmed();
}

} // namespace

void Accessibility::install()
{
    QAccessible::installFactory(factory);
}

void Accessibility::describe(const WindowDefinition &window,
                             const QHash<QString, QWidget *> &controls)
{
    std::vector<const ControlDefinition *> pictures, labels, inputs;
    for (const ControlDefinition &c : window.Controls) {
        switch (c.kind()) {
        case ControlKind::PicBox: pictures.push_back(&c); break;
        case ControlKind::Label:
        case ControlKind::TransLabel: labels.push_back(&c); break;
        case ControlKind::EditBox: inputs.push_back(&c); break;
        default: break;
        }
    }

    // A transparent label that lies in or on a picture is part of it; one in
    // a window without inputs names nothing. Both stay unnamed (and so out of
    // a screen reader's way); every other label is a caption, read as its
    // text.
    std::vector<const ControlDefinition *> captions;
    for (const ControlDefinition *c : labels) {
        const QRect place = window.placeInWindow(*c);
        const bool onPicture = !c->Parent.isEmpty()
                               || std::any_of(pictures.begin(), pictures.end(), [&](auto *p) {
                                      return place.intersects(window.placeInWindow(*p));
                                  });
        const bool caption = c->kind() == ControlKind::Label || (!onPicture && !inputs.empty());
        if (!caption)
            continue;
        const Text &text = c->kind() == ControlKind::Label ? c->as<LabelProperties>().Text
                                                           : c->as<TransLabelProperties>().Text;
        controls.value(c->Name)->setAccessibleName(text.toUnicode());
        captions.push_back(c);
    }

    // An input is named by the caption on its row, the nearest to its left;
    // inputs that share one are told apart by their order from the left.
    std::map<const ControlDefinition *, std::vector<const ControlDefinition *>> byCaption;
    for (const ControlDefinition *input : inputs) {
        const QRect place = window.placeInWindow(*input);
        const ControlDefinition *nearest = nullptr;
        for (const ControlDefinition *c : captions) {
            const QRect caption = window.placeInWindow(*c);
            const int middle = caption.top() + caption.height() / 2;
            if (middle < place.top() || middle > place.bottom() || caption.left() >= place.left())
                continue;
            if (!nearest || caption.right() > window.placeInWindow(*nearest).right())
                nearest = c;
        }
        if (nearest)
            byCaption[nearest].push_back(input);
        else
            controls.value(input->Name)->setAccessibleName(input->AccessibleName.toUnicode());
    }
    for (auto &[caption, sharing] : byCaption) {
        std::sort(sharing.begin(), sharing.end(), [](auto *a, auto *b) { return a->Left < b->Left; });
        const QString name = captionName(caption->kind() == ControlKind::Label
                                                 ? caption->as<LabelProperties>().Text
                                                 : caption->as<TransLabelProperties>().Text);
        for (std::size_t i = 0; i < sharing.size(); ++i)
            controls.value(sharing[i]->Name)
                    ->setAccessibleName(sharing.size() == 1 ? name
                                                            : QStringLiteral("%1 %2").arg(name).arg(i + 1));
    }

    // A picture reads the overlays that show on it, topmost first: those
    // that lie on it, as far as they lie inside it.
    for (const ControlDefinition *p : pictures) {
        auto *box = static_cast<PicBox *>(controls.value(p->Name));
        box->setAccessibleName(p->AccessibleName.toUnicode());
        const QRect area = window.placeInWindow(*p);
        std::vector<TransLabel *> shown;
        for (const ControlDefinition *o : window.overlaysOn(*p))
            if (window.placeInWindow(*o).intersects(area))
                shown.push_back(static_cast<TransLabel *>(controls.value(o->Name)));
        box->describeByOverlays(shown);
    }
}

} // namespace xilan
