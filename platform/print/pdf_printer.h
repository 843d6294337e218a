// A printer whose pages go into a PDF file. Each page is drawn through an ordinary device context
// of the drawing layer onto a page-sized surface at the printer's resolution, so the layout is
// the one the drawing layer makes; the text itself goes into the PDF as text in the same faces
// (searchable and copyable), at the positions the layout gave, metafile pictures as vector
// drawing, and the rest of the drawing as an image under them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/print/paper.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/types.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace pl::print {

struct PageSetup {
    Paper paper;
    bool landscape = false;
    int dpi = 300;
    // The page in points, orientation applied.
    double widthPt() const { return landscape ? paper.heightPt : paper.widthPt; }
    double heightPt() const { return landscape ? paper.widthPt : paper.heightPt; }
};

class PdfPrinter : private TextSink, private PictureSink {
public:
    PdfPrinter();
    ~PdfPrinter() override;
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    // Starts the file; false with a reason when it cannot be written.
    bool Open(const std::string& path, const PageSetup& setup, std::string* error);
    // The device context the pages are drawn with, from Open until Close. Its resolution
    // (LOGPIXELSX/Y) is the setup's dpi; the whole page is drawable (no physical offset).
    HDC dc() const { return dc_; }
    // The page in device pixels.
    int pageWidth() const { return page_.width; }
    int pageHeight() const { return page_.height; }

    // A white page to draw on; EndPage puts it into the file.
    bool StartPage();
    bool EndPage();
    // Finishes the file; false with a reason when writing failed.
    bool Close(std::string* error);
    int pages() const { return pages_; }

private:
    void text(const TextRun& run) override;
    void picture(const PictureRun& run) override;
    void EmitRun(const TextRun& run);

    PageSetup setup_;
    Surface page_;
    HDC dc_ = nullptr;
    cairo_surface_t* pdf_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::vector<TextRun> runs_;
    std::vector<PictureRun> pictures_;
    bool inPage_ = false;
    int pages_ = 0;
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

} // namespace pl::print
