// Metafiles as SVG (metafile_svg.h) drawn by librsvg onto cairo.
#include "platform/win/gdi/metafile.h"

#include <algorithm>
#include <string>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "platform/win/gdi/blit.h"
#include "platform/win/gdi/metafile_svg.h"

namespace pl::gdi {

namespace {

// The size the WMF's SVG is written at: its units are only scaled again when drawn.
constexpr int kWmfSvgSide = 2000;

} // namespace

// Owns one reference to the librsvg handle and drops it on destruction, so Load can return early
// after parsing without leaking it.
struct Metafile::Svg {
    RsvgHandle* handle = nullptr;
    double width = 0, height = 0; // the document's own size, which fills the picture's box
    ~Svg() {
        if (handle) g_object_unref(handle);
    }
};

Metafile::Metafile(std::unique_ptr<Svg> svg) : svg_(std::move(svg)) {}
Metafile::~Metafile() = default;

// Bytes reach librsvg only after the record checks and the conversion to SVG text. A failure at
// any step gives null, so a loaded picture has a handle and a positive size, which Draw divides
// by.
std::shared_ptr<const Metafile> Metafile::Load(MetafileType type, std::string_view bytes,
                                               const MetafileHints& hints) {
    std::string text;
    if (type == MetafileType::Wmf) {
        std::optional<CheckedWmf> wmf = CheckWmf(bytes, hints);
        if (!wmf) return nullptr;
        text = WmfToSvg(*wmf, kWmfSvgSide);
    } else {
        std::optional<std::string> emf = CheckEmf(bytes);
        if (!emf) return nullptr;
        text = EmfToSvg(*emf);
    }
    if (text.empty()) return nullptr;
    auto svg = std::make_unique<Svg>();
    svg->handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()),
                                            text.size(), nullptr);
    if (!svg->handle) return nullptr;
    // Must come before the size is asked for: it decides how physical lengths become pixels, 1
    // inch giving 96.
    rsvg_handle_set_dpi(svg->handle, 96);
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg->handle, &w, &h) || !(w > 0) || !(h > 0))
        return nullptr;
    svg->width = w;
    svg->height = h;
    return std::shared_ptr<const Metafile>(new Metafile(std::move(svg)));
}

void Metafile::Draw(cairo_t* cr, double x, double y, double width, double height) const {
    if (!(width > 0) || !(height > 0)) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    // The clip is set while the rectangle is still in the caller's units; the translation and
    // scaling below change the units for the rendering only.
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    // Each axis scales on its own, so proportions can change: a 2000 x 1000 document in a 400 x
    // 300 box gets the factors 0.2 and 0.3.
    cairo_scale(cr, width / svg_->width, height / svg_->height);
    const RsvgRectangle viewport{0, 0, svg_->width, svg_->height};
    rsvg_handle_render_document(svg_->handle, cr, &viewport, nullptr);
    cairo_restore(cr);
}

HBITMAP Metafile::Render(int width, int height) const {
    // Both sides can pass while the area does not: 4096 x 4096 is 16,777,216 pixels, above the
    // limit of 8,388,608, which 4096 x 2048 just meets.
    if (width <= 0 || height <= 0 || width > kMaxMetafileBitmapSide ||
        height > kMaxMetafileBitmapSide || long(width) * height > kMaxMetafileBitmapPixels)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Draw(cr, 0, 0, width, height);
    cairo_destroy(cr);
    // Completes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    HBITMAP handle = nullptr;
    if (Bitmap* b = NewBitmapObject(width, height, false, &handle)) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            // Cairo's rows advance by the stride in bytes, the bitmap's by its width. Red and blue
            // trade places: cairo's 0x00FF8000 becomes the COLORREF 0x000080FF.
            const auto* in = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
            COLORREF* out = &b->surface.pixels[size_t(y) * width];
            for (int x = 0; x < width; ++x)
                out[x] = RGB((in[x] >> 16) & 0xFF, (in[x] >> 8) & 0xFF, in[x] & 0xFF);
        }
    }
    cairo_surface_destroy(surface);
    return handle;
}

} // namespace pl::gdi
