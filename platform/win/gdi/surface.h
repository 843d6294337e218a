// A 32-bit pixel surface: the screen, a bitmap, a printer band. Pixels hold exact COLORREF values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace pl {

namespace gdi {
class FontInstance;
class Metafile;
} // namespace gdi

// Text painted on a surface that hands its text to a sink instead of rasterising it (a printer
// page, whose text goes into the document as text). Positions are surface pixels.
struct TextRun {
    gdi::FontInstance* font = nullptr;
    std::u32string text;
    std::vector<int> x; // the pen position of each code point
    int baseline = 0;
    COLORREF color = 0;
    RECT clip{0, 0, 0, 0}; // where the run may show
};

class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void text(const TextRun& run) = 0;
};

// A vector picture painted on a surface that hands pictures to a sink (a printer page, which
// draws them into the document as vector drawing): the picture's whole box and the part of it
// that shows, surface pixels.
struct PictureRun {
    std::shared_ptr<const gdi::Metafile> picture;
    RECT box{0, 0, 0, 0};
    RECT clip{0, 0, 0, 0};
};

class PictureSink {
public:
    virtual ~PictureSink() = default;
    virtual void picture(const PictureRun& run) = 0;
};

struct Surface {
    int width = 0;
    int height = 0;
    // Row-major, top row first; each pixel a COLORREF (0x00BBGGRR).
    std::vector<COLORREF> pixels;
    // A monochrome bitmap holds only black (0x000000) and white (0xFFFFFF).
    bool monochrome = false;
    // When set, drawing records the rectangles it touched, for the back-end to present.
    bool trackDirty = false;
    std::vector<RECT> dirty;
    // A device with a resolution of its own (a printer page); 0 for the screen's 96 dots an inch.
    int dpi = 0;
    // When set, text goes to the sink; everything else is still painted into the pixels.
    TextSink* textSink = nullptr;
    // When set, vector pictures go to the sink instead of being rendered into the pixels.
    PictureSink* pictureSink = nullptr;

    Surface() = default;
    Surface(int w, int h, COLORREF fill = 0) { resize(w, h, fill); }

    void resize(int w, int h, COLORREF fill = 0) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    }
    COLORREF* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const COLORREF* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void markDirty(const RECT& r) {
        if (trackDirty && r.right > r.left && r.bottom > r.top) dirty.push_back(r);
    }
};

} // namespace pl
