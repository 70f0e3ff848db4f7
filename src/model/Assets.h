#pragma once

#include "Bytes.h"

#include <QString>

// The pictures built into the program, byte for byte as the files in assets/.
namespace xilan::assets {

// The icon's resource file, ":/icon.ico", for readers that go by a file's
// name; iconIco() is its bytes.
QString iconIcoFile();

Bytes iconIco();
Bytes trianglePng();
Bytes bloomJpg();
Bytes whiteStripePng();
Bytes semicirclePng();
Bytes animalPng();
Bytes countryNameJpg();
Bytes brandStyleJpg();

} // namespace xilan::assets
