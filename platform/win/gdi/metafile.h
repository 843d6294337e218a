// Metafile pictures (WMF, EMF), drawn at any size: the bytes are checked record by record,
// turned into vector drawing by a library once, and then drawn onto a bitmap for the screen or
// onto cairo for print. Nothing outside this file knows which library does the work.
#pragma once

#include <memory>
#include <string_view>

#include "platform/win/gdi/metafile_records.h"
#include "platform/win/types.h"

typedef struct _cairo cairo_t;

namespace pl::gdi {

enum class MetafileType { Wmf, Emf };

class Metafile {
public:
    // The picture, or null when its bytes cannot be drawn (damaged, beyond the limits, or not
    // understood by the library).
    static std::shared_ptr<const Metafile> Load(MetafileType type, std::string_view bytes,
                                                const MetafileHints& hints = {});
    ~Metafile();
    Metafile(const Metafile&) = delete;
    Metafile& operator=(const Metafile&) = delete;

    // A new 32-bit bitmap of the picture stretched over width x height pixels on white; NULL
    // for an empty or too large size.
    HBITMAP Render(int width, int height) const;
    // Draws the picture stretched over the rectangle (x, y, width, height) of `cr`'s user space.
    void Draw(cairo_t* cr, double x, double y, double width, double height) const;

    struct Svg;

private:
    explicit Metafile(std::unique_ptr<Svg> svg);
    std::unique_ptr<Svg> svg_;
};

// The largest bitmap a metafile is rendered into, in pixels; a larger picture is rendered
// smaller and stretched.
constexpr int kMaxMetafileBitmapSide = 4096;
constexpr long kMaxMetafileBitmapPixels = 8L << 20;

} // namespace pl::gdi
