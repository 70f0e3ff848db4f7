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
    if (translator.isEmpty()
        && translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    FontMapping::installDefaultGuiFont();
    Accessibility::install();
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

} // namespace xilan
