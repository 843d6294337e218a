// A modeless CDialog: created from a template, attached and initialised like a modal one, its
// keys (Tab, Enter, Esc, mnemonics) handled through the framework's pre-translation; a dialog
// running modally leaves its keys to the dialog manager's loop.
#include "dialogs_fixture.h"

#include "platform/fw/ctl_combobox.h"
#include "platform/fw/data_exchange.h"
#include "platform/fw/dialog.h"

namespace {

constexpr int IDC_SAVE = 1000;

class CWindowsModeless : public CDialog {
public:
    CWindowsModeless() = default;
    int m_nOK = 0, m_nCancel = 0, m_nSave = 0;
    void OnOK() override {
        ++m_nOK;
        CDialog::OnOK();
    }
    void OnCancel() override {
        ++m_nCancel;
        CDialog::OnCancel();
    }

protected:
    void OnSave() { ++m_nSave; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWindowsModeless, CDialog)
ON_COMMAND(IDC_SAVE, &CWindowsModeless::OnSave)
END_MESSAGE_MAP()

class ModelessDialogTest : public DialogsFwTest {
protected:
    void open(CWindowsModeless& dlg) {
        ASSERT_TRUE(dlg.Create(IDD_WINDOWS));
        dlg.ShowWindow(SW_SHOW);
        pump();
    }
    int focusId() const { return ::GetDlgCtrlID(::GetFocus()); }
};

TEST_F(ModelessDialogTest, TabMovesOneControlAtATime) {
    CWindowsModeless dlg;
    open(dlg);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    EXPECT_EQ(focusId(), IDC_WINDOW_LIST);
    key(VK_TAB);
    EXPECT_EQ(focusId(), IDOK);
    key(VK_TAB);
    EXPECT_EQ(focusId(), IDCANCEL);
    keyDown(VK_SHIFT, true);
    key(VK_TAB);
    keyDown(VK_SHIFT, false);
    EXPECT_EQ(focusId(), IDOK);
}

TEST_F(ModelessDialogTest, EnterAndEscapeReachOkAndCancel) {
    CWindowsModeless dlg;
    open(dlg);
    key(VK_RETURN); // Activate is the default button
    EXPECT_EQ(dlg.m_nOK, 1);
    EXPECT_EQ(dlg.m_nModalResult, IDOK);
    // Ending a modeless dialog hides it; it stays until it is destroyed.
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());

    dlg.ShowWindow(SW_SHOW);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_WINDOW_LIST));
    key(VK_ESCAPE);
    EXPECT_EQ(dlg.m_nCancel, 1);
    EXPECT_EQ(dlg.m_nOK, 1);
    EXPECT_EQ(dlg.m_nModalResult, IDCANCEL);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(ModelessDialogTest, AMnemonicPressesItsButton) {
    CWindowsModeless dlg;
    open(dlg);
    keyDown(VK_MENU, true);
    key('S'); // "&Save"
    keyDown(VK_MENU, false);
    EXPECT_EQ(dlg.m_nSave, 1);
    EXPECT_EQ(dlg.m_nOK + dlg.m_nCancel, 0);
}

TEST_F(ModelessDialogTest, DefaultButtonAndNavigationMembers) {
    CWindowsModeless dlg;
    open(dlg);
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    dlg.SetDefID(IDCANCEL);
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDCANCEL, DC_HASDEFID)));
    key(VK_RETURN);
    EXPECT_EQ(dlg.m_nCancel, 1);

    dlg.ShowWindow(SW_SHOW); // ending hid it, and hidden controls take no focus
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDCANCEL));
    EXPECT_EQ(focusId(), IDCANCEL);
    dlg.NextDlgCtrl();
    EXPECT_EQ(focusId(), IDC_SAVE);
    dlg.PrevDlgCtrl();
    dlg.PrevDlgCtrl();
    EXPECT_EQ(focusId(), IDOK);

    RECT r{0, 0, 4, 8};
    RECT want = r;
    ::MapDialogRect(dlg.m_hWnd, &want);
    dlg.MapDialogRect(&r);
    EXPECT_EQ(r.right, want.right);
    EXPECT_EQ(r.bottom, want.bottom);
    EXPECT_GT(r.right, 0);
}

TEST_F(ModelessDialogTest, PreTranslationTakesKeysOnlyOutsideTheModalLoop) {
    // Modeless: the framework's loop hands the dialog its keys.
    CWindowsModeless modeless;
    open(modeless);
    HWND hWndList = ::GetDlgItem(modeless.m_hWnd, IDC_WINDOW_LIST);
    MSG tab{hWndList, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(modeless.PreTranslateMessage(&tab));
    EXPECT_EQ(focusId(), IDOK);
    // Mouse messages and other windows' keys are not the dialog's business.
    MSG click{hWndList, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(modeless.PreTranslateMessage(&click));
    COwnerWnd other;
    ASSERT_TRUE(other.CreateOwner());
    MSG elsewhere{other.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(modeless.PreTranslateMessage(&elsewhere));
    modeless.DestroyWindow();

    // Modal: the dialog manager's loop already ran IsDialogMessage; a second pass would move the
    // focus twice.
    class CModal : public CDialog {
    public:
        CModal() : CDialog(IDD_WINDOWS) {}
        BOOL m_bTaken = TRUE;
        HWND m_hWndBefore = nullptr, m_hWndAfter = nullptr;
        void OnCancel() override {
            m_hWndBefore = ::GetFocus();
            MSG msg{m_hWndBefore, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
            m_bTaken = PreTranslateMessage(&msg);
            m_hWndAfter = ::GetFocus();
            CDialog::OnCancel();
        }
    } modal;
    script("key escape\n");
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_FALSE(modal.m_bTaken);
    EXPECT_EQ(modal.m_hWndBefore, modal.m_hWndAfter);
}

TEST_F(ModelessDialogTest, TheAboutBoxModelessGetsItsInitialisationDataToo) {
    class CAboutModeless : public CDialog {
    public:
        CComboBox m_cbo;

    protected:
        void DoDataExchange(CDataExchange* pDX) override {
            DDX_Control(pDX, IDC_ABOUT_COMBO, m_cbo);
        }
    } dlg;
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    ASSERT_TRUE(dlg.m_cbo.m_hWnd);
    EXPECT_EQ(dlg.m_cbo.GetCount(), 3);
    // Destroying the window detaches the objects; creating again starts afresh.
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_cbo.m_hWnd, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    EXPECT_EQ(dlg.m_cbo.GetCount(), 3);
}

} // namespace
