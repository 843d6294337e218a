// The UI script driver's view of print preview: the bar's buttons as targets
// ("preview:next", "preview:close", ...; "preview:sheet" is the middle of the first sheet) and
// `dump preview PATH`, the pages shown, the zoom, the sheets and the buttons' states as JSON.
#include <fstream>
#include <string>

#include "platform/fw/afxres.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/preview_bar.h"
#include "platform/fw/preview_view.h"
#include "platform/fw/winapp.h"
#include "platform/script/script_driver.h"
#include "platform/win/window.h"

namespace {

// Ties a script's name for a button to the command ID under which the bar finds it.
struct ButtonName {
    const char* name;
    UINT id;
};
// Lookup and dump both walk this table, and its order is the order of the buttons in the JSON. The
// error text in PreviewPoint repeats the names by hand, so a new entry belongs there too.
const ButtonName kNames[] = {
    {"print", AFX_ID_PREVIEW_PRINT},   {"next", AFX_ID_PREVIEW_NEXT},
    {"prev", AFX_ID_PREVIEW_PREV},     {"numpage", AFX_ID_PREVIEW_NUMPAGE},
    {"zoomin", AFX_ID_PREVIEW_ZOOMIN}, {"zoomout", AFX_ID_PREVIEW_ZOOMOUT},
    {"close", AFX_ID_PREVIEW_CLOSE},
};

// Fails with an error unless the main window is a frame whose preview view has a window; callers
// just pass the failure on.
CPreviewView* Preview(std::string& error) {
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CPreviewView* pView = pFrame ? pFrame->m_pPreviewView : nullptr;
    if (!pView || !pView->m_hWnd) error = "print preview is not showing";
    return pView && pView->m_hWnd ? pView : nullptr;
}

// Gives the point in screen coordinates.
bool PreviewPoint(const std::string& name, POINT& pt, std::string& error) {
    CPreviewView* pView = Preview(error);
    if (!pView) return false;
    if (name == "sheet") {
        RECT r = pView->GetLayout().SheetRect(0);
        // With no pages SheetRect is all zeros, so the point is the view's top left corner.
        pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(pView->m_hWnd, &pt);
        return true;
    }
    for (const ButtonName& b : kNames) {
        if (name != b.name) continue;
        HWND h = pView->GetToolBar() ? pView->GetToolBar()->GetButton(b.id) : nullptr;
        RECT r{};
        // A known name whose button is missing ends in the same error as an unknown name.
        // GetWindowRect already answers in screen coordinates, so nothing is converted here.
        if (!h || !::GetWindowRect(h, &r)) break;
        pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return true;
    }
    error = "print preview has no button '" + name +
            "' (print, next, prev, numpage, zoomin, zoomout, close, sheet)";
    return false;
}

// Makes a JSON string by putting a backslash before quotes and backslashes: a"b becomes "a\"b".
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool DumpPreview(const std::string& path, std::string& error) {
    CPreviewView* pView = Preview(error);
    if (!pView) return false;
    // Not const, because StatusText writes into the layout's own buffer.
    pl::fw::PreviewLayout& layout = pView->GetLayout();
    std::string json = "{\"pages\": " + std::to_string(layout.PageCount()) +
                       ", \"current\": " + std::to_string(layout.CurrentPage()) +
                       ", \"shown\": " + std::to_string(layout.PagesShown()) +
                       ", \"zoom\": " + std::to_string(layout.Zoom()) +
                       ", \"status\": " + Quoted(layout.StatusText()) + ", \"sheets\": [";
    for (int n = 0; n < layout.PagesShown(); ++n) {
        // PagesShown is 1 even with no pages; the empty rectangle then gives one entry with both
        // corners at the same point.
        RECT r = layout.SheetRect(n);
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ::ClientToScreen(pView->m_hWnd, &a);
        ::ClientToScreen(pView->m_hWnd, &b);
        json += std::string(n ? ", " : "") + "[" + std::to_string(a.x) + ", " +
                std::to_string(a.y) + ", " + std::to_string(b.x) + ", " + std::to_string(b.y) + "]";
    }
    json += "], \"buttons\": {";
    // A flag rather than an index sets the commas, since missing buttons are skipped.
    bool first = true;
    for (const ButtonName& b : kNames) {
        HWND h = pView->GetToolBar() ? pView->GetToolBar()->GetButton(b.id) : nullptr;
        if (!h) continue;
        // Holds a caption of up to 63 characters and stays empty if none is read.
        char text[64] = {};
        ::GetWindowTextA(h, text, sizeof text);
        json += std::string(first ? "" : ", ") + Quoted(b.name) + ": {\"text\": " + Quoted(text) +
                ", \"enabled\": " + (::IsWindowEnabled(h) ? "true" : "false") + "}";
        first = false;
    }
    json += "}}\n";
    std::ofstream out(path, std::ios::binary);
    out << json;
    // A file that did not open leaves the stream failed, so that is reported here as well.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

// The driver reaches the functions above through these registrations, as they are local to this
// source.
void AfxRegisterPreviewScript() {
    pl::script::RegisterTarget("preview", PreviewPoint);
    pl::script::RegisterDumper("preview", DumpPreview);
}
