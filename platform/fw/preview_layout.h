// Where print preview puts its pages: which pages are shown (one or two, from the current one),
// how large (fitting the window, or zoomed in towards the paper's actual size), and where on the
// screen each sheet lies, with the scroll range of a zoomed sheet. No window code: the preview
// view asks it and draws.
#pragma once

#include "platform/win/types.h"

namespace pl::fw {

class PreviewLayout {
public:
    // The gap around and between sheets, and the shadow's depth, in screen pixels.
    static constexpr int kGap = 16;
    static constexpr int kShadow = 4;
    static constexpr int kMaxZoom = 2; // 0 fits the sheets in the window; 2 is actual size

    // The paper in printer pixels at the printer's resolution; the screen's resolution.
    void SetPaper(int width, int height, int printerDpi, int screenDpi = 96);
    void SetWindow(int width, int height);
    // The document's pages; 0 until known. The current page stays within them.
    void SetPageCount(unsigned pages);

    unsigned PageCount() const { return pages_; }
    unsigned CurrentPage() const { return current_; }
    // 1 or 2: the sheets side by side when not zoomed; zoomed, one sheet shows.
    int PagesAsked() const { return asked_; }
    int PagesShown() const;
    int Zoom() const { return zoom_; }

    // The commands; each returns whether anything changed. Zoom In and Out keep the top of what
    // is shown in place: from whole pages, the top of the page.
    bool NextPage();
    bool PrevPage();
    bool SetCurrentPage(unsigned page);
    bool TogglePages();
    bool ZoomIn();
    bool ZoomOut();
    // A click at a point of the window: one step in there, or back to whole pages.
    bool ZoomAt(POINT at);
    // Whether the command would do anything now.
    bool CanNext() const;
    bool CanPrev() const { return current_ > 1; }
    bool CanToggle() const;
    bool CanZoomIn() const { return zoom_ < MaxZoom(); }
    bool CanZoomOut() const { return zoom_ > 0; }

    // Screen pixels per printer pixel at the zoom in force.
    double Scale() const;
    // The sheet of the n-th page shown (0 or 1) in the view's client coordinates, with the scroll
    // position taken off; empty when that sheet is not shown.
    RECT SheetRect(int n) const;
    // The area all shown sheets take with their gaps and shadows; a zoomed sheet larger than the
    // window scrolls over it.
    SIZE ContentSize() const;
    POINT Scroll() const { return scroll_; }
    // Clamped to the content; returns whether it moved.
    bool SetScroll(POINT p);
    // "Page 3" or "Pages 3-4"; empty while there are no pages.
    const char* StatusText();

    // The size of one sheet on the screen.
    SIZE SheetSize() const;

private:
    int MaxZoom() const;
    POINT CommandAnchor() const;
    bool ZoomTo(int zoom, POINT at);
    double FitScale(int sheets) const;
    double ScaleAt(int zoom) const;
    void Clamp();

    int paperW_ = 0, paperH_ = 0, printerDpi_ = 300, screenDpi_ = 96;
    int windowW_ = 0, windowH_ = 0;
    unsigned pages_ = 0, current_ = 1;
    int asked_ = 1;
    int zoom_ = 0;
    POINT scroll_{0, 0};
    char status_[40] = {};
};

} // namespace pl::fw
