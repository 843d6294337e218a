/*
 * Shows a character format in the dialog's fields and builds a new one from them. OnInitDialog
 * fills the lists, then sets the fields whose bits are in m_cf.dwMask and leaves the rest blank.
 * From then on the controls hold the state: UpdateSample and OnOK both go through ReadFields,
 * which sets a mask bit just for a field that has a value. m_cf keeps the caller's format until
 * OnOK has read the fields without error.
 */
#include "dialogs/font_format_dialog.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <tuple>

#include "app/resource.h"
#include "controls/installed_faces.h"
#include "dialogs/font_size.h"
#include "draw/standard_colors.h"
#include "platform/win/dialog.h"

BEGIN_MESSAGE_MAP(CFontFormatDlg, CDialog)
ON_CBN_EDITCHANGE(IDC_FONT_FACE, &CFontFormatDlg::OnFieldChange)
ON_CBN_SELCHANGE(IDC_FONT_FACE, &CFontFormatDlg::OnFieldChange)
ON_CBN_SELCHANGE(IDC_FONT_STYLE, &CFontFormatDlg::OnFieldChange)
ON_CBN_EDITCHANGE(IDC_FONT_SIZE, &CFontFormatDlg::OnFieldChange)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, &CFontFormatDlg::OnFieldChange)
ON_CBN_SELCHANGE(IDC_FONT_COLOR, &CFontFormatDlg::OnFieldChange)
ON_BN_CLICKED(IDC_FONT_STRIKEOUT, &CFontFormatDlg::OnFieldChange)
ON_BN_CLICKED(IDC_FONT_UNDERLINE, &CFontFormatDlg::OnFieldChange)
END_MESSAGE_MAP()

namespace {

// The styles in the list's order: regular, italic, bold, bold italic.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int kAutomaticColor = 0; // the colour list's first entry; the standard colours follow

// The index counts bold as 2 and italic as 1, so bold italic is 2 + 1 = 3, the last entry of
// kStyles. One entry names both properties, so both must be shared by the selection; otherwise -1
// leaves the combo box without a choice.
int StyleIndex(const CHARFORMAT2& cf) {
    if ((cf.dwMask & (CFM_BOLD | CFM_ITALIC)) != (CFM_BOLD | CFM_ITALIC)) return -1;
    return ((cf.dwEffects & CFE_BOLD) ? 2 : 0) + ((cf.dwEffects & CFE_ITALIC) ? 1 : 0);
}

// A property the selection does not share gives the third state, which ReadFields later skips, so
// an untouched box changes nothing.
UINT CheckOf(const CHARFORMAT2& cf, DWORD dwMask, DWORD dwEffect) {
    if (!(cf.dwMask & dwMask)) return BST_INDETERMINATE;
    return (cf.dwEffects & dwEffect) ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

CFontFormatDlg::CFontFormatDlg(const CHARFORMAT2& cf, CWnd* pParent)
    : CDialog(IDD_FORMAT_FONT, pParent), m_cf(cf) {}

// The lists are filled before the values are shown, because CB_FINDSTRINGEXACT and CB_SETCURSEL
// work on entries already there.
BOOL CFontFormatDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND h = m_hWnd;
    for (const auto& face : InstalledFaces())
        ::SendDlgItemMessageA(h, IDC_FONT_FACE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.first.c_str()));
    for (const char* style : kStyles)
        ::SendDlgItemMessageA(h, IDC_FONT_STYLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    for (int size : kFontSizeList)
        ::SendDlgItemMessageA(h, IDC_FONT_SIZE, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
    ::SendDlgItemMessageA(h, IDC_FONT_COLOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Automatic"));
    for (const StandardColor& c : kStandardColors)
        ::SendDlgItemMessageA(h, IDC_FONT_COLOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));

    if (m_cf.dwMask & CFM_FACE) {
        LRESULT at = ::SendDlgItemMessageA(h, IDC_FONT_FACE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(m_cf.szFaceName));
        // A face that is not installed has no entry to select, but its name still goes into the
        // field below, so OK gives it back unchanged.
        if (at >= 0) ::SendDlgItemMessageA(h, IDC_FONT_FACE, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        ::SetDlgItemTextA(h, IDC_FONT_FACE, m_cf.szFaceName);
    }
    ::SendDlgItemMessageA(h, IDC_FONT_STYLE, CB_SETCURSEL, static_cast<WPARAM>(StyleIndex(m_cf)), 0);
    if (m_cf.dwMask & CFM_SIZE) ::SetDlgItemTextA(h, IDC_FONT_SIZE, FontSizeText(m_cf.yHeight).c_str());
    ::CheckDlgButton(h, IDC_FONT_STRIKEOUT, CheckOf(m_cf, CFM_STRIKEOUT, CFE_STRIKEOUT));
    ::CheckDlgButton(h, IDC_FONT_UNDERLINE, CheckOf(m_cf, CFM_UNDERLINE, CFE_UNDERLINE));
    // Stays -1, no choice, for a mixed colour and for one outside the standard sixteen; ReadFields
    // then leaves CFM_COLOR out and the text keeps its colour.
    int nColor = -1;
    if (m_cf.dwMask & CFM_COLOR) {
        if (m_cf.dwEffects & CFE_AUTOCOLOR) nColor = kAutomaticColor;
        // The test on nColor ends the search at the first match and skips it altogether for the
        // automatic colour. Entry i of the table is item i + 1 of the list, since "Automatic" is
        // item 0.
        for (int i = 0; nColor < 0 && i < 16; ++i)
            if (kStandardColors[i].cr == m_cf.crTextColor) nColor = i + 1;
    }
    ::SendDlgItemMessageA(h, IDC_FONT_COLOR, CB_SETCURSEL, static_cast<WPARAM>(nColor), 0);
    // CB_SETCURSEL and CheckDlgButton send no change notification, so the first sample is asked
    // for here.
    UpdateSample();
    return TRUE;
}

std::string CFontFormatDlg::FieldText(int nID) const {
    char buffer[256] = {};
    ::GetDlgItemTextA(m_hWnd, nID, buffer, sizeof buffer);
    return buffer;
}

// Builds the format from nothing, so a bit in dwMask means that its field had a value. The size is
// the one field that can fail; cf then holds the face and style read before it, which UpdateSample
// still uses, while the check boxes and the colour have not been read.
bool CFontFormatDlg::ReadFields(CHARFORMAT2& cf, int& nBadField) const {
    cf = CHARFORMAT2{};
    cf.cbSize = sizeof cf;
    HWND h = m_hWnd;
    std::string face = FieldText(IDC_FONT_FACE);
    // szFaceName has room for LF_FACESIZE characters with the terminating null, so a longer name
    // counts as no face. The + 1 below copies the null.
    if (!face.empty() && face.size() < LF_FACESIZE) {
        cf.dwMask |= CFM_FACE;
        std::memcpy(cf.szFaceName, face.c_str(), face.size() + 1);
    }
    // The style as its field reads, chosen from the list or typed.
    int style = -1;
    std::string styleText = FieldText(IDC_FONT_STYLE);
    for (int i = 0; i < 4; ++i)
        if (strcasecmp(styleText.c_str(), kStyles[i]) == 0) style = i;
    if (style >= 0) {
        // Both bits go into the mask whatever the style, so that "Regular" turns bold and italic
        // off. "Bold" is index 2: the mask names both, the effects only CFE_BOLD.
        cf.dwMask |= CFM_BOLD | CFM_ITALIC;
        cf.dwEffects |= (style & 2 ? CFE_BOLD : 0) | (style & 1 ? CFE_ITALIC : 0);
    }
    std::string size = FieldText(IDC_FONT_SIZE);
    // Only a truly empty field leaves the size alone; one holding just blanks goes to
    // ParseFontSize and is refused.
    if (!size.empty()) {
        LONG twips = 0;
        if (!ParseFontSize(size.c_str(), twips)) {
            nBadField = IDC_FONT_SIZE;
            return false;
        }
        cf.dwMask |= CFM_SIZE;
        cf.yHeight = twips;
    }
    for (auto [nID, dwMask, dwEffect] : {std::tuple{IDC_FONT_STRIKEOUT, CFM_STRIKEOUT, CFE_STRIKEOUT},
                                         std::tuple{IDC_FONT_UNDERLINE, CFM_UNDERLINE, CFE_UNDERLINE}}) {
        UINT state = ::IsDlgButtonChecked(h, nID);
        if (state == BST_INDETERMINATE) continue;
        cf.dwMask |= dwMask;
        if (state == BST_CHECKED) cf.dwEffects |= dwEffect;
    }
    int color = static_cast<int>(::SendDlgItemMessageA(h, IDC_FONT_COLOR, CB_GETCURSEL, 0, 0));
    // Without a choice CB_GETCURSEL gives CB_ERR, which is -1. Items 1 to 16 are entries 0 to 15
    // of kStandardColors.
    if (color >= 0) {
        cf.dwMask |= CFM_COLOR;
        if (color == kAutomaticColor)
            cf.dwEffects |= CFE_AUTOCOLOR;
        else if (color <= 16)
            cf.crTextColor = kStandardColors[color - 1].cr;
    }
    return true;
}

void CFontFormatDlg::OnFieldChange() {
    UpdateSample();
}

// Runs at each change of a field, also halfway through typing, so a size that cannot be read is no
// error here: the sample falls back to 16 pixels.
void CFontFormatDlg::UpdateSample() {
    CHARFORMAT2 cf;
    int nBad = 0;
    if (!ReadFields(cf, nBad)) cf.dwMask &= ~CFM_SIZE;
    // The sample at the chosen size, within what its box can show.
    int height = (cf.dwMask & CFM_SIZE) ? static_cast<int>(cf.yHeight / 15) : 16; // twips to pixels
    // At 96 pixels an inch a pixel is 1440 / 96 = 15 twips: 12 points are 240 twips and 16 pixels,
    // while 72 points would be 96 pixels and are held to 48.
    height = std::max(6, std::min(height, 48));
    m_fontSample.DeleteObject();
    // A negative height asks for the height of the characters, not of the whole cell with its
    // internal leading.
    m_fontSample.CreateFont(-height, 0, 0, 0, (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL,
                            (cf.dwEffects & CFE_ITALIC) ? TRUE : FALSE,
                            (cf.dwEffects & CFE_UNDERLINE) ? TRUE : FALSE,
                            (cf.dwEffects & CFE_STRIKEOUT) ? TRUE : FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                            0, 0, 0, (cf.dwMask & CFM_FACE) ? cf.szFaceName : nullptr);
    // WM_SETFONT does not pass ownership to the control, so the font has to live on in
    // m_fontSample while the sample uses it.
    if (CWnd* pSample = GetDlgItem(IDC_FONT_SAMPLE))
        pSample->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontSample.GetSafeHandle()), TRUE);
}

// Reads into a local format, so a refused size leaves m_cf as it was and the dialog open. m_cf is
// set before the base class ends the dialog.
void CFontFormatDlg::OnOK() {
    CHARFORMAT2 cf;
    int nBad = 0;
    if (!ReadFields(cf, nBad)) {
        // A size it cannot set: the user hears it and corrects the field.
        ::MessageBeep(MB_OK);
        if (CWnd* pField = GetDlgItem(nBad)) pField->SetFocus();
        return;
    }
    m_cf = cf;
    CDialog::OnOK();
}
