// A device context with a printer's resolution and page size that draws nothing: what print
// preview lays its pages out against, so that they break where the printed ones do.
#pragma once

#include "platform/print/pdf_printer.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/types.h"

namespace pl::print {

class PrinterInfoDC {
public:
    explicit PrinterInfoDC(const PageSetup& setup);
    ~PrinterInfoDC();
    PrinterInfoDC(const PrinterInfoDC&) = delete;
    PrinterInfoDC& operator=(const PrinterInfoDC&) = delete;

    // LOGPIXELSX/Y are the setup's dpi, PHYSICALWIDTH/HEIGHT the page in those pixels, as for
    // the PDF printer; whatever is drawn on it is clipped away whole. NULL when no handle was free.
    HDC dc() const { return dc_; }
    int pageWidth() const { return page_.width; }
    int pageHeight() const { return page_.height; }
    int dpi() const { return page_.dpi; }

private:
    Surface page_; // its size and resolution only: no pixels
    HDC dc_ = nullptr;
};

} // namespace pl::print
