/*
 * Runs three modal dialogs about a document's embedded and linked objects, each from a template
 * built in code when DoModal is called. The insert dialog only records a choice and a path;
 * CreateItem later makes the object from them and attaches it to the item it is given. The links
 * dialog acts on the items at once and refills its list after each action, so closing it takes
 * nothing back. The properties dialog only reads: static functions turn the item into texts, and
 * OnInitDialog puts them in the controls.
 */
#include "platform/fw/oledlg.h"

#include <cstdio>
#include <filesystem>

#include "platform/fw/afxole.h"
#include "platform/fw/filedialog.h"
#include "platform/fw/msgbox.h"
#include "platform/fw/ole_objects.h"
#include "platform/win/dialog.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

IMPLEMENT_DYNAMIC(COleInsertDialog, CDialog)
IMPLEMENT_DYNAMIC(COleLinksDialog, CDialog)
IMPLEMENT_DYNAMIC(COlePropertiesDialog, CDialog)

namespace {

using W = pl::fw::DialogTemplateWriter;
using K = W::Kind;

// Returns at most 4095 characters; a longer text comes back cut to fit the buffer.
std::string Text(HWND dlg, int id) {
    char buffer[4096] = {};
    ::GetDlgItemTextA(dlg, id, buffer, sizeof buffer);
    return buffer;
}

const char* kFileFilter = "All Files (*.*)|*.*|Pictures (*.png;*.jpg;*.jpeg)|*.png;*.jpg;*.jpeg||";

} // namespace

// ---- Insert Object ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COleInsertDialog, CDialog)
ON_BN_CLICKED(IDC_INSOBJ_NEW, &COleInsertDialog::OnChoiceClicked)
ON_BN_CLICKED(IDC_INSOBJ_FROMFILE, &COleInsertDialog::OnChoiceClicked)
ON_BN_CLICKED(IDC_INSOBJ_LINK, &COleInsertDialog::OnChoiceClicked)
ON_BN_CLICKED(IDC_INSOBJ_BROWSE, &COleInsertDialog::OnBrowse)
END_MESSAGE_MAP()

COleInsertDialog::COleInsertDialog(CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
}

// The choice and path are not reset here, so a second run on the same object opens with what was
// last accepted. The template is a member, so it lives on while the dialog runs.
INT_PTR COleInsertDialog::DoModal() {
    m_template = std::make_unique<W>(W::kModalStyle, 290, 132, "Insert Object");
    W& w = *m_template;
    w.add(K::Button, "Create &New", W::kTabStop | BS_AUTORADIOBUTTON | WS_GROUP, 7, 12, 74, 12,
          IDC_INSOBJ_NEW);
    // Has no WS_GROUP, so it belongs to the group the button above starts: checking one clears the
    // other, and the arrow keys move between them.
    w.add(K::Button, "Create from &File", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 7, 30, 74, 12,
          IDC_INSOBJ_FROMFILE);
    // The & key of a label moves the focus to the next control that can take it, so a label has to
    // be added just before its control. Texts the code never addresses share the id 0xFFFF.
    w.add(K::Static, "Object &type:", W::kLabel, 88, 7, 120, 8, 0xFFFF);
    w.add(K::ListBox, "", W::kTabStop | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_GROUP, 88, 17, 130,
          36, IDC_INSOBJ_TYPES);
    w.add(K::Static, "F&ile:", W::kLabel, 88, 58, 120, 8, 0xFFFF);
    w.add(K::Edit, "", W::kTabStop | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 88, 68, 138, 12,
          IDC_INSOBJ_FILE);
    w.add(K::Button, "&Browse...", W::kTabStop | BS_PUSHBUTTON | WS_GROUP, 230, 67, 53, 14,
          IDC_INSOBJ_BROWSE);
    w.add(K::Button, "&Link", W::kTabStop | BS_AUTOCHECKBOX | WS_GROUP, 88, 84, 60, 12,
          IDC_INSOBJ_LINK);
    w.add(K::Button, "Result", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 7, 98, 276, 28, 0xFFFF);
    w.add(K::Static, "", W::kLabel, 13, 108, 264, 16, IDC_INSOBJ_RESULT);
    w.add(K::Button, "OK", W::kTabStop | BS_DEFPUSHBUTTON | WS_GROUP, 230, 7, 53, 14, IDOK);
    w.add(K::Button, "Cancel", W::kTabStop | BS_PUSHBUTTON | WS_GROUP, 230, 24, 53, 14, IDCANCEL);
    InitModalIndirect(w.get(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL COleInsertDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND types = ::GetDlgItem(m_hWnd, IDC_INSOBJ_TYPES);
    ::SendMessageA(types, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Picture"));
    ::SendMessageA(types, LB_SETCURSEL, 0, 0);
    ::CheckRadioButton(m_hWnd, IDC_INSOBJ_NEW, IDC_INSOBJ_FROMFILE,
                       m_nSelection == createNewItem ? IDC_INSOBJ_NEW : IDC_INSOBJ_FROMFILE);
    ::CheckDlgButton(m_hWnd, IDC_INSOBJ_LINK,
                     m_nSelection == linkToFile ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextA(m_hWnd, IDC_INSOBJ_FILE, m_strPath);
    // Must come after the buttons are set, because it reads their state back from the window.
    EnableControls();
    ::SetFocus(
        ::GetDlgItem(m_hWnd, m_nSelection == createNewItem ? IDC_INSOBJ_NEW : IDC_INSOBJ_FILE));
    // FALSE keeps the focus set above; with TRUE the dialog manager would set its own default.
    return FALSE;
}

// Derives everything from the buttons' present state, so it can be called at any time. The Link
// box is disabled for a new picture but keeps its check mark, which shows again on going back to
// the file choice.
void COleInsertDialog::EnableControls() {
    const bool fromFile = ::IsDlgButtonChecked(m_hWnd, IDC_INSOBJ_FROMFILE) == BST_CHECKED;
    const bool link = ::IsDlgButtonChecked(m_hWnd, IDC_INSOBJ_LINK) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INSOBJ_TYPES), !fromFile);
    for (int id : {IDC_INSOBJ_FILE, IDC_INSOBJ_BROWSE, IDC_INSOBJ_LINK})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), fromFile);
    const char* result =
        !fromFile ? "Inserts a new blank picture into your document; edit it in place."
        : link    ? "Inserts a picture of the file, linked to it: changes to the file show in "
                    "your document."
                  : "Inserts the file's contents: a PNG or JPEG as its picture, another file as "
                    "an icon with its name.";
    ::SetDlgItemTextA(m_hWnd, IDC_INSOBJ_RESULT, result);
}

void COleInsertDialog::OnChoiceClicked() {
    EnableControls();
}

void COleInsertDialog::OnBrowse() {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFileFilter,
                    this);
    if (dlg.DoModal() != IDOK) return;
    ::SetDlgItemTextA(m_hWnd, IDC_INSOBJ_FILE, dlg.GetPathName());
    ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
}

// The members change only here, once the input is accepted, so Cancel leaves the earlier choice
// and path in place. A new picture ignores the path and the Link box, whatever they hold.
void COleInsertDialog::OnOK() {
    const bool fromFile = ::IsDlgButtonChecked(m_hWnd, IDC_INSOBJ_FROMFILE) == BST_CHECKED;
    if (!fromFile) {
        m_nSelection = createNewItem;
        EndDialog(IDOK);
        return;
    }
    std::string path = Text(m_hWnd, IDC_INSOBJ_FILE);
    std::error_code ec;
    // With the error_code argument a failed lookup gives false instead of an exception. A folder
    // is refused as well, since it is not a regular file.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        CString text = path.empty() ? CString("Type the name of a file, or choose one with Browse.")
                                    : CString(("Cannot find the file " + path + ".").c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        // The dialog stays open with the whole path selected, so that typing replaces it.
        HWND edit = ::GetDlgItem(m_hWnd, IDC_INSOBJ_FILE);
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        return;
    }
    m_strPath = path.c_str();
    m_nSelection =
        ::IsDlgButtonChecked(m_hWnd, IDC_INSOBJ_LINK) == BST_CHECKED ? linkToFile : insertFromFile;
    EndDialog(IDOK);
}

// Works from the recorded members and not from the controls, so it can run after the dialog has
// closed. A null item gives FALSE without a message.
BOOL COleInsertDialog::CreateItem(COleClientItem* pItem) {
    if (!pItem) return FALSE;
    pl::rich::EmbeddedObject object;
    if (m_nSelection == createNewItem) {
        object = pl::ole::NewBlankPicture();
    } else {
        std::string reason;
        // OnOK saw the file earlier, but it may have gone or be unreadable by now; then the reason
        // is shown and nothing is attached to the item.
        if (!pl::ole::ObjectFromFile(std::string(m_strPath), m_nSelection == linkToFile, object,
                                     reason)) {
            AfxMessageBox(reason.c_str(), MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    // The item gets the object through a pointer to const, so it cannot be changed in place that
    // way.
    pItem->Attach(std::make_shared<const pl::rich::EmbeddedObject>(std::move(object)));
    return TRUE;
}

// ---- Links
// ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COleLinksDialog, CDialog)
ON_BN_CLICKED(IDC_LINKS_UPDATE, &COleLinksDialog::OnUpdateNow)
ON_BN_CLICKED(IDC_LINKS_CHANGE, &COleLinksDialog::OnChangeSource)
ON_BN_CLICKED(IDC_LINKS_BREAK, &COleLinksDialog::OnBreakLink)
ON_LBN_SELCHANGE(IDC_LINKS_LIST, &COleLinksDialog::OnSelChange)
END_MESSAGE_MAP()

COleLinksDialog::COleLinksDialog(COleDocument* pDoc, CView* pView, CWnd* pParentWnd)
    : m_pDoc(pDoc), m_pView(pView) {
    m_pParentWnd = pParentWnd;
}

INT_PTR COleLinksDialog::DoModal() {
    m_template = std::make_unique<W>(W::kModalStyle, 312, 120, "Links");
    W& w = *m_template;
    w.add(K::Static, "&Links:", W::kLabel, 7, 7, 100, 8, 0xFFFF);
    w.add(K::ListBox, "", W::kTabStop | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | WS_GROUP,
          7, 17, 226, 96, IDC_LINKS_LIST);
    // Carries IDCANCEL, so Esc and this button take the same way out; there is no OK because each
    // action has already been applied.
    w.add(K::Button, "Close", W::kTabStop | BS_DEFPUSHBUTTON | WS_GROUP, 240, 7, 65, 14, IDCANCEL);
    w.add(K::Button, "&Update Now", W::kTabStop | BS_PUSHBUTTON | WS_GROUP, 240, 30, 65, 14,
          IDC_LINKS_UPDATE);
    w.add(K::Button, "&Change Source...", W::kTabStop | BS_PUSHBUTTON | WS_GROUP, 240, 47, 65, 14,
          IDC_LINKS_CHANGE);
    w.add(K::Button, "&Break Link", W::kTabStop | BS_PUSHBUTTON | WS_GROUP, 240, 64, 65, 14,
          IDC_LINKS_BREAK);
    InitModalIndirect(w.get(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL COleLinksDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    Fill(0);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_LINKS_LIST));
    return FALSE;
}

// Rebuilds both m_links and the list box, then selects row `select` or the nearest one there is.
// The pointers in m_links belong to others, so they are collected afresh after each action rather
// than kept across it.
void COleLinksDialog::Fill(int select) {
    m_links.clear();
    if (m_pDoc) {
        m_pDoc->UpdateItems();
        POSITION pos = m_pDoc->GetStartPosition();
        // An item counts only if it is of link type and its object passes IsLink too. A link that
        // SourceText would call one of another program can thus be missing from this list.
        while (COleClientItem* p = m_pDoc->GetNextClientItem(pos))
            if (p->GetType() == OT_LINK && p->GetEmbeddedObject() &&
                pl::ole::IsLink(*p->GetEmbeddedObject()))
                m_links.push_back(p);
    }
    HWND list = ::GetDlgItem(m_hWnd, IDC_LINKS_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // The list box has no sorting style, so row i is m_links[i]; Selected relies on that.
    for (COleClientItem* p : m_links) {
        CString line = p->GetLinkSource() + "  (" + p->GetUserType() + ")";
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(line)));
    }
    // Clamps the row: if the last of three links (row 2) is broken, two remain and min(2, 1)
    // selects row 1. An empty list is skipped, as size() - 1 would wrap round.
    if (!m_links.empty())
        ::SendMessageA(list, LB_SETCURSEL,
                       static_cast<WPARAM>(std::min<size_t>(
                           static_cast<size_t>(std::max(select, 0)), m_links.size() - 1)),
                       0);
    // LB_SETCURSEL sends no selection notice, so the buttons are brought up to date by hand.
    OnSelChange();
}

// LB_GETCURSEL gives -1 when nothing is selected, which ends in nullptr like a row past the end.
COleClientItem* COleLinksDialog::Selected() const {
    LRESULT i = ::SendDlgItemMessageA(m_hWnd, IDC_LINKS_LIST, LB_GETCURSEL, 0, 0);
    return i >= 0 && static_cast<size_t>(i) < m_links.size() ? m_links[static_cast<size_t>(i)]
                                                             : nullptr;
}

void COleLinksDialog::OnSelChange() {
    const bool any = Selected() != nullptr;
    for (int id : {IDC_LINKS_UPDATE, IDC_LINKS_CHANGE, IDC_LINKS_BREAK})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), any);
}

void COleLinksDialog::OnUpdateNow() {
    COleClientItem* p = Selected();
    if (!p) return;
    CString reason;
    if (!p->UpdateLink(&reason))
        AfxMessageBox("The link cannot be updated. " + reason, MB_OK | MB_ICONEXCLAMATION);
    // The row is read before Fill empties the list, which would lose the selection. The refill
    // happens after a failure too, so the list shows the items as they now are.
    int at = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_LINKS_LIST, LB_GETCURSEL, 0, 0));
    Fill(at);
}

void COleLinksDialog::OnChangeSource() {
    COleClientItem* p = Selected();
    if (!p) return;
    CFileDialog dlg(TRUE, nullptr, p->GetLinkSource(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    kFileFilter, this);
    // Cancelling returns before the item or the list is touched.
    if (dlg.DoModal() != IDOK) return;
    CString reason;
    if (!p->ChangeSource(dlg.GetPathName(), &reason))
        AfxMessageBox("The source cannot be changed. " + reason, MB_OK | MB_ICONEXCLAMATION);
    int at = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_LINKS_LIST, LB_GETCURSEL, 0, 0));
    Fill(at);
}

// A broken link no longer passes the filter in Fill, so the link after it moves into its row and
// becomes the selected one.
void COleLinksDialog::OnBreakLink() {
    COleClientItem* p = Selected();
    if (!p) return;
    CString reason;
    if (!p->BreakLink(&reason))
        AfxMessageBox("The link cannot be broken: its source cannot be read. " + reason,
                      MB_OK | MB_ICONEXCLAMATION);
    int at = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_LINKS_LIST, LB_GETCURSEL, 0, 0));
    Fill(at);
}

// ---- Object Properties
// -----------------------------------------------------------------------------

COlePropertiesDialog::COlePropertiesDialog(COleClientItem* pItem, CWnd* pParentWnd)
    : m_pItem(pItem) {
    m_pParentWnd = pParentWnd;
}

// An embedded file gets its name added, such as " (notes.txt)"; if the contents cannot be read,
// the type stands alone. An item of link type gets "Linked " in front.
CString COlePropertiesDialog::TypeText(const COleClientItem& item) {
    CString type = item.GetUserType();
    const auto& o = item.GetEmbeddedObject();
    if (o && pl::ole::KindOf(*o) == pl::ole::Kind::File && !pl::ole::IsLink(*o)) {
        pl::ole::Contents c;
        if (pl::ole::ContentsOf(*o, c)) type += (" (" + c.name + ")").c_str();
    }
    return item.GetType() == OT_LINK ? "Linked " + type : type;
}

// The size on the page comes from the object itself, the pixels from what Shown() returns; they
// are left out when the pixel width is not positive. 2835 twips / 567 reads as 5.00 cm. An item
// without an object gives an empty text.
CString COlePropertiesDialog::SizeText(const COleClientItem& item) {
    const auto& o = item.GetEmbeddedObject();
    if (!o) return CString();
    char buffer[160];
    // Centimetres: 567 twips each, to two places.
    auto cm = [](int32_t twips) { return twips / 567.0; };
    const pl::rich::EmbeddedObject& shown = o->Shown();
    if (shown.pixelWidth > 0)
        std::snprintf(buffer, sizeof buffer, "%.2f x %.2f cm (%d x %d pixels)", cm(o->widthTwips),
                      cm(o->heightTwips), shown.pixelWidth, shown.pixelHeight);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f x %.2f cm", cm(o->widthTwips),
                      cm(o->heightTwips));
    return buffer;
}

// The link test comes first, so a link without a known source gets its own wording and never
// reaches the test for foreign data.
CString COlePropertiesDialog::SourceText(const COleClientItem& item) {
    const auto& o = item.GetEmbeddedObject();
    if (!o) return CString();
    if (item.GetType() == OT_LINK) {
        CString src = item.GetLinkSource();
        return src.IsEmpty() ? CString("A link of another program") : src;
    }
    if (pl::ole::KindOf(*o) == pl::ole::Kind::Foreign) return "Kept as another program wrote it";
    return "Embedded in the document";
}

CString COlePropertiesDialog::DataText(const COleClientItem& item) {
    const auto& o = item.GetEmbeddedObject();
    if (!o) return CString();
    // Both tests must hold; a link that IsLink does not accept has its stored bytes counted like
    // an embedded object.
    if (item.GetType() == OT_LINK && pl::ole::IsLink(*o))
        return "None here: the source file holds it";
    const std::string digits = std::to_string(o->data.size());
    std::string n;
    // A comma goes in wherever the digits left are a multiple of three: for 1234567 that is at i =
    // 1 (six left) and i = 4 (three left), giving 1,234,567. The test i > 0 keeps 123 from
    // starting with a comma.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) n += ',';
        n += digits[i];
    }
    return (n + (o->data.size() == 1 ? " byte" : " bytes")).c_str();
}

INT_PTR COlePropertiesDialog::DoModal() {
    m_template = std::make_unique<W>(W::kModalStyle, 260, 86, "Object Properties");
    W& w = *m_template;
    const char* labels[] = {"Type:", "Size:", "Source:", "Data:"};
    const int ids[] = {IDC_OBJPROP_TYPE, IDC_OBJPROP_SIZE, IDC_OBJPROP_SOURCE, IDC_OBJPROP_DATA};
    // Labels and ids are paired by index, and the rows stand 14 units apart at 9, 23, 37 and 51.
    for (int i = 0; i < 4; ++i) {
        w.add(K::Static, labels[i], W::kLabel, 7, static_cast<short>(9 + 14 * i), 36, 8, 0xFFFF);
        // SS_NOPREFIX shows an & in a file name as it is instead of underlining the next letter.
        w.add(K::Static, "", W::kLabel | SS_NOPREFIX, 46, static_cast<short>(9 + 14 * i), 207, 8,
              static_cast<WORD>(ids[i]));
    }
    w.add(K::Button, "OK", W::kTabStop | BS_DEFPUSHBUTTON | WS_GROUP, 200, 65, 53, 14, IDOK);
    InitModalIndirect(w.get(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL COlePropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without an item the dialog still opens, with its value texts blank.
    if (m_pItem) {
        ::SetDlgItemTextA(m_hWnd, IDC_OBJPROP_TYPE, TypeText(*m_pItem));
        ::SetDlgItemTextA(m_hWnd, IDC_OBJPROP_SIZE, SizeText(*m_pItem));
        ::SetDlgItemTextA(m_hWnd, IDC_OBJPROP_SOURCE, SourceText(*m_pItem));
        ::SetDlgItemTextA(m_hWnd, IDC_OBJPROP_DATA, DataText(*m_pItem));
    }
    return TRUE;
}
