#include "Assets.h"

#include <QResource>

namespace xilan::assets {
namespace {

// The files are the program's Qt resources, stored uncompressed
// (src/CMakeLists.txt): their bytes are used where they lie in the program
// image, never copied or inflated.
Bytes resource(const QString &file)
{
    const QResource r(file);
    if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression)
        qFatal("the program's resource %s is missing or compressed", qPrintable(file));
    return Bytes(r.data(), std::size_t(r.size()));
}

} // namespace

QString iconIcoFile()
{
    return QStringLiteral(":/icon.ico");
}

Bytes iconIco()
{
    static const Bytes bytes = resource(iconIcoFile());
    return bytes;
}

Bytes trianglePng()
{
    static const Bytes bytes = resource(QStringLiteral(":/triangle.png"));
    return bytes;
}

Bytes bloomJpg()
{
    static const Bytes bytes = resource(QStringLiteral(":/bloom.jpg"));
    return bytes;
}

Bytes whiteStripePng()
{
    static const Bytes bytes = resource(QStringLiteral(":/whitestripe.png"));
    return bytes;
}

Bytes semicirclePng()
{
    static const Bytes bytes = resource(QStringLiteral(":/semicircle.png"));
    return bytes;
}

Bytes animalPng()
{
    static const Bytes bytes = resource(QStringLiteral(":/animal.png"));
    return bytes;
}

Bytes countryNameJpg()
{
    static const Bytes bytes = resource(QStringLiteral(":/countryname.jpg"));
    return bytes;
}

Bytes brandStyleJpg()
{
    static const Bytes bytes = resource(QStringLiteral(":/brandstyle.jpg"));
    return bytes;
}

} // namespace xilan::assets
