// Embedded objects and pictures: one U+FFFC character of the text each, with their bytes, the
// size they are shown at and the RTF group they came from (written back unchanged).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pl::rich {

enum class ObjectKind : uint8_t { Picture, Object };

enum class PictureFormat : uint8_t { None, Png, Jpeg, Emf, Wmf, Dib, Bitmap, MacPict, Unknown };

// Twips cut off a picture's edges (\piccropl ... \piccropb); negative values add a margin.
struct PictureCrop {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool None() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};
constexpr int32_t kMaxCropTwips = 1 << 20;

struct EmbeddedObject {
    ObjectKind kind = ObjectKind::Picture;
    PictureFormat format = PictureFormat::None; // of `data` for a picture
    // A picture's image bytes, or an object's native data (\objdata), decoded from hex.
    std::string data;
    int32_t widthTwips = 0; // the size the object is shown at
    int32_t heightTwips = 0;
    int32_t pixelWidth = 0; // from the image header (PNG, JPEG); 0 when unknown
    int32_t pixelHeight = 0;
    // A picture's whole size before cropping, twips (0: as widthTwips and heightTwips), its
    // cropping, and for a WMF the mapping mode (\wmetafileN) and extent (\picw, \pich) the
    // document gives beside the bytes.
    int32_t uncroppedWidthTwips = 0;
    int32_t uncroppedHeightTwips = 0;
    PictureCrop crop;
    int mapMode = 0;
    int32_t picw = 0;
    int32_t pich = 0;
    // A device-dependent bitmap's (\wbitmap) depth and row length (\wbmbitspixel,
    // \wbmwidthbytes); its size in pixels is \picw x \pich.
    int32_t bitsPixel = 0;
    int32_t widthBytes = 0;
    std::string className; // \objclass, e.g. "Paint.Picture"
    bool linked = false;   // \objlink rather than \objemb
    // What an object shows (its \result picture), or null.
    std::shared_ptr<const EmbeddedObject> result;
    // The group as read ("{\pict ...}", "{\object ...}", "{\*\shppict ...}"); written back as is.
    std::string rtf;

    // PNG and JPEG can be drawn; the other formats are shown as a frame of their size.
    bool CanDrawImage() const {
        return format == PictureFormat::Png || format == PictureFormat::Jpeg;
    }
    bool IsMetafile() const { return format == PictureFormat::Wmf || format == PictureFormat::Emf; }
    // The picture to draw for this object: itself, or its result.
    const EmbeddedObject& Shown() const { return result ? *result : *this; }
};

using ObjectPtr = std::shared_ptr<const EmbeddedObject>;

// Reads the pixel size from a PNG or JPEG header; false when the bytes do not hold one.
bool ReadImageSize(PictureFormat format, std::string_view data, int32_t& width, int32_t& height);

// A WMF extent (\picw, \pich) in twips under mapping mode `mapMode` (\wmetafileN).
int64_t MetafileUnitsToTwips(int mapMode, int64_t units);

// Guesses a picture's format from its first bytes (PNG, JPEG, EMF, placeable WMF).
PictureFormat SniffPictureFormat(std::string_view data);

} // namespace pl::rich
