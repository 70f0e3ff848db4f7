#include "ApplicationSetup.h"

#include "Accessibility.h"

#include "controls/FontMapping.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace xilan {

void setUpApplication()
{
    static QTranslator translator;
    // The toolkit's own texts where the toolkit's translations are installed;
    // the Windows program linked into one file carries them as a resource.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const auto load = [&](const QString &folder) {
        return translator.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    };
    if (translator.isEmpty()
        && (load(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            || load(QStringLiteral(":/xilan/translations"))))
        QCoreApplication::installTranslator(&translator);
    FontMapping::installDefaultGuiFont();
    Accessibility::install();
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

} // namespace xilan
