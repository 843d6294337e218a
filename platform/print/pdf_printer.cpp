/*
 * Turns drawing made on a memory device context into a PDF, using cairo for output. Open makes the
 * PDF surface and one page bitmap, with this object as the bitmap's sink for text and pictures.
 * Between StartPage and EndPage, text and picture runs are queued; EndPage writes the bitmap's
 * marked area, then the pictures, then the text, and Close finishes the file. Everything queued is
 * in page pixels, so EndPage and EmitRun scale by 72/dpi to reach PDF points.
 */
#include "platform/print/pdf_printer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "platform/win/gdi.h"
#include "platform/win/gdi/font_engine.h"
#include "platform/win/gdi/metafile.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface_dc.h"

namespace pl::print {

// cairo font faces made from the files the drawing layer's fonts use, one per file, index and
// synthesis.
struct PdfPrinter::Faces {
    // A null value records a face that could not be made, so the same file is not tried again for
    // every run that asks for it.
    std::map<std::tuple<std::string, int, bool, bool>, cairo_font_face_t*> byKey;
    ~Faces() {
        for (auto& [key, face] : byKey)
            cairo_font_face_destroy(face);
    }
    // The returned face stays owned by the map, so callers must not destroy it; null means the
    // font file gave no usable face.
    cairo_font_face_t* get(const gdi::FaceRef& f) {
        auto key = std::make_tuple(f.file, f.faceIndex, f.synthBold, f.synthItalic);
        auto it = byKey.find(key);
        if (it != byKey.end()) return it->second;
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FILE, reinterpret_cast<const FcChar8*>(f.file.c_str()));
        FcPatternAddInteger(pat, FC_INDEX, f.faceIndex);
        cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pat);
        FcPatternDestroy(pat);
        if (face && cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            face = nullptr;
        }
        // The synthesis flags are set on the face, not in the pattern, which is why the key must
        // hold them: plain and emboldened text from one file need separate faces.
        unsigned synth = (f.synthBold ? CAIRO_FT_SYNTHESIZE_BOLD : 0) |
                         (f.synthItalic ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0);
        if (face && synth) cairo_ft_font_face_set_synthesize(face, synth);
        byKey.emplace(key, face);
        return face;
    }
};

PdfPrinter::PdfPrinter() : faces_(std::make_unique<Faces>()) {}

// Ends a page still open and finishes the file, but drops the error text; call Close directly to
// learn whether the file was written.
PdfPrinter::~PdfPrinter() {
    Close(nullptr);
}

bool PdfPrinter::Open(const std::string& path, const PageSetup& setup, std::string* error) {
    // A document still open is finished first, so one object can write several files in turn.
    Close(nullptr);
    setup_ = setup;
    if (setup_.dpi <= 0) setup_.dpi = 300;
    pdf_ = cairo_pdf_surface_create(path.c_str(), setup_.widthPt(), setup_.heightPt());
    if (cairo_surface_status(pdf_) != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error =
                "cannot write " + path + ": " + cairo_status_to_string(cairo_surface_status(pdf_));
        cairo_surface_destroy(pdf_);
        pdf_ = nullptr;
        return false;
    }
    cairo_pdf_surface_set_metadata(pdf_, CAIRO_PDF_METADATA_CREATOR, "Pellorin");
    cr_ = cairo_create(pdf_);
    // The surface is measured in points and the bitmap in pixels: 612 by 792 points at 300 dpi
    // gives 2550 by 3300 pixels.
    int w = static_cast<int>(std::lround(setup_.widthPt() * setup_.dpi / 72.0));
    int h = static_cast<int>(std::lround(setup_.heightPt() * setup_.dpi / 72.0));
    page_.resize(w, h, 0xFFFFFF);
    page_.dpi = setup_.dpi;
    // The page keeps plain pointers to this object, which must therefore stay at the same address
    // while the page is in use.
    page_.textSink = this;
    page_.pictureSink = this;
    dc_ = gdi::CreateSurfaceDC(&page_, POINT{0, 0}, Region(RECT{0, 0, w, h}));
    pages_ = 0;
    return dc_ != nullptr;
}

// Fails when no document is open or the previous page has not been ended.
bool PdfPrinter::StartPage() {
    if (!cr_ || inPage_) return false;
    // The same bitmap serves every page, and EndPage takes white to mean untouched, so the last
    // page's marks must go first.
    std::fill(page_.pixels.begin(), page_.pixels.end(), 0xFFFFFF);
    runs_.clear();
    pictures_.clear();
    inPage_ = true;
    return true;
}

bool PdfPrinter::EndPage() {
    if (!cr_ || !inPage_) return false;
    inPage_ = false;
    double scale = 72.0 / setup_.dpi;
    // What is not text: only the part of the page that is not white goes in, as an image.
    int left = page_.width, top = page_.height, right = -1, bottom = -1;
    // Finds the smallest box around the marked pixels. Marks at (10,20) and (14,22) give left 10,
    // right 14, top 20, bottom 22, so a 5 by 3 image. A blank page leaves right at -1, below left,
    // and adds no image.
    for (int y = 0; y < page_.height; ++y) {
        const COLORREF* row = page_.row(y);
        for (int x = 0; x < page_.width; ++x) {
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left) {
        int w = right - left + 1, h = bottom - top + 1;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_surface_flush(img);
        unsigned char* data = cairo_image_surface_get_data(img);
        int stride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < h; ++y) {
            // The stride counts bytes and may exceed the pixel width, so the row offset is applied
            // to the byte pointer before the cast.
            auto* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            const COLORREF* in = page_.row(top + y) + left;
            for (int x = 0; x < w; ++x) {
                COLORREF c = in[x];
                // COLORREF keeps red in its low byte while cairo's RGB24 has it in bits 16 to 23:
                // pure red 0x0000FF becomes 0xFF0000.
                out[x] = (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) |
                         GetBValue(c);
            }
        }
        // cairo has to be told that the pixels were written directly, or it may use stale
        // contents.
        cairo_surface_mark_dirty(img);
        cairo_save(cr_);
        cairo_scale(cr_, scale, scale);
        cairo_set_source_surface(cr_, img, left, top);
        cairo_paint(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(img);
    }
    // Each picture gets its own save and restore because cairo_clip can only narrow the current
    // clip; without them one picture's clip would cut the next.
    for (const PictureRun& run : pictures_) {
        cairo_save(cr_);
        cairo_scale(cr_, scale, scale);
        cairo_rectangle(cr_, run.clip.left, run.clip.top, run.clip.right - run.clip.left,
                        run.clip.bottom - run.clip.top);
        cairo_clip(cr_);
        run.picture->Draw(cr_, run.box.left, run.box.top, run.box.right - run.box.left,
                          run.box.bottom - run.box.top);
        cairo_restore(cr_);
    }
    pictures_.clear();
    for (const TextRun& run : runs_)
        EmitRun(run);
    runs_.clear();
    cairo_show_page(cr_);
    ++pages_;
    // A cairo context keeps its first error, so false can also stem from an earlier page.
    return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

// Runs that arrive outside a page are dropped.
void PdfPrinter::text(const TextRun& run) {
    if (inPage_) runs_.push_back(run);
}

void PdfPrinter::picture(const PictureRun& run) {
    if (inPage_ && run.picture) pictures_.push_back(run);
}

namespace {

// Returns the byte count, 1 to 4, and adds no terminator. U+20AC takes the three-byte branch and
// gives E2 82 AC.
int EncodeUtf8(char32_t c, char bytes[4]) {
    int n = 0;
    if (c < 0x80) {
        bytes[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    return n;
}

} // namespace

void PdfPrinter::EmitRun(const TextRun& run) {
    gdi::FontInstance& font = *run.font;
    if (font.file.empty() || run.clip.right <= run.clip.left || run.clip.bottom <= run.clip.top)
        return;
    const gdi::FaceRef own{font.file, font.faceIndex, font.synthBold, font.synthItalic};
    double scale = 72.0 / setup_.dpi;
    cairo_save(cr_);
    cairo_scale(cr_, scale, scale);
    cairo_rectangle(cr_, run.clip.left, run.clip.top, run.clip.right - run.clip.left,
                    run.clip.bottom - run.clip.top);
    cairo_clip(cr_);
    // The size is in page pixels, since the scale to points is already in force.
    cairo_set_font_size(cr_, font.emPixels > 0 ? font.emPixels : 12);
    cairo_set_source_rgb(cr_, GetRValue(run.color) / 255.0, GetGValue(run.color) / 255.0,
                         GetBValue(run.color) / 255.0);
    // The run goes out in pieces, one for each stretch of characters from the same face (a
    // character the font lacks comes from the fallback face the layout measured it in). Each
    // glyph is at the pen position the layout gave it; its code point is its cluster, so the
    // text reads back as it was written.
    size_t i = 0;
    // With faces 0, 0, 1, 0 the pieces are characters 0-1, 2 and 3. A piece whose face is null is
    // skipped, and the loop still moves on to the next.
    while (i < run.text.size()) {
        int faceNo = font.glyph(run.text[i]).face;
        size_t end = i + 1;
        while (end < run.text.size() && font.glyph(run.text[end]).face == faceNo)
            ++end;
        const gdi::FaceRef* ref = faceNo > 0 ? font.fallbackFace(faceNo) : &own;
        cairo_font_face_t* face = faces_->get(ref ? *ref : own);
        if (face) {
            cairo_set_font_face(cr_, face);
            // Taken only after the face is set, as it depends on the current face, size and scale.
            // The context owns it, so it is not destroyed here.
            cairo_scaled_font_t* sf = cairo_get_scaled_font(cr_);
            std::string utf8;
            std::vector<cairo_glyph_t> glyphs;
            std::vector<cairo_text_cluster_t> clusters;
            for (size_t k = i; k < end; ++k) {
                char32_t c = run.text[k];
                // Control characters draw nothing; positions are looked up by k, so skipping one
                // does not shift the rest.
                if (c < 0x20 || c == 0x7F) continue;
                char bytes[4];
                int n = EncodeUtf8(c, bytes);
                cairo_glyph_t* g = nullptr;
                int count = 0;
                if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, bytes, n, &g, &count, nullptr,
                                                     nullptr, nullptr) != CAIRO_STATUS_SUCCESS ||
                    count < 1) {
                    continue;
                }
                cairo_glyph_t glyph = g[0];
                cairo_glyph_free(g);
                glyph.x = run.x[k];
                glyph.y = run.baseline;
                glyphs.push_back(glyph);
                // One cluster ties n bytes to one glyph. The byte and glyph totals must match utf8
                // and glyphs exactly, or cairo rejects the whole call, so all three grow together.
                clusters.push_back(cairo_text_cluster_t{n, 1});
                utf8.append(bytes, static_cast<size_t>(n));
            }
            if (!glyphs.empty())
                cairo_show_text_glyphs(cr_, utf8.c_str(), static_cast<int>(utf8.size()),
                                       glyphs.data(), static_cast<int>(glyphs.size()),
                                       clusters.data(), static_cast<int>(clusters.size()),
                                       static_cast<cairo_text_cluster_flags_t>(0));
        }
        i = end;
    }
    cairo_restore(cr_);
}

// Can be called repeatedly; with nothing open it returns true. An open page is ended first, while
// the context it draws on still exists.
bool PdfPrinter::Close(std::string* error) {
    if (inPage_) EndPage();
    if (dc_) {
        DeleteDC(dc_);
        dc_ = nullptr;
    }
    bool ok = true;
    if (cr_) {
        cairo_destroy(cr_);
        cr_ = nullptr;
    }
    if (pdf_) {
        // Finishing writes out the rest of the PDF, so the status is read only afterwards, when
        // write failures have shown up.
        cairo_surface_finish(pdf_);
        cairo_status_t status = cairo_surface_status(pdf_);
        if (status != CAIRO_STATUS_SUCCESS) {
            ok = false;
            if (error) *error = cairo_status_to_string(status);
        }
        cairo_surface_destroy(pdf_);
        pdf_ = nullptr;
    }
    return ok;
}

} // namespace pl::print
