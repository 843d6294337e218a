/*
 * Paints the whole toolbar in its own look and turns a press on a drop-down arrow into a command.
 * OnPaint reads the buttons, their states and their rectangles from the control at each paint and
 * keeps no copy. For each visible button that meets the clip area it draws the frame and fill
 * first, then the separator or the arrow, then the image. The button's rectangle is working state
 * on that path: it is narrowed for a pressed main part and must be widened again before the arrow
 * is placed. OnDropDown shares no data with the painting.
 */
#include "controls/toolbar_quor.h"

#include "draw/brush_selector.h"
#include "draw/buffer_dc.h"
#include "draw/color_model.h"
#include "draw/pen_selector.h"
#include "platform/fw/brush.h"
#include "platform/fw/cpoint.h"
#include "platform/fw/dc_windows.h"
#include "platform/fw/framewnd.h"
#include "platform/win/gdi/syscolors.h"

IMPLEMENT_DYNAMIC(CToolBarQuor, CToolBar)

BEGIN_MESSAGE_MAP(CToolBarQuor, CToolBar)
ON_WM_PAINT()
ON_NOTIFY_REFLECT(TBN_DROPDOWN, &CToolBarQuor::OnDropDown)
END_MESSAGE_MAP()

namespace {

// The arrow section of a drop-down button: its rightmost pixels, with the divider column left
// of them.
constexpr int kArrowWidth = 13;
// One more than kArrowWidth, so that the divider falls where the two frames of a pressed button
// overlap: with a right edge of 100 it is column 86, and the arrow section is 87 to 99.
constexpr int kDividerOffset = 14;

COLORREF Shade(int nColor, int nLum, int nSat) {
    return AdjustLumSat(::GetSysColor(nColor), nLum, nSat);
}

// An icon taken out of the image list for one drawing, destroyed after it.
class CIconOf {
public:
    // ImageList_GetIcon creates a new icon that the caller must destroy, or gives null on failure.
    CIconOf(HIMAGELIST hImages, int nImage)
        : m_hIcon(ImageList_GetIcon(hImages, nImage, ILD_NORMAL)) {}
    ~CIconOf() {
        if (m_hIcon) ::DestroyIcon(m_hIcon);
    }
    // A copy would destroy the same icon twice.
    CIconOf(const CIconOf&) = delete;
    CIconOf& operator=(const CIconOf&) = delete;
    HICON m_hIcon;
};

} // namespace

CToolBarQuor::~CToolBarQuor() = default;

void CToolBarQuor::OnPaint() {
    // A pending layout comes first, so that the rectangles read below are the final ones.
    if (m_bDelayedButtonLayout) Layout();

    CPaintDC paintDC(this);
    CRect rcEmpty(0, 0, 0, 0);
    CBufferDC dc(paintDC.GetSafeHdc(), &rcEmpty);
    HDC hDC = dc.GetSafeHdc();

    CRect rcClip;
    dc.GetClipBox(&rcClip);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(DEFAULT_GUI_FONT);

    dc.FillSolidRect(&rcClip, Shade(COLOR_BTNFACE, 20, 0));

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // The button rectangles are in client coordinates, so the cursor must be too.
    ScreenToClient(&ptCursor);
    CRect rcClient;
    GetClientRect(&rcClient);
    auto hImages = reinterpret_cast<HIMAGELIST>(DefWindowProc(TB_GETIMAGELIST, 0, 0));
    int nCount = static_cast<int>(DefWindowProc(TB_BUTTONCOUNT, 0, 0));
    // This is -1 when no button is hot, which matches no index in the loop.
    int nHot = static_cast<int>(SendMessage(TB_GETHOTITEM));

    for (int nIndex = 0; nIndex < nCount; ++nIndex) {
        TBBUTTON tbb{};
        DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&tbb));
        if (tbb.fsState & TBSTATE_HIDDEN) continue;
        CRect rc;
        DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
        CRect rcInter;
        if (!rcInter.IntersectRect(&rc, &rcClip)) continue;

        const BOOL bEnabled = (tbb.fsState & TBSTATE_ENABLED) != 0;
        const BOOL bChecked = (tbb.fsState & TBSTATE_CHECKED) != 0;
        const BOOL bIndeterminate = (tbb.fsState & TBSTATE_INDETERMINATE) != 0;
        const BOOL bDropDown = (tbb.fsStyle & TBSTYLE_DROPDOWN) != 0;
        BOOL bHot = nIndex == nHot && bEnabled;
        BOOL bPressed = FALSE;

        if (bIndeterminate) {
            // The button's panel is open: a shadow outline, drawn the way it meets the panel.
            CPenSelector pen(hDC, ::GetSysColor(COLOR_BTNSHADOW));
            // LineTo leaves out its end point, so each stroke begins on the corner where the last
            // one stopped. The first starts at rc.bottom, one row below the button.
            dc.MoveTo(rc.left, rc.bottom);
            dc.LineTo(rc.left, rc.top);
            dc.LineTo(rc.right - 1, rc.top);
            dc.LineTo(rc.right - 1, rc.bottom - 1);
            dc.LineTo(rc.left, rc.bottom - 1);
            // With bPressed still false, this makes the image step below draw the icon raised with
            // its shadow.
            bHot = TRUE;
        } else if (bHot || bChecked) {
            // A negative key state means the mouse button is down; the cursor must also still be
            // inside the button.
            bPressed = ::GetKeyState(VK_LBUTTON) < 0 && rc.PtInRect(ptCursor);
            if (bDropDown && bPressed) {
                // Only a press on the main part shows it pressed; the arrow has its own look.
                bPressed = ptCursor.x < rc.right - kArrowWidth;
                // Narrowed to the main part for its frame. With a right edge of 100, a press at x
                // = 86 is on the main part and one at 87 is on the arrow.
                if (bPressed) rc.right -= kArrowWidth;
            }
            // A checked button under the mouse gets the same fill as a pressed one; checked alone
            // and hot alone each have their own shade.
            COLORREF crFill = bPressed   ? Shade(COLOR_HIGHLIGHT, 50, -50)
                              : !bHot    ? Shade(COLOR_HIGHLIGHT, 80, -66)
                              : bChecked ? Shade(COLOR_HIGHLIGHT, 50, -50)
                                         : Shade(COLOR_HIGHLIGHT, 70, -57);
            CPenSelector pen(hDC, ::GetSysColor(COLOR_HIGHLIGHT));
            CBrushSelector brush(hDC, crFill);
            dc.Rectangle(rc.left, rc.top, rc.right, rc.bottom);
            if (bDropDown) {
                if (bPressed) {
                    brush.SetColor(Shade(COLOR_HIGHLIGHT, 70, -66));
                    // Starts one column early so that both frames share a border: with rc.right
                    // now 87, the first ends in column 86 and this one covers 86 to 99.
                    dc.Rectangle(rc.right - 1, rc.top, rc.right + kArrowWidth, rc.bottom);
                    rc.right += kArrowWidth;
                } else {
                    dc.MoveTo(rc.right - kDividerOffset, rc.top);
                    dc.LineTo(rc.right - kDividerOffset, rc.bottom);
                }
            }
        }

        if ((tbb.fsStyle & TBSTYLE_SEP) && tbb.idCommand == 0) {
            CPenSelector pen(hDC, Shade(COLOR_BTNFACE, -15, 0));
            // A wrapping separator ends a row of buttons, so its line runs across the client area
            // and not just its own rectangle.
            if (tbb.fsState & TBSTATE_WRAP) {
                dc.MoveTo(rcClient.left + 2, rc.bottom - 4);
                dc.LineTo(rcClient.right - 2, rc.bottom - 4);
            } else {
                // With edges at 10 and 18, m is 14 and the line stands in column 13, two rows
                // short at each end.
                int m = (rc.left + rc.right) / 2;
                dc.MoveTo(m - 1, rc.top + 2);
                dc.LineTo(m - 1, rc.bottom - 2);
            }
            continue;
        }
        // A separator with an id holds the place of a control, which paints itself.
        if (tbb.fsStyle & TBSTYLE_SEP) continue;

        if (bDropDown) {
            COLORREF crArrow = (bHot && !bIndeterminate) ? RGB(0, 0, 0)
                               : bEnabled                ? ::GetSysColor(COLOR_BTNTEXT)
                                                         : ::GetSysColor(COLOR_GRAYTEXT);
            CPenSelector pen(hDC, crArrow);
            int c = (rc.top + rc.bottom) / 2;
            // Three rows of 5, 3 and 1 pixels make the arrow. With rc.right = 100 they cover
            // columns 91 to 95, 92 to 94, and 93.
            dc.MoveTo(rc.right - 9, c - 1);
            dc.LineTo(rc.right - 4, c - 1);
            dc.MoveTo(rc.right - 8, c);
            dc.LineTo(rc.right - 5, c);
            dc.SetPixel(rc.right - 7, c + 1, pen.GetColor());
            rc.right -= kDividerOffset;
        }

        if (tbb.iBitmap >= 0) {
            if (!bEnabled || (bHot && !bPressed)) {
                // The image's shape in one colour: grey under a disabled image, tinted under a
                // raised one.
                COLORREF crShadow = !bHot            ? Shade(COLOR_BTNFACE, -27, 0)
                                    : bIndeterminate ? Shade(COLOR_BTNFACE, -20, 0)
                                                     : Shade(COLOR_HIGHLIGHT, 50, -66);
                // A raised image is drawn at offset 2 and its shadow at 4, so the shadow shows to
                // the right and below. Offset 3 is the resting place, also used for a pressed
                // image.
                int d = bHot ? 4 : 3;
                CIconOf icon(hImages, tbb.iBitmap);
                CBrush brush;
                brush.CreateSolidBrush(crShadow);
                ::DrawStateA(hDC, static_cast<HBRUSH>(brush.m_hObject), nullptr,
                             reinterpret_cast<LPARAM>(icon.m_hIcon), 0, rc.left + d, rc.top + d,
                             m_sizeImage.cx, m_sizeImage.cy, DST_ICON | DSS_MONO);
                brush.DeleteObject();
            }
            if (bEnabled) {
                int e = (bHot && !bPressed) ? 2 : 3;
                ImageList_Draw(hImages, tbb.iBitmap, hDC, rc.left + e, rc.top + e, ILD_TRANSPARENT);
            }
        }
    }
}

void CToolBarQuor::OnDropDown(NMHDR* pNotifyStruct, LRESULT* pResult) {
    auto* pToolBar = reinterpret_cast<NMTOOLBAR*>(pNotifyStruct);
    *pResult = TBDDRET_DEFAULT;
    // 65536 - id: ID_EDIT_UNDO (57643) becomes 7893, ID_DATE (32773) 32763.
    WORD wCommand = static_cast<WORD>(0x10000 - static_cast<UINT>(pToolBar->iItem & 0xFFFF));
    // Stays zero without a dock site, which then counts like a command nobody took.
    LRESULT lHandled = 0;
    if (m_pDockSite) lHandled = m_pDockSite->SendMessage(WM_COMMAND, MAKEWPARAM(wCommand, 0), 0);
    if (lHandled == 0) *pResult = TBDDRET_TREATPRESSED;
}
