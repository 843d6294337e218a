// Print preview's words: `preview:NAME` names a button of its bar (the control of that command
// in the frame, as control:ID does; "preview:sheet" is the middle of the first sheet), and `dump
// preview PATH` writes its pages, current page, sheets shown, zoom, status text and buttons.
#include <string>

#include "platform/fw/afxres.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/preview_bar.h"
#include "platform/fw/preview_view.h"
#include "platform/fw/winapp.h"
#include "platform/script/control_targets.h"
#include "platform/script/fw/framework_words.h"
#include "platform/script/json_layout.h"
#include "platform/script/script_driver.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

struct ButtonName {
    const char* name;
    UINT id;
};
// Both the targets and the dump's buttons come from this table, so a new row serves both. The list
// of names in PreviewPoint's message is written out by hand and has to be kept in step.
const ButtonName kNames[] = {
    {"print", AFX_ID_PREVIEW_PRINT},   {"next", AFX_ID_PREVIEW_NEXT},
    {"prev", AFX_ID_PREVIEW_PREV},     {"numpage", AFX_ID_PREVIEW_NUMPAGE},
    {"zoomin", AFX_ID_PREVIEW_ZOOMIN}, {"zoomout", AFX_ID_PREVIEW_ZOOMOUT},
    {"close", AFX_ID_PREVIEW_CLOSE},
};

// Returns the view only while it has a window, and sets the message in exactly the cases where it
// returns null, so callers can pass the failure straight on.
CPreviewView* Preview(std::string& error) {
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CPreviewView* pView = pFrame ? pFrame->m_pPreviewView : nullptr;
    if (!pView || !pView->m_hWnd) error = "print preview is not showing";
    return pView && pView->m_hWnd ? pView : nullptr;
}

bool PreviewPoint(const std::string& name, POINT& pt, std::string& error) {
    CPreviewView* pView = Preview(error);
    if (!pView) return false;
    // The sheet is drawn by the view and has no window of its own, so its rectangle comes from the
    // layout in client coordinates and needs converting. The buttons below are windows and give
    // screen coordinates at once.
    if (name == "sheet") {
        RECT r = pView->GetLayout().SheetRect(0);
        pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(pView->m_hWnd, &pt);
        return true;
    }
    for (const ButtonName& b : kNames) {
        // Only the row whose name matches is searched for. A button that is known but hidden falls
        // through to the same message as an unknown name.
        HWND h = name == b.name ? FindVisibleControl(ActiveFrame(), static_cast<int>(b.id)) : nullptr;
        RECT r{};
        if (!h || !::GetWindowRect(h, &r)) continue;
        pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return true;
    }
    error = "print preview has no button '" + name +
            "' (print, next, prev, numpage, zoomin, zoomout, close, sheet)";
    return false;
}

bool DumpPreview(const std::string& path, std::string& error) {
    CPreviewView* pView = Preview(error);
    if (!pView) return false;
    pl::fw::PreviewLayout& layout = pView->GetLayout();
    nlohmann::ordered_json j;
    j["pages"] = layout.PageCount();
    j["current"] = layout.CurrentPage();
    j["shown"] = layout.PagesShown();
    j["zoom"] = layout.Zoom();
    j["status"] = std::string(layout.StatusText());
    j["sheets"] = nlohmann::ordered_json::array();
    // n counts the sheets on show, not the document's pages. With two sheets shown, the dump has
    // entries 0 and 1 even if the current page is 7.
    for (int n = 0; n < layout.PagesShown(); ++n) {
        RECT r = layout.SheetRect(n);
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ::ClientToScreen(pView->m_hWnd, &a);
        ::ClientToScreen(pView->m_hWnd, &b);
        // ClientToScreen converts one point at a time, hence the two corners. Four numbers in
        // braces make a JSON array: left, top, right, bottom on the screen.
        j["sheets"].push_back({a.x, a.y, b.x, b.y});
    }
    // Set up before the loop so that the key is there even when no button is found.
    j["buttons"] = nlohmann::ordered_json::object();
    for (const ButtonName& b : kNames) {
        HWND h = pView->GetToolBar() ? pView->GetToolBar()->GetButton(b.id) : nullptr;
        // A button the bar lacks is left out of the dump, while a disabled one is listed with
        // enabled false.
        if (!h) continue;
        // Room for 63 characters and the terminator; a longer caption is cut.
        char text[64] = {};
        ::GetWindowTextA(h, text, sizeof text);
        j["buttons"][b.name] = {{"text", text}, {"enabled", ::IsWindowEnabled(h) != FALSE}};
    }
    return WriteDump(path, LayoutJson(j) + "\n", error);
}

} // namespace

// The same word serves in two roles: preview:NAME gives a point to click, and "dump preview"
// writes the state.
void RegisterPreviewWords() {
    RegisterTarget("preview", PreviewPoint);
    RegisterDumper("preview", DumpPreview);
}

} // namespace pl::script
