#include "MessageDialog.h"

#include "DialogSession.h"

#include <QMessageBox>
#include <QPushButton>

namespace xilan {

int MessageDialog::show(const QString &text, int style, const QString &title, QWidget *owner,
                        const std::vector<ShellWindow *> &windows)
{
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon((style & 0xF0) == IconError ? QMessageBox::Critical : QMessageBox::NoIcon);
    // The one button answers Enter, Esc and the close button too.
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);

    // The toolkit's modality keeps input from the other windows; dialog mode
    // adds what a user of them expects: reaching for one of them brings the
    // box forward, and minimising the box takes them along.
    const DialogSession session(&box, windows);
    box.exec();
    return Ok;
}

} // namespace xilan
