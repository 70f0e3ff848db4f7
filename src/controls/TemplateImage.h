#pragma once

#include "model/Bytes.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace xilan {

// An allocator whose elements made without a value are left unset, rather
// than zeroed: a picture's buffer is written whole by the decoder before
// anything reads it, and a picture that does not decode is dropped whole.
// Zeroing it first cost 0.4 million instructions of an opening of
// AnimalWindow (about 4%), where QImage leaves a new image's memory unset too.
template <typename T>
struct UnsetAllocator : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U> &) noexcept
    {
    }
    template <typename U>
    void construct(U *place) noexcept
    {
        ::new (static_cast<void *>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U *place, Args &&...args)
    {
        ::new (static_cast<void *>(place)) U(std::forward<Args>(args)...);
    }
};

// A template picture decoded from its embedded PNG or JPEG bytes.
//
// A PNG decodes to four channels per pixel in the order blue, green, red,
// alpha (alpha 255 where the file has no transparency); a JPEG to three, red,
// green, blue (a greyscale JPEG gives three equal channels). Rows run top to
// bottom with no padding: a row is width × channels bytes.
struct DecodedPicture
{
    int width = 0;
    int height = 0;
    int channels = 0; // 4 (PNG, BGRA) or 3 (JPEG, RGB)
    // A PNG whose header rules out transparency (no alpha channel, no tRNS
    // chunk): every alpha is 255. A JPEG has no alpha.
    bool opaque = false;
    std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>> pixels;
};

// The pictures are decoded here with libpng and libjpeg themselves, not
// through the toolkit's QImageReader:
// - libpng and libjpeg are the program's decoders, used the way the pictures
//   are made for (libpng's simplified reading interface, libjpeg's default
//   settings). The toolkit would read PNG with whatever copy of libpng it was
//   built with, and JPEG only through a plugin, which the Windows package
//   does not carry.
// - The blend of translucent PNG pixels onto the box's colour has an exact
//   rule (PicBox::screenBitmap: single precision, truncated, so that black
//   at alpha 128 over white gives 126), applied to the pixels as decoded
//   here. Drawing the toolkit's image over the colour would blend in its own
//   integer arithmetic instead, which gives 127 there.
// - Hostile input is bounded (pixels and JPEG scans, in TemplateImage.cpp)
//   far below what the toolkit's readers allow, and a picture that does not
//   decode gives no picture without a word, where the toolkit's readers print
//   warnings.
namespace TemplateImage {

enum class Format { None, Png, Jpeg };

// The format from the first eight bytes; fewer than eight, or any other
// signature (BMP and GIF included), is no picture.
Format detectFormat(Bytes bytes);

// No picture for anything that does not decode; never reports an error.
std::optional<DecodedPicture> decode(Bytes bytes);

} // namespace TemplateImage

} // namespace xilan
