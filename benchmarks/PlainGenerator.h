#pragma once

// The floor the generator windows are compared with: the same window as a
// Qt developer would write it in plain Qt in an afternoon. A QLabel holding
// the picture, decoded by QImage and scaled once; transparent QLabels in the
// same face, size and colour over it (an etched text as a white copy one
// pixel down and right beneath it); QLineEdits whose textChanged sets the
// label; shown application-modal and centred, from a plain menu of
// QPushButtons.
//
// What the window shows is read from the program's definitions once, before
// anything is measured (PlainWindowPlan::of); building and showing it
// (buildPlainWindow) uses nothing of the program. The faces are named by the
// installed family the program's fonts resolve to, as a developer would
// name the face installed on the machine.

#include "controls/FontMapping.h"
#include "controls/ValueMapping.h"
#include "generators/GeneratorDefinition.h"
#include "generators/MainWindow.h"
#include "model/WindowDefinition.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <vector>

namespace bench {

struct PlainControl
{
    enum Kind { Picture, Overlay, Input, Caption, Button } kind;
    QString name, parent; // parent empty: the window
    QRect rect;
    QString text;
    QFont font;
    QColor colour;
    Qt::Alignment align;
    QColor copyColour; // valid: an effect's copy beneath the text
    QPoint copyOffset, textOffset;
    QByteArray picture;
    QString overlay; // an input's bound overlay
};

struct PlainWindowPlan
{
    QString name;
    QString title;
    QSize size;
    QColor background;
    std::vector<PlainControl> controls; // in creation order: the last is on top

    // The installed family a font's first family names, directly or by its
    // first installed substitute; found in the font database's list, so
    // that no font is loaded on the way (a first opening counts that).
    static QString installedFamily(const QFont &font)
    {
        const QStringList installed = QFontDatabase::families();
        QStringList wanted = font.families();
        if (wanted.isEmpty())
            wanted << font.family();
        for (const QString &name : wanted) {
            if (installed.contains(name, Qt::CaseInsensitive))
                return name;
            for (const QString &substitute : QFont::substitutes(name))
                if (installed.contains(substitute, Qt::CaseInsensitive))
                    return substitute;
        }
        return QFontInfo(font).family();
    }

    // A plain QFont naming that family, with the same pixel size, weight
    // and slant as the program's font.
    static QFont plainFont(const QFont &font)
    {
        QFont plain(installedFamily(font));
        plain.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
        plain.setWeight(font.weight());
        plain.setItalic(font.italic());
        return plain;
    }

    static PlainWindowPlan of(const xilan::GeneratorDefinition &g)
    {
        using namespace xilan;
        const WindowDefinition &w = *g.windowDefinition;
        const QPalette palette = QApplication::palette();
        PlainWindowPlan plan;
        plan.name = w.Name;
        plan.title = w.Title.toUnicode();
        plan.size = QSize(w.Width, w.Height);
        plan.background = w.BackColor.resolve(palette);
        auto fontOf = [](const QByteArray &record) {
            return plainFont(FontMapping::fontFromRecord(record).value_or(QApplication::font()));
        };
        // Definition order is stacking order, the first on top: created in
        // reverse, the window's own controls first, so that each picture box
        // exists before the overlays it holds.
        std::vector<const ControlDefinition *> order;
        for (bool inBox : {false, true})
            for (auto it = w.Controls.rbegin(); it != w.Controls.rend(); ++it)
                if (it->Parent.isEmpty() != inBox)
                    order.push_back(&*it);
        for (const ControlDefinition *control : order) {
            const ControlDefinition &c = *control;
            PlainControl p{};
            p.name = c.Name;
            p.parent = c.Parent;
            p.rect = c.rect();
            switch (c.kind()) {
            case ControlKind::PicBox: {
                p.kind = PlainControl::Picture;
                const Bytes bytes = c.as<PicBoxProperties>().Picture;
                p.picture = QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                       qsizetype(bytes.size()));
                break;
            }
            case ControlKind::TransLabel: {
                const auto &t = c.as<TransLabelProperties>();
                p.kind = PlainControl::Overlay;
                p.text = t.Text.toUnicode();
                p.font = fontOf(t.Font);
                p.colour = t.TextColor.resolve(palette);
                p.align = ValueMapping::alignment(t.HorzAlign) | ValueMapping::alignment(t.VertAlign);
                if (const auto copy = ValueMapping::effectCopy(t.Effect)) {
                    p.copyColour = copy->colour;
                    p.copyOffset = copy->offset;
                    p.textOffset = copy->textOffset;
                }
                break;
            }
            case ControlKind::EditBox: {
                p.kind = PlainControl::Input;
                const auto &e = c.as<EditBoxProperties>();
                p.text = e.Text.toUnicode();
                p.font = fontOf(e.Font);
                for (const TextBinding &b : g.bindings)
                    if (b.input == c.Name)
                        p.overlay = b.overlay;
                break;
            }
            case ControlKind::Label: {
                const auto &l = c.as<LabelProperties>();
                p.kind = PlainControl::Caption;
                p.text = l.Text.toUnicode();
                p.font = fontOf(l.Font);
                p.colour = l.TextColor.resolve(palette);
                p.align = ValueMapping::alignment(l.HorzAlign) | ValueMapping::alignment(l.VertAlign);
                break;
            }
            case ControlKind::Button:
                p.kind = PlainControl::Button;
                p.text = c.as<ButtonProperties>().Text.toUnicode();
                break;
            }
            plan.controls.push_back(std::move(p));
        }
        return plan;
    }
};

// Builds the window, with WA_DeleteOnClose, unshown.
inline QWidget *buildPlainWindow(const PlainWindowPlan &plan)
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(plan.name);
    window->setWindowTitle(plan.title);
    window->setFixedSize(plan.size);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, plan.background);
    window->setPalette(pal);
    window->setAutoFillBackground(true);

    auto parentOf = [window](const PlainControl &c) -> QWidget * {
        if (c.parent.isEmpty())
            return window;
        auto *p = window->findChild<QWidget *>(c.parent);
        return p ? p : window;
    };
    // An effect's copy is a label moved by its offset inside a plain widget
    // at the label's place, which cuts it where the text's own label ends.
    auto label = [](QWidget *parent, const PlainControl &c, const QColor &colour, QPoint offset) {
        QRect place = c.rect;
        if (!offset.isNull()) {
            auto *clip = new QWidget(parent);
            clip->setGeometry(c.rect);
            parent = clip;
            place = QRect(offset, c.rect.size());
        }
        auto *l = new QLabel(c.text, parent);
        l->setGeometry(place);
        l->setFont(c.font);
        l->setAlignment(c.align);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        return l;
    };
    for (const PlainControl &c : plan.controls) {
        QWidget *parent = parentOf(c);
        switch (c.kind) {
        case PlainControl::Picture: {
            auto *box = new QLabel(parent);
            box->setObjectName(c.name);
            box->setGeometry(c.rect);
            box->setPixmap(QPixmap::fromImage(QImage::fromData(c.picture).scaled(
                    c.rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            break;
        }
        case PlainControl::Overlay: {
            QLabel *copy = c.copyColour.isValid() ? label(parent, c, c.copyColour, c.copyOffset)
                                                  : nullptr;
            QLabel *text = label(parent, c, c.colour, c.textOffset);
            text->setObjectName(c.name);
            if (copy)
                copy->setObjectName(c.name + QStringLiteral("/copy"));
            break;
        }
        case PlainControl::Input: {
            auto *edit = new QLineEdit(c.text, parent);
            edit->setObjectName(c.name);
            edit->setGeometry(c.rect);
            edit->setFont(c.font);
            break;
        }
        case PlainControl::Caption: {
            auto *caption = label(parent, c, c.colour, {});
            caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
            caption->setAutoFillBackground(true);
            break;
        }
        case PlainControl::Button: {
            auto *button = new QPushButton(c.text, parent);
            button->setGeometry(c.rect);
            break;
        }
        }
    }
    // The inputs set their labels, once every label exists.
    for (const PlainControl &c : plan.controls) {
        if (c.kind != PlainControl::Input || c.overlay.isEmpty())
            continue;
        auto *edit = window->findChild<QLineEdit *>(c.name);
        auto *text = window->findChild<QLabel *>(c.overlay);
        auto *copy = window->findChild<QLabel *>(c.overlay + QStringLiteral("/copy"));
        QObject::connect(edit, &QLineEdit::textChanged, text, &QLabel::setText);
        if (copy)
            QObject::connect(edit, &QLineEdit::textChanged, copy, &QLabel::setText);
    }
    return window;
}

// Shows the window application-modal, centred on the screen.
inline void showPlainWindow(QWidget *window)
{
    window->setWindowModality(Qt::ApplicationModal);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window->move(screen.left() + (screen.width() - window->width()) / 2,
                 screen.top() + (screen.height() - window->height()) / 2);
    window->show();
}

// The plain menu: the start-up window's buttons, each opening the plain
// generator window that the program's button opens.
inline QWidget *buildPlainMenu(const std::vector<std::pair<QString, PlainWindowPlan>> &openers,
                               std::function<void(QWidget *)> opened = {})
{
    auto *menu = new QWidget;
    menu->setWindowTitle(QStringLiteral("menu"));
    menu->setFixedSize(505, 220);
    for (const xilan::ControlDefinition &c : xilan::MainWindow::definition().Controls) {
        if (c.kind() != xilan::ControlKind::Button)
            continue;
        auto *button = new QPushButton(c.as<xilan::ButtonProperties>().Text.toUnicode(), menu);
        button->setObjectName(c.Name);
        button->setGeometry(c.rect());
        for (const auto &[source, plan] : openers) {
            if (source != c.Name)
                continue;
            QObject::connect(button, &QPushButton::clicked, menu, [plan = &plan, opened] {
                QWidget *window = buildPlainWindow(*plan);
                if (opened)
                    opened(window);
                showPlainWindow(window);
            });
        }
    }
    return menu;
}

} // namespace bench
