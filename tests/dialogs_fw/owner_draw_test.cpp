// Owner-drawn controls in dialogs: the dialog's WM_DRAWITEM, WM_MEASUREITEM and WM_DELETEITEM
// reach the control objects' virtuals through reflection: the window list's owner-drawn list
// box, and a push button made owner-drawn when its object attaches.
#include "dialogs_fixture.h"

#include <algorithm>

#include "platform/fw/ctl_button.h"
#include "platform/fw/ctl_listbox.h"
#include "platform/fw/data_exchange.h"
#include "platform/fw/dialog.h"

namespace {

struct Drawn {
    UINT ctlType, ctlId;
    int item;
    std::string text;
    bool ownWindow;
};

class CProbeList : public CListBox {
public:
    std::vector<Drawn> m_drawn;
    std::vector<UINT> m_deleted;
    int m_nMeasured = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        CString s;
        if (static_cast<int>(lpDIS->itemID) >= 0) GetText(static_cast<int>(lpDIS->itemID), s);
        m_drawn.push_back({lpDIS->CtlType, lpDIS->CtlID, static_cast<int>(lpDIS->itemID),
                           static_cast<LPCSTR>(s), lpDIS->hwndItem == m_hWnd});
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override {
        ++m_nMeasured;
        lpMIS->itemHeight = 21;
    }
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override { m_deleted.push_back(lpDIS->itemID); }
};

class CWindowsDlg : public CDialog {
public:
    CProbeList m_lstWindows;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_WINDOW_LIST, m_lstWindows);
    }
};

class OwnerDrawTest : public DialogsFwTest {};

TEST_F(OwnerDrawTest, TheWindowListsItemsAreDrawnByItsObject) {
    CWindowsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_WINDOWS));
    CProbeList& list = dlg.m_lstWindows;
    ASSERT_TRUE(list.m_hWnd);
    EXPECT_EQ(list.AddString("beta"), 0);
    EXPECT_EQ(list.AddString("alpha"), 0); // the list is sorted
    dlg.ShowWindow(SW_SHOW);
    pump();
    std::vector<std::string> texts;
    for (const Drawn& d : list.m_drawn) {
        EXPECT_EQ(d.ctlType, static_cast<UINT>(ODT_LISTBOX));
        EXPECT_EQ(d.ctlId, static_cast<UINT>(IDC_WINDOW_LIST));
        EXPECT_TRUE(d.ownWindow);
        if (d.item >= 0) texts.push_back(d.text);
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "alpha"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "beta"), texts.end());

    // Drawing one item again reaches the object once more.
    list.m_drawn.clear();
    RECT r;
    ASSERT_NE(list.GetItemRect(1, &r), LB_ERR);
    list.InvalidateRect(&r, TRUE);
    pump();
    ASSERT_FALSE(list.m_drawn.empty());
    EXPECT_EQ(list.m_drawn.back().text, "beta");
}

TEST_F(OwnerDrawTest, MeasureAndDeleteReachTheListToo) {
    CWindowsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_WINDOWS));
    CProbeList& list = dlg.m_lstWindows;
    // The list asks its dialog, which names the list only by its id.
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, IDC_WINDOW_LIST, 0, 100, 12, 0};
    dlg.SendMessage(WM_MEASUREITEM, IDC_WINDOW_LIST, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(list.m_nMeasured, 1);
    EXPECT_EQ(mis.itemHeight, 21u);
    // A menu's item is not the list's business.
    MEASUREITEMSTRUCT menu{ODT_MENU, 0, 5, 0, 0, 0};
    dlg.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&menu));
    EXPECT_EQ(list.m_nMeasured, 1);
    list.AddString("a");
    list.AddString("b");
    list.ResetContent();
    EXPECT_EQ(list.m_deleted.size(), 2u);
}

// Made owner-drawn as it attaches, as a flat-look button does.
class COwnerDrawnButton : public CButton {
public:
    std::vector<DRAWITEMSTRUCT> m_calls;
    void PreSubclassWindow() override { ModifyStyle(0, BS_OWNERDRAW); }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { m_calls.push_back(*lpDIS); }
};

class CAboutOwnerDrawn : public CDialog {
public:
    COwnerDrawnButton m_btnOK;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDOK, m_btnOK); }
};

TEST_F(OwnerDrawTest, AButtonMadeOwnerDrawnInPreSubclassWindowDrawsItself) {
    CAboutOwnerDrawn dlg;
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    EXPECT_EQ(dlg.m_btnOK.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
    dlg.ShowWindow(SW_SHOW);
    pump();
    ASSERT_FALSE(dlg.m_btnOK.m_calls.empty());
    const DRAWITEMSTRUCT& d = dlg.m_btnOK.m_calls.back();
    EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(d.CtlID, static_cast<UINT>(IDOK));
    EXPECT_EQ(d.hwndItem, dlg.m_btnOK.m_hWnd);
    EXPECT_TRUE(d.hDC);
    EXPECT_GT(d.rcItem.right, d.rcItem.left);

    // Focus is part of the state the button is drawn with.
    dlg.m_btnOK.m_calls.clear();
    dlg.GotoDlgCtrl(&dlg.m_btnOK);
    dlg.m_btnOK.Invalidate();
    pump();
    ASSERT_FALSE(dlg.m_btnOK.m_calls.empty());
    EXPECT_TRUE(dlg.m_btnOK.m_calls.back().itemState & ODS_FOCUS);

    // An owner-drawn button still clicks.
    ::SendMessage(dlg.m_btnOK.m_hWnd, BM_CLICK, 0, 0);
    EXPECT_EQ(dlg.m_nModalResult, IDOK);
}

} // namespace
