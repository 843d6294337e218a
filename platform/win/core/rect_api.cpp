/*
 * Does plain arithmetic on rectangles whose right and bottom edges lie just outside them. The
 * functions share no state and check their pointers, and the combining ones agree through
 * IsRectEmpty on what counts as empty. Results are built in a local and stored last, so the
 * destination may be one of the sources.
 */
#include "platform/win/rect_api.h"

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
    if (!lprc) return FALSE;
    lprc->left = xLeft;
    lprc->top = yTop;
    lprc->right = xRight;
    lprc->bottom = yBottom;
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) {
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
    if (!lprcDst || !lprcSrc) return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

// Negative amounts shrink the rectangle; nothing stops the edges from crossing, which IsRectEmpty
// then reports as empty.
BOOL InflateRect(LPRECT lprc, int dx, int dy) {
    if (!lprc) return FALSE;
    lprc->left -= dx;
    lprc->top -= dy;
    lprc->right += dx;
    lprc->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy) {
    if (!lprc) return FALSE;
    lprc->left += dx;
    lprc->top += dy;
    lprc->right += dx;
    lprc->bottom += dy;
    return TRUE;
}

// A null pointer counts as empty, and so does a rectangle with zero or negative width or height.
BOOL IsRectEmpty(const RECT* lprc) {
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (!lprcDst) return FALSE;
    if (!lprcSrc1 || !lprcSrc2 || IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    RECT r;
    r.left = lprcSrc1->left > lprcSrc2->left ? lprcSrc1->left : lprcSrc2->left;
    r.top = lprcSrc1->top > lprcSrc2->top ? lprcSrc1->top : lprcSrc2->top;
    r.right = lprcSrc1->right < lprcSrc2->right ? lprcSrc1->right : lprcSrc2->right;
    r.bottom = lprcSrc1->bottom < lprcSrc2->bottom ? lprcSrc1->bottom : lprcSrc2->bottom;
    // Rectangles that merely touch do not intersect: (0,0,10,10) and (10,0,20,10) give left 10 and
    // right 10, which is empty.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (!lprcDst) return FALSE;
    const bool empty1 = IsRectEmpty(lprcSrc1);
    const bool empty2 = IsRectEmpty(lprcSrc2);
    if (empty1 && empty2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // Empty sources are ignored, so their position does not stretch the result. The other source
    // cannot be null here, because null would have counted as empty.
    if (empty1) {
        *lprcDst = *lprcSrc2;
        return TRUE;
    }
    if (empty2) {
        *lprcDst = *lprcSrc1;
        return TRUE;
    }
    RECT r;
    r.left = lprcSrc1->left < lprcSrc2->left ? lprcSrc1->left : lprcSrc2->left;
    r.top = lprcSrc1->top < lprcSrc2->top ? lprcSrc1->top : lprcSrc2->top;
    r.right = lprcSrc1->right > lprcSrc2->right ? lprcSrc1->right : lprcSrc2->right;
    r.bottom = lprcSrc1->bottom > lprcSrc2->bottom ? lprcSrc1->bottom : lprcSrc2->bottom;
    *lprcDst = r;
    return TRUE;
}

// Cuts away the second rectangle only where a rectangle remains; otherwise the first is returned
// unchanged.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (!lprcDst || !lprcSrc1) return FALSE;
    if (IsRectEmpty(lprcSrc1)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    RECT result = *lprcSrc1;
    RECT common;
    if (lprcSrc2 && IntersectRect(&common, lprcSrc1, lprcSrc2)) {
        if (EqualRect(&common, lprcSrc1)) {
            SetRectEmpty(lprcDst);
            return FALSE;
        }
        // The overlap spans the full width, so a strip can come off the top or bottom.
        // (0,0,100,100) minus (0,60,200,200) overlaps in (0,60,100,100) and leaves (0,0,100,60). A
        // band across the middle changes nothing.
        if (common.left == result.left && common.right == result.right) {
            if (common.top == result.top)
                result.top = common.bottom;
            else if (common.bottom == result.bottom)
                result.bottom = common.top;
        } else if (common.top == result.top && common.bottom == result.bottom) {
            if (common.left == result.left)
                result.left = common.right;
            else if (common.right == result.right)
                result.right = common.left;
        }
    }
    *lprcDst = result;
    return TRUE;
}

// The left and top edges are inside, the right and bottom edges outside, so adjacent rectangles
// never both contain a point.
BOOL PtInRect(const RECT* lprc, POINT pt) {
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top &&
           pt.y < lprc->bottom;
}

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2) {
    if (!lprc1 || !lprc2) return FALSE;
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
           lprc1->bottom == lprc2->bottom;
}
