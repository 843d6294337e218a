// CWnd's window text into a CString.
#include <string>

#include "platform/fw/cstring.h"
#include "platform/fw/wnd.h"

void CWnd::GetWindowText(CString& rString) const {
    int nLen = ::GetWindowTextLength(m_hWnd);
    std::string text(static_cast<size_t>(nLen) + 1, '\0');
    int nCopied = ::GetWindowText(m_hWnd, text.data(), nLen + 1);
    // The copied count leaves out the terminating null, so the resize drops it: five characters
    // use a buffer of six and leave five.
    text.resize(static_cast<size_t>(nCopied > 0 ? nCopied : 0));
    rString = CString(std::move(text));
}
