#include "platform/fw/preview_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pl::fw {

void PreviewLayout::SetPaper(int width, int height, int printerDpi, int screenDpi) {
    paperW_ = std::max(1, width);
    paperH_ = std::max(1, height);
    printerDpi_ = printerDpi > 0 ? printerDpi : 300;
    screenDpi_ = screenDpi > 0 ? screenDpi : 96;
    Clamp();
}

void PreviewLayout::SetWindow(int width, int height) {
    windowW_ = std::max(0, width);
    windowH_ = std::max(0, height);
    Clamp();
}

void PreviewLayout::SetPageCount(unsigned pages) {
    pages_ = pages;
    Clamp();
}

int PreviewLayout::PagesShown() const {
    if (zoom_ > 0 || pages_ < 2) return 1;
    return asked_;
}

bool PreviewLayout::CanNext() const {
    return pages_ > 0 && current_ + static_cast<unsigned>(PagesShown()) - 1 < pages_;
}

bool PreviewLayout::CanToggle() const {
    return zoom_ == 0 && (asked_ == 2 || pages_ >= 2);
}

bool PreviewLayout::NextPage() {
    return CanNext() && SetCurrentPage(current_ + 1);
}

bool PreviewLayout::PrevPage() {
    return CanPrev() && SetCurrentPage(current_ - 1);
}

bool PreviewLayout::SetCurrentPage(unsigned page) {
    unsigned before = current_;
    current_ = std::max(1u, page);
    Clamp();
    if (current_ != before) scroll_ = POINT{0, 0};
    return current_ != before;
}

bool PreviewLayout::TogglePages() {
    if (!CanToggle()) return false;
    asked_ = asked_ == 1 ? 2 : 1;
    Clamp();
    return true;
}

POINT PreviewLayout::CommandAnchor() const {
    // The buttons keep the top of what is shown in place, so that zooming into whole pages
    // starts at the top of the page, not somewhere down its text. Across, whole pages zoom
    // into the middle of the first sheet; a zoomed sheet keeps the middle of the window.
    RECT sheet = SheetRect(0);
    LONG x = zoom_ == 0 ? (sheet.left + sheet.right) / 2 : windowW_ / 2;
    return POINT{x, std::max<LONG>(0, sheet.top)};
}

bool PreviewLayout::ZoomIn() {
    return CanZoomIn() && ZoomTo(zoom_ + 1, CommandAnchor());
}

bool PreviewLayout::ZoomOut() {
    return CanZoomOut() && ZoomTo(zoom_ - 1, CommandAnchor());
}

bool PreviewLayout::ZoomAt(POINT at) {
    // A click on a sheet magnifies it one step, keeping what is under the mouse there; fully
    // zoomed, a click shows whole pages again.
    if (CanZoomIn()) return ZoomTo(zoom_ + 1, at);
    return CanZoomOut() && ZoomTo(0, at);
}

bool PreviewLayout::ZoomTo(int zoom, POINT at) {
    // The point of the sheet under `at` stays under it, as far as the scroll range allows.
    int n = PagesShown() == 2 && at.x >= SheetRect(1).left ? 1 : 0;
    RECT sheet = SheetRect(n);
    double fx =
        static_cast<double>(at.x - sheet.left) / std::max<LONG>(1, sheet.right - sheet.left);
    double fy = static_cast<double>(at.y - sheet.top) / std::max<LONG>(1, sheet.bottom - sheet.top);
    // Zooming into the second of two sheets makes its page the current one.
    if (zoom > zoom_ && n == 1) ++current_;
    zoom_ = zoom;
    scroll_ = POINT{0, 0};
    Clamp();
    // Zoomed in, the one sheet starts a gap into the content.
    SIZE size = SheetSize();
    SetScroll(POINT{static_cast<LONG>(std::lround(kGap + fx * size.cx - at.x)),
                    static_cast<LONG>(std::lround(kGap + fy * size.cy - at.y))});
    return true;
}

double PreviewLayout::FitScale(int sheets) const {
    // The sheets side by side with their gaps and shadows inside the window.
    double availW = windowW_ - kGap * (sheets + 1) - kShadow * sheets;
    double availH = windowH_ - 2 * kGap - kShadow;
    double fit = std::min(availW / (static_cast<double>(paperW_) * sheets), availH / paperH_);
    // A window too small for anything still shows a speck of each sheet.
    return std::max(fit, 1.0 / std::max(paperW_, paperH_));
}

int PreviewLayout::MaxZoom() const {
    // Zooming in ends at the paper's actual size; a window that already shows more has none.
    double actual = static_cast<double>(screenDpi_) / printerDpi_;
    return actual > FitScale(1) * 1.1 ? kMaxZoom : 0;
}

double PreviewLayout::ScaleAt(int zoom) const {
    if (zoom <= 0) return FitScale(PagesShown());
    double actual = static_cast<double>(screenDpi_) / printerDpi_;
    if (zoom >= kMaxZoom) return actual;
    return (FitScale(1) + actual) / 2;
}

double PreviewLayout::Scale() const {
    return ScaleAt(zoom_);
}

SIZE PreviewLayout::SheetSize() const {
    double s = Scale();
    return SIZE{std::max<LONG>(1, std::lround(paperW_ * s)),
                std::max<LONG>(1, std::lround(paperH_ * s))};
}

SIZE PreviewLayout::ContentSize() const {
    SIZE sheet = SheetSize();
    int n = PagesShown();
    return SIZE{n * sheet.cx + (n + 1) * kGap + n * kShadow, sheet.cy + 2 * kGap + kShadow};
}

RECT PreviewLayout::SheetRect(int n) const {
    if (n < 0 || n >= PagesShown() || pages_ == 0) return RECT{0, 0, 0, 0};
    SIZE sheet = SheetSize(), content = ContentSize();
    // Content smaller than the window is centred in it; larger content scrolls.
    int x0 = content.cx < windowW_ ? (windowW_ - content.cx) / 2 : -scroll_.x;
    int y0 = content.cy < windowH_ ? (windowH_ - content.cy) / 2 : -scroll_.y;
    int left = x0 + kGap + n * (sheet.cx + kGap + kShadow);
    int top = y0 + kGap;
    return RECT{left, top, left + sheet.cx, top + sheet.cy};
}

bool PreviewLayout::SetScroll(POINT p) {
    POINT before = scroll_;
    scroll_ = p;
    Clamp();
    return scroll_.x != before.x || scroll_.y != before.y;
}

void PreviewLayout::Clamp() {
    zoom_ = std::clamp(zoom_, 0, MaxZoom());
    if (pages_ > 0) {
        // Two sheets always show two pages: the current one is at most the last but one.
        unsigned last = pages_ >= 2 && PagesShown() == 2 ? pages_ - 1 : pages_;
        current_ = std::clamp(current_, 1u, last);
    } else {
        current_ = 1;
    }
    SIZE content = ContentSize();
    scroll_.x =
        std::clamp<LONG>(scroll_.x, 0, std::max(0, static_cast<int>(content.cx) - windowW_));
    scroll_.y =
        std::clamp<LONG>(scroll_.y, 0, std::max(0, static_cast<int>(content.cy) - windowH_));
}

const char* PreviewLayout::StatusText() {
    if (pages_ == 0)
        status_[0] = '\0';
    else if (PagesShown() == 2)
        std::snprintf(status_, sizeof status_, "Pages %u-%u", current_, current_ + 1);
    else
        std::snprintf(status_, sizeof status_, "Page %u", current_);
    return status_;
}

} // namespace pl::fw
