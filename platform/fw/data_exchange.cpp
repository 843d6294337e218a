// Dialog data exchange: preparing controls, failing, DDX_Control and the value exchanges.
#include "platform/fw/data_exchange.h"

#include <cstdio>
#include <string>

#include "platform/win/dialog.h"

namespace {

// Carries values between a dialog's controls and the caller's variables, in the direction that
// m_bSaveAndValidate gives. A value function leaves at once if the exchange has failed, then
// fetches its window through PrepareCtrl or PrepareEditCtrl, and then reads or writes it with
// window messages. The prepare step also records the control's id, which Fail needs to put the
// focus back, so it has to come before any check that may fail. The caller's variable is passed by
// reference and is written only when saving.
std::string DialogName(const CWnd* pDlgWnd) {
    CString strCaption;
    if (pDlgWnd && pDlgWnd->m_hWnd) pDlgWnd->GetWindowText(strCaption);
    return std::string("\"") + static_cast<LPCSTR>(strCaption) + "\"";
}

// The length is asked first to size the buffer, with one more byte for the terminator that
// GetWindowText writes. The count really copied then sets the final length: for "abc" the buffer
// has 4 bytes and is cut to 3, so no null byte ends up inside the string.
CString TextOf(HWND hWnd) {
    int nLen = ::GetWindowTextLength(hWnd);
    if (nLen <= 0) return CString();
    std::string buffer(static_cast<size_t>(nLen) + 1, '\0');
    int nGot = ::GetWindowText(hWnd, buffer.data(), nLen + 1);
    buffer.resize(static_cast<size_t>(nGot > 0 ? nGot : 0));
    return CString(std::move(buffer));
}

} // namespace

// The failed flag starts FALSE and nothing here clears it again, so an object serves one pass in
// one direction. The dialog pointer is only borrowed.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = nullptr;
    // Without a dialog window the handle stays null and takes the same path as an unknown id.
    if (m_pDlgWnd && m_pDlgWnd->m_hWnd) m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
    if (!hWndCtrl) {
        std::fprintf(stderr, "DDX: the dialog %s has no control with the id %d\n",
                     DialogName(m_pDlgWnd).c_str(), nIDC);
        m_bFailed = TRUE;
        return nullptr;
    }
    m_idLastControl = nIDC;
    // Cleared for each control, or a plain control after an edit control would be sent EM_SETSEL
    // by Fail. PrepareEditCtrl sets it again after this call.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    if (hWndCtrl) m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail() {
    m_bFailed = TRUE;
    // When loading, the user has typed nothing that needs correcting, so only the flag is set. An
    // id of 0 means that no control has been prepared yet.
    if (!m_bSaveAndValidate || !m_idLastControl || !m_pDlgWnd || !m_pDlgWnd->m_hWnd) return;
    // Back to the control whose value was wrong, ready to be typed over.
    HWND hWndLast = nullptr;
    m_pDlgWnd->GetDlgItem(m_idLastControl, &hWndLast);
    if (!hWndLast) return;
    ::SendMessage(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hWndLast), 1);
    // The range 0 to -1 selects the whole text.
    if (m_bEditLastControl) ::SendMessage(hWndLast, EM_SETSEL, 0, -1);
}

// ---- attaching control objects ------------------------------------------------------------------

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd) return; // attached already: by an earlier exchange or by hand
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // A window that already belongs to another permanent object is refused before subclassing, so
    // two objects never compete for its messages through this function.
    if (CWnd::FromHandlePermanent(hWndCtrl)) {
        std::fprintf(stderr, "DDX_Control: control %d of the dialog already has an object\n", nIDC);
        pDX->Fail();
        return;
    }
    if (!rControl.SubclassWindow(hWndCtrl)) {
        std::fprintf(stderr, "DDX_Control: control %d could not be subclassed\n", nIDC);
        pDX->Fail();
    }
}

// ---- values -------------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->Failed()) return;
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate)
        value = TextOf(hWndCtrl);
    else
        ::SetWindowText(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->Failed()) return;
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!hWndCtrl) return;
    if (!pDX->m_bSaveAndValidate) {
        ::SetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, static_cast<UINT>(value), TRUE);
        return;
    }
    BOOL bTranslated = FALSE;
    // The last argument asks for a signed reading, yet the result is a UINT: "-5" arrives as
    // 4294967291 and the cast to int below turns it back into -5.
    UINT nValue = ::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &bTranslated, TRUE);
    // A result of 0 may be a real zero or a failure, and only this flag tells them apart. On
    // failure the caller's value keeps its old content.
    if (!bTranslated) {
        std::fprintf(stderr, "DDX_Text: control %d does not hold a whole number\n", nIDC);
        pDX->Fail();
        return;
    }
    value = static_cast<int>(nValue);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->Failed()) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // The message value is passed on unchanged in both directions, so a three-state box keeps its
    // 2.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& index) {
    if (pDX->Failed()) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // Gives -1 when no button is checked, and also lets the loop recognise the first checked
    // button.
    if (pDX->m_bSaveAndValidate) index = -1;
    // The group runs from nIDC to the next control with WS_GROUP; only radio buttons count.
    int iButton = 0;
    for (HWND hWnd = hWndCtrl; hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        // The first button carries WS_GROUP itself, so it is exempt; otherwise the loop would end
        // before it looked at any button.
        if (hWnd != hWndCtrl && (::GetWindowLong(hWnd, GWL_STYLE) & WS_GROUP)) break;
        // Skipped windows do not advance iButton. With a label between the first and second of
        // three buttons, the buttons are still 0, 1 and 2.
        if (!(::SendMessage(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (pDX->m_bSaveAndValidate) {
            // If several buttons are checked, the first one wins. When loading, the other branch
            // also unchecks the rest, so an index of -1 clears the group.
            if (::SendMessage(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED && index == -1)
                index = iButton;
        } else {
            ::SendMessage(hWnd, BM_SETCHECK, iButton == index ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++iButton;
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->Failed()) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // The style's low two bits are one number, not two flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
    // CBS_DROPDOWNLIST 3. The whole value must be compared, since a plain bit test would match the
    // other two as well.
    const bool bDropList = (::GetWindowLong(hWndCtrl, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        if (!bDropList) {
            value = TextOf(hWndCtrl);
            return;
        }
        // A drop-down list has no edit field, so its text is taken from the selected item. With no
        // selection, or an empty item, the value ends up empty.
        int nSel = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
        value.Empty();
        if (nSel == CB_ERR) return;
        int nLen = static_cast<int>(::SendMessage(hWndCtrl, CB_GETLBTEXTLEN, nSel, 0));
        if (nLen <= 0) return;
        std::string buffer(static_cast<size_t>(nLen) + 1, '\0');
        ::SendMessage(hWndCtrl, CB_GETLBTEXT, nSel, reinterpret_cast<LPARAM>(buffer.data()));
        buffer.resize(static_cast<size_t>(nLen));
        value = CString(std::move(buffer));
        return;
    }
    LPCSTR lpsz = value;
    // Starting at -1 searches from the first item. If nothing matches, a drop-down list keeps its
    // current selection, as it has no field that could take free text.
    if (::SendMessage(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(lpsz)) == CB_ERR &&
        !bDropList)
        ::SetWindowText(hWndCtrl, lpsz);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    if (pDX->Failed()) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // CB_ERR is -1, so "no selection" needs no special case: it is saved as -1, and loading -1
    // clears the selection.
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    if (pDX->Failed()) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->Failed()) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    if (!pDX->m_bSaveAndValidate) {
        LPCSTR lpsz = value;
        ::SendMessage(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(lpsz));
        return;
    }
    // Emptied before the early returns, so a list without a selection does not leave the old
    // string behind.
    value.Empty();
    int nSel = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    if (nSel == LB_ERR) return;
    int nLen = static_cast<int>(::SendMessage(hWndCtrl, LB_GETTEXTLEN, nSel, 0));
    if (nLen <= 0) return;
    // One byte more than the text, because LB_GETTEXT writes a terminator; the resize afterwards
    // drops it.
    std::string buffer(static_cast<size_t>(nLen) + 1, '\0');
    ::SendMessage(hWndCtrl, LB_GETTEXT, nSel, reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<size_t>(nLen));
    value = CString(std::move(buffer));
}
