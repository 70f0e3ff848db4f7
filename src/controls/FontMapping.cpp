#include "FontMapping.h"

#include "model/FontRecord.h"
#include "model/Text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>

namespace xilan {
namespace {

const QString SansFamily = QStringLiteral("Xilan CJK Sans");

// The family the font database lists for a face name: the name itself where
// it is installed, else the first of its substitutes that is. Under a name
// the database lacks, every lookup of a font goes through the substitutions
// and asks the system's font configuration about each face missing before
// the installed one; the first opening of a window paid that for every
// overlay. The installed families are listed rather than asked for one by
// one, which would ask the font configuration to resolve each missing name
// as an alias. A face none of whose names is installed keeps its name.
QString installedFamily(const QString &face)
{
    static QHash<QString, QString> resolved;
    // Fonts the application adds or removes change what is installed.
    static const bool watching = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { resolved.clear(); });
        return true;
    }();
    Q_UNUSED(watching);
    if (const auto known = resolved.constFind(face); known != resolved.cend())
        return *known;
    const QStringList installed = QFontDatabase::families();
    QString family = face;
    if (!installed.contains(face, Qt::CaseInsensitive)) {
        for (const QString &candidate : QFont::substitutes(face)) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                family = candidate;
                break;
            }
        }
    }
    resolved.insert(face, family);
    return family;
}

} // namespace

void FontMapping::installSubstitutions()
{
    static const bool installed = [] {
        // The Windows face first, under both its names, so that it wins where it
        // is installed; the Noto faces of the set-up everywhere else.
        const QStringList serif{QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                                QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Source Han Serif SC")};
        const QStringList sans{QStringLiteral("Microsoft YaHei"),
                               QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("Source Han Sans SC")};
        const QStringList sansLight{QStringLiteral("Microsoft YaHei Light"),
                                    QStringLiteral("Noto Sans CJK SC Light"),
                                    QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("Source Han Sans SC Light")};
        QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
        QFont::insertSubstitutions(QStringLiteral("新宋体"), serif);
        QFont::insertSubstitutions(QStringLiteral("微软雅黑"), sans);
        QFont::insertSubstitutions(QStringLiteral("微软雅黑 Light"), sansLight);
        QFont::insertSubstitutions(SansFamily, sans);
        return true;
    }();
    Q_UNUSED(installed);
}

std::optional<QFont> FontMapping::fontFromRecord(const QByteArray &bytes)
{
    const std::optional<FontRecord> record = FontRecord::fromBytes(bytes);
    if (!record)
        return std::nullopt;
    installSubstitutions();

    const QString face = Text::fromGbk(record->faceNameBytes()).toUnicode();
    QFont font(defaultGuiFont());
    font.setFamilies({installedFamily(face.isEmpty() ? SansFamily : face)});
    font.setStyleHint(QFont::AnyStyle, QFont::PreferQuality);

    // The definitions' heights are a few dozen pixels; a record may hold any
    // 32-bit value, whose negation or square does not fit in an int. Clamped
    // to 0xFFFF pixels, far beyond any window, the arithmetic stays in range.
    constexpr qint64 maxPixels = 0xFFFF;
    const qint64 height = std::clamp<qint64>(record->height, -maxPixels, maxPixels);
    if (height < 0) {
        font.setPixelSize(int(-height));
    } else if (height > 0) {
        // A positive height is the cell height, em plus internal leading.
        font.setPixelSize(int(height));
        const qreal cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(
                    qMax(1, qRound(qMin(qreal(maxPixels), qreal(height) * qreal(height) / cell))));
    }
    // Weight 0 asks for the default weight.
    if (record->weight > 0)
        font.setWeight(QFont::Weight(qBound(1, int(record->weight), 1000)));
    else
        font.setWeight(QFont::Normal);
    font.setItalic(record->italic != 0);
    font.setUnderline(record->underline != 0);
    font.setStrikeOut(record->strikeOut != 0);
    // Proof quality: smoothed glyph edges.
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void FontMapping::installDefaultGuiFont()
{
    installSubstitutions();
    // The first sans face that is installed, by its own name.
    const QString face = installedFamily(SansFamily);
    QFont font = QApplication::font();
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    if (families.contains(face))
        return;
    families.prepend(face);
    font.setFamilies(families);
    QApplication::setFont(font);
}

QFont FontMapping::defaultGuiFont()
{
    return QApplication::font();
}

} // namespace xilan
