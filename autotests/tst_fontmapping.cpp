// Fonts from records: the Windows faces the definitions name are used as they
// are wherever they are installed, the program's substitutes only where they
// are missing; and heights no definition uses but a record can hold neither
// overflow nor ask for a font that cannot be drawn.

#include "TestSupport.h"
#include "controls/FontMapping.h"
#include "model/FontRecord.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QTest>

#include <QScopeGuard>

#include <limits>

using namespace xilan;

class TestFontMapping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::pinLookAndFonts(); }
    void installedFacesAreUsedAsTheyAre_data();
    void installedFacesAreUsedAsTheyAre();
    void extremeHeights_data();
    void extremeHeights();
};

void TestFontMapping::installedFacesAreUsedAsTheyAre_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("englishName");
    QTest::newRow("宋体") << "simsun.ttf" << QStringLiteral("宋体") << "SimSun";
    QTest::newRow("新宋体") << "nsimsun.ttf" << QStringLiteral("新宋体") << "NSimSun";
    QTest::newRow("微软雅黑") << "msyh.ttf" << QStringLiteral("微软雅黑") << "Microsoft YaHei";
    QTest::newRow("微软雅黑 Light") << "msyhl.ttf" << QStringLiteral("微软雅黑 Light")
                                << "Microsoft YaHei Light";
}

void TestFontMapping::installedFacesAreUsedAsTheyAre()
{
    // A stand-in face named as Windows names its own, in English and in
    // Chinese (two glyphs of DejaVu Sans, see data/fonts/make-fixtures),
    // installed as Windows installs them.
    QFETCH(QString, file);
    QFETCH(QString, face);
    QFETCH(QString, englishName);
    FontRecord r;
    r.height = -40;
    r.weight = 400;
    r.charSet = 134;
    r.setFaceName(Text::fromUnicode(face).bytes());
    const QByteArray record = r.toBytes();

    // Missing, it is replaced by a Noto CJK face.
    QVERIFY(QFontInfo(*FontMapping::fontFromRecord(record)).family().startsWith(u"Noto"));

    const int id = QFontDatabase::addApplicationFont(QStringLiteral(XILAN_TEST_DATA "/fonts/") + file);
    QVERIFY(id >= 0);
    const auto uninstall = qScopeGuard([id] { QFontDatabase::removeApplicationFont(id); });
    // Font databases know a face by one of its names or both: fontconfig by
    // both, Qt's own FreeType database by the English one.
    const QStringList names{face, englishName};
    const QStringList installed = QFontDatabase::applicationFontFamilies(id);
    QVERIFY2(!installed.isEmpty() && names.contains(installed.first()), qPrintable(installed.join(u',')));
    const QString used = QFontInfo(*FontMapping::fontFromRecord(record)).family();
    QVERIFY2(names.contains(used), qPrintable(used));
}

void TestFontMapping::extremeHeights_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("minPixels");
    QTest::addColumn<int>("maxPixels");

    auto record = [](std::int32_t height) {
        FontRecord r;
        r.height = height;
        r.weight = 400;
        r.charSet = 134;
        return r.toBytes();
    };
    constexpr int cap = 0xFFFF;
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // Character heights are taken as they are, up to the cap.
    QTest::newRow("character height -24") << record(-24) << 24 << 24;
    QTest::newRow("character height beyond the cap") << record(-100000) << cap << cap;
    QTest::newRow("lowest 32-bit height") << record(lowest) << cap << cap;
    // Cell heights square in the conversion: 46341 squared is past 2^31.
    QTest::newRow("cell height 46341") << record(46341) << 1 << cap;
    QTest::newRow("highest 32-bit height") << record(highest) << 1 << cap;

    // Found by fuzz_fontrecord: a cell height of 1869676532.
    QFile found(QStringLiteral(XILAN_TEST_DATA "/fontrecord/cell-height-1869676532.rec"));
    QVERIFY(found.open(QIODevice::ReadOnly));
    QTest::newRow("fuzzer: cell height 1869676532") << found.readAll() << 1 << cap;
}

void TestFontMapping::extremeHeights()
{
    QFETCH(QByteArray, record);
    QFETCH(int, minPixels);
    QFETCH(int, maxPixels);
    QCOMPARE(record.size(), FontRecord::Size);

    const std::optional<QFont> font = FontMapping::fontFromRecord(record);
    QVERIFY(font);
    QVERIFY2(font->pixelSize() >= minPixels && font->pixelSize() <= maxPixels,
             qPrintable(QString::number(font->pixelSize())));

    // The font is usable: a text drawn with it into a small image.
    QImage image(48, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(*font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("溪岚 Ag"));
    painter.end();
}

QTEST_MAIN(TestFontMapping)
#include "tst_fontmapping.moc"
