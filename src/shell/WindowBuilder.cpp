#include "WindowBuilder.h"

#include "Accessibility.h"

#include "ShellWindow.h"
#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/Label.h"
#include "controls/PicBox.h"
#include "controls/TransLabel.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace xilan {
namespace {

QWidget *buildControl(const ControlDefinition &c, QWidget *parent)
{
    QWidget *widget = nullptr;
    switch (c.kind()) {
    case ControlKind::Button:
        widget = new Button(c.as<ButtonProperties>(), parent);
        break;
    case ControlKind::Label:
        widget = new Label(c.as<LabelProperties>(), parent);
        break;
    case ControlKind::TransLabel:
        widget = new TransLabel(c.as<TransLabelProperties>(), parent);
        break;
    case ControlKind::EditBox:
        widget = new EditBox(c.as<EditBoxProperties>(), parent);
        break;
    case ControlKind::PicBox:
        if (!PicBox::canBuild(c.as<PicBoxProperties>()))
            return nullptr;
        widget = new PicBox(c.as<PicBoxProperties>(), parent);
        break;
    }
    widget->setObjectName(c.Name);
    widget->setGeometry(c.rect());
    widget->setEnabled(!c.Disabled);
    widget->setFocusPolicy(c.takesFocus() ? Qt::StrongFocus : Qt::NoFocus);
    return widget;
}

} // namespace

Qt::WindowFlags WindowBuilder::windowFlags(const WindowDefinition &w)
{
    if (w.Border == WindowBorder::None)
        return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (!w.Title.isEmpty() || w.ControlBox)
        flags |= Qt::WindowTitleHint;
    if (w.ControlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (w.MinButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (w.MaxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    // Fixed frames are ones that the user cannot resize.
    if (w.Border == WindowBorder::Fixed || w.Border == WindowBorder::FixedTool
        || w.Border == WindowBorder::FixedSunken)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (w.Border == WindowBorder::ResizableTool || w.Border == WindowBorder::FixedTool)
        flags |= Qt::Tool;
    return flags;
}

QPoint WindowBuilder::centredPlace(const QRect &screen, QSize outer)
{
    // C++ division truncates towards zero, as the placement rule asks.
    return QPoint(screen.left() + (screen.width() - outer.width()) / 2,
                  screen.top() + (screen.height() - outer.height()) / 2);
}

namespace {

QIcon largestImage(QImageReader &reader)
{
    QImage largest;
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        QImage image = reader.read();
        if (qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
            largest = std::move(image);
    }
    return largest.isNull() ? QIcon() : QIcon(QPixmap::fromImage(largest));
}

} // namespace

QIcon WindowBuilder::iconFromIco(Bytes ico)
{
    // Read by the toolkit's ICO reader, a plugin loaded the first time an
    // icon is read. A reader of our own for the program's uncompressed icon
    // once saved loading it, but counted from process start to the first
    // paint that was 1.3% of the instructions, and no difference in time
    // could be measured against a plain Qt program showing the same menu: too
    // little to keep a decoder of our own for.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(ico.data()),
                                               qsizetype(ico.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    return largestImage(reader);
}

QIcon WindowBuilder::iconFromIcoFile(const QString &file)
{
    // Named by a file, the reader is found by the name's suffix: only the
    // ICO plugin is loaded. Given bytes and a format, the toolkit loads its
    // image plugins in turn (the GIF reader first) until one reads that
    // format.
    QImageReader reader(file);
    return largestImage(reader);
}

bool WindowBuilder::build(WindowInstance &instance, QWidget *owner, bool offTaskbar,
                          const QIcon &icon)
{
    const WindowDefinition &w = instance.values;
    auto window = std::make_unique<ShellWindow>(w, windowFlags(w), owner, offTaskbar);
    window->setWindowTitle(w.Title.toUnicode());
    // Without one of its own, a window shows the program's icon.
    if (!icon.isNull())
        window->setWindowIcon(icon);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, w.BackColor.resolve(pal));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setEnabled(!w.Disabled);

    // Among siblings the one made last lies on top, and the definitions list
    // them topmost first: each parent's controls are made last-defined first.
    // The window's come before the picture boxes' children, so that a control
    // may be defined before the box it lies in.
    std::vector<const ControlDefinition *> creation;
    for (auto it = w.Controls.rbegin(); it != w.Controls.rend(); ++it)
        if (it->Parent.isEmpty())
            creation.push_back(&*it);
    for (auto it = w.Controls.rbegin(); it != w.Controls.rend(); ++it)
        if (!it->Parent.isEmpty())
            creation.push_back(&*it);

    QHash<QString, QWidget *> controls;
    for (const ControlDefinition *c : creation) {
        QWidget *parent = window.get();
        if (!c->Parent.isEmpty()) {
            const ControlDefinition *container = w.control(c->Parent);
            if (!container || container->kind() != ControlKind::PicBox
                || !controls.contains(c->Parent))
                return false;
            parent = controls.value(c->Parent);
        }
        QWidget *widget = buildControl(*c, parent);
        if (!widget || controls.contains(c->Name))
            return false;
        controls.insert(c->Name, widget);
    }

    // Tab and Shift+Tab follow the toolkit's focus chain, which runs in the
    // order the controls were made; the tab order is threaded through it
    // here. The first control has the focus when the window is first
    // activated.
    const std::vector<const ControlDefinition *> order = w.tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(controls.value(order[i - 1]->Name), controls.value(order[i]->Name));

    std::vector<QPushButton *> defaultButtons;
    for (const ControlDefinition &c : w.Controls)
        if (c.kind() == ControlKind::Button && c.as<ButtonProperties>().DefaultButton)
            defaultButtons.push_back(static_cast<QPushButton *>(controls.value(c.Name)));
    window->setDefaultButtons(std::move(defaultButtons));

    for (const ControlDefinition &c : w.Controls)
        controls.value(c.Name)->setVisible(c.Visible);
    if (!order.empty())
        controls.value(order.front()->Name)->setFocus(Qt::OtherFocusReason);
    Accessibility::describe(w, controls);

    instance.controls = std::move(controls);
    instance.window = window.release();
    return true;
}

} // namespace xilan
