#include "platform/print/printer_info.h"

#include <cmath>

#include "platform/win/gdi.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface_dc.h"

namespace pl::print {

PrinterInfoDC::PrinterInfoDC(const PageSetup& setup) {
    int dpi = setup.dpi > 0 ? setup.dpi : 300;
    // The size is set without pixels behind it; the empty visible region keeps every drawing
    // call off them.
    page_.width = static_cast<int>(std::lround(setup.widthPt() * dpi / 72.0));
    page_.height = static_cast<int>(std::lround(setup.heightPt() * dpi / 72.0));
    page_.dpi = dpi;
    dc_ = gdi::CreateSurfaceDC(&page_, POINT{0, 0}, Region());
}

PrinterInfoDC::~PrinterInfoDC() {
    if (dc_) DeleteDC(dc_);
}

} // namespace pl::print
