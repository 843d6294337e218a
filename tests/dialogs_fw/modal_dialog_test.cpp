// CDialog run modally on the application's templates: the About box's initialisation data before
// its controls attach, opening it twice, the results of OK, Cancel, Enter and Esc, the owner (of
// what a modal dialog raises too), a failed exchange and a missing template.
#include "dialogs_fixture.h"

#include "platform/fw/ctl_button.h"
#include "platform/fw/ctl_combobox.h"
#include "platform/fw/data_exchange.h"
#include "platform/fw/dialog.h"
#include "platform/fw/msgbox.h"
#include "platform/fw/winapp.h"

namespace {

using Items = std::vector<std::string>;

// Asks the live control and not a stored copy, so the combo must have its window handle when this
// is called.
Items ItemsOf(const CComboBox& combo) {
    Items items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString s;
        combo.GetLBText(i, s);
        items.emplace_back(static_cast<LPCSTR>(s));
    }
    return items;
}

// What the list holds at the moment the object is attached.
class CProbeCombo : public CComboBox {
public:
    Items m_itemsAtAttach;
    // Adds up over openings, while m_itemsAtAttach is replaced at each one. Two openings therefore
    // leave a count of 2 and the items of the second.
    int m_nAttached = 0;
    // Runs while the object is being attached to the existing control, before the dialog's own
    // code can touch the combo. Items found here must have come from the template's initialisation
    // data.
    void PreSubclassWindow() override {
        ++m_nAttached;
        m_itemsAtAttach = ItemsOf(*this);
    }
};

// Records what it sees at three moments: when the combo is attached, after the base OnInitDialog,
// and on OK. The tests read the fields after DoModal, when the windows no longer exist. The fields
// are not reset between openings, so the counters add up.
class CAboutProbe : public CDialog {
public:
    explicit CAboutProbe(CWnd* pParent = nullptr) : CDialog(IDD_ABOUTBOX, pParent) {}
    CButton m_btnOK;
    CProbeCombo m_cboItems;
    bool m_bAttachedAtInit = false;
    HWND m_hWndOwnerAtInit = nullptr;
    // Starts at -1 so that an OK that never came differs from an empty combo.
    int m_nItemsAtOK = -1;
    // Starts as TRUE, so FALSE can only come from OnOK finding a disabled owner. Without an owner
    // it stays TRUE.
    BOOL m_bOwnerEnabledAtOK = TRUE;
    int m_nOK = 0, m_nCancel = 0;

protected:
    // The exchange runs again on OK, when both objects are already attached. DDX_Control must then
    // leave them alone, which is why one opening is expected to attach the combo once.
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDOK, m_btnOK);
        DDX_Control(pDX, IDC_ABOUT_COMBO, m_cboItems);
    }
    BOOL OnInitDialog() override {
        // The base class does the first exchange, which attaches the controls, so the checks below
        // have to come after it.
        BOOL bResult = CDialog::OnInitDialog();
        m_bAttachedAtInit =
            CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDOK)) == &m_btnOK &&
            CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_ABOUT_COMBO)) == &m_cboItems;
        m_hWndOwnerAtInit = ::GetWindow(m_hWnd, GW_OWNER);
        return bResult;
    }
    void OnOK() override {
        ++m_nOK;
        // Read before the base OnOK, which ends the dialog: afterwards the controls are destroyed
        // and the owner is enabled again.
        m_nItemsAtOK = m_cboItems.GetCount();
        if (HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER))
            m_bOwnerEnabledAtOK = ::IsWindowEnabled(hWndOwner);
        CDialog::OnOK();
    }
    void OnCancel() override {
        ++m_nCancel;
        CDialog::OnCancel();
    }
};

class ModalDialogTest : public DialogsFwTest {};

TEST_F(ModalDialogTest, AboutBoxListsTheThreeItemsWhenItsComboIsAttached) {
    script("click dialog:1\n");
    CAboutProbe dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_cboItems.m_itemsAtAttach, (Items{"Item 1", "Item 2", "Item 3"}));
    EXPECT_EQ(dlg.m_cboItems.m_nAttached, 1);
    EXPECT_TRUE(dlg.m_bAttachedAtInit);
    EXPECT_EQ(dlg.m_nOK, 1);
    EXPECT_EQ(dlg.m_nModalResult, IDOK);
    // The dialog and its controls went with the loop; the objects are free for another opening.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_btnOK.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_cboItems.m_hWnd, nullptr);
}

TEST_F(ModalDialogTest, OpeningItTwiceShowsThreeItemsNotSix) {
    // One script serves both openings. The first click ends the first loop, and the second click
    // is left for the second.
    script("click dialog:1\nclick dialog:1\n");
    CAboutProbe dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_cboItems.m_nAttached, 2);
    // The items must be loaded into a new control each time. Had the second opening added to the
    // first, the list would hold six.
    EXPECT_EQ(dlg.m_cboItems.m_itemsAtAttach, (Items{"Item 1", "Item 2", "Item 3"}));
    EXPECT_EQ(dlg.m_nItemsAtOK, 3);
    EXPECT_EQ(dlg.m_nOK, 2);
}

TEST_F(ModalDialogTest, ButtonsEnterAndEscapeEndTheDialogOnce) {
    struct Case {
        int nTemplate;
        const char* script;
        INT_PTR result;
    };
    // In the window list, IDCANCEL is the button captioned "OK" and Activate (IDOK) is the default.
    const Case cases[] = {
        {IDD_ABOUTBOX, "click dialog:1\n", IDOK}, {IDD_ABOUTBOX, "key enter\n", IDOK},
        {IDD_ABOUTBOX, "key escape\n", IDCANCEL}, {IDD_WINDOWS, "click dialog:2\n", IDCANCEL},
        {IDD_WINDOWS, "key escape\n", IDCANCEL},  {IDD_WINDOWS, "key enter\n", IDOK},
        {IDD_WINDOWS, "click dialog:1\n", IDOK},
    };
    // Counts which handler ran, because the result alone would not show one that ran twice or a
    // Cancel that passed through OnOK as well.
    class CCounting : public CDialog {
    public:
        explicit CCounting(UINT nID) : CDialog(nID) {}
        int m_nOK = 0, m_nCancel = 0;
        void OnOK() override {
            ++m_nOK;
            CDialog::OnOK();
        }
        void OnCancel() override {
            ++m_nCancel;
            CDialog::OnCancel();
        }
    };
    for (const Case& c : cases) {
        script(c.script);
        // A new object for each case starts the counters at zero. For "key escape" the expected
        // outcome is IDCANCEL with m_nOK 0 and m_nCancel 1.
        CCounting dlg(static_cast<UINT>(c.nTemplate));
        EXPECT_EQ(dlg.DoModal(), c.result) << c.nTemplate << " " << c.script;
        EXPECT_EQ(dlg.m_nOK, c.result == IDOK ? 1 : 0) << c.nTemplate << " " << c.script;
        EXPECT_EQ(dlg.m_nCancel, c.result == IDCANCEL ? 1 : 0) << c.nTemplate << " " << c.script;
    }
}

TEST_F(ModalDialogTest, TheMainWindowOwnsADialogWithoutParentAndIsDisabledMeanwhile) {
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateOwner());
    // Must be set before DoModal, since a dialog without a parent looks to the application's main
    // window for its owner.
    AfxGetApp()->m_pMainWnd = &owner;
    script("click dialog:1\n");
    CAboutProbe dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_hWndOwnerAtInit, owner.m_hWnd);
    // Covers both halves of the rule: the owner is disabled while the dialog runs and enabled
    // again once it has ended.
    EXPECT_FALSE(dlg.m_bOwnerEnabledAtOK);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalDialogTest, AParentGivenOwnsTheDialogThroughItsTopLevelWindow) {
    COwnerWnd mainWnd, other;
    ASSERT_TRUE(mainWnd.CreateOwner());
    ASSERT_TRUE(other.CreateOwner());
    // Another window is the main window here, so the test fails if the dialog falls back to it and
    // ignores the parent it was given.
    AfxGetApp()->m_pMainWnd = &mainWnd;
    // A child window cannot own another window in Windows, so the owner has to be the top-level
    // window above it, which is other.
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50,
                               other.m_hWnd, nullptr));
    script("click dialog:1\n");
    CAboutProbe dlg(&child);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_hWndOwnerAtInit, other.m_hWnd);
    EXPECT_FALSE(dlg.m_bOwnerEnabledAtOK);
    EXPECT_TRUE(other.IsWindowEnabled());
    EXPECT_TRUE(mainWnd.IsWindowEnabled());
}

TEST_F(ModalDialogTest, WhatAModalDialogRaisesIsOwnedByItAndGivesItTheActivationBack) {
    // OK asks a question, then opens a dialog for the main window (as the file dialog is asked
    // for), and only then ends.
    class CAsking : public CDialog {
    public:
        CAsking() : CDialog(IDD_ABOUTBOX) {}
        HWND m_hWndSelf = nullptr;
        HWND m_hWndActiveAfterBox = nullptr, m_hWndActiveAfterDialog = nullptr;
        HWND m_hWndNestedOwner = nullptr;
        BOOL m_bMainEnabledAfter = TRUE;
        void OnOK() override {
            // Kept because m_hWnd is null once the dialog has ended, and the test compares handles
            // after that.
            m_hWndSelf = m_hWnd;
            AfxMessageBox("Save the changes?", MB_OK);
            m_hWndActiveAfterBox = ::GetActiveWindow();
            // Names the main window as parent although the asking dialog is in front. The owner
            // recorded must still be the asking dialog, or the nested one could end up behind it.
            CAboutProbe nested(AfxGetMainWnd());
            nested.DoModal();
            m_hWndNestedOwner = nested.m_hWndOwnerAtInit;
            m_hWndActiveAfterDialog = ::GetActiveWindow();
            // Read after the nested dialog has ended but before this one does. Closing the inner
            // dialog must not enable the main window early, while the outer one is still modal.
            m_bMainEnabledAfter = AfxGetMainWnd()->IsWindowEnabled();
            CDialog::OnOK();
        }
    };
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateOwner());
    AfxGetApp()->m_pMainWnd = &owner;
    // The first click presses OK in the asking dialog, the answer closes the question, and the
    // second click ends the nested dialog. The asking dialog then ends itself from the same OnOK,
    // so it needs no further line.
    script("click dialog:1\nanswer ok\nclick dialog:1\n");
    CAsking dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(dlg.m_hWndSelf, nullptr);
    EXPECT_EQ(dlg.m_hWndActiveAfterBox, dlg.m_hWndSelf) << "the question gives activation back";
    EXPECT_EQ(dlg.m_hWndNestedOwner, dlg.m_hWndSelf) << "the asking dialog owns the dialog";
    EXPECT_EQ(dlg.m_hWndActiveAfterDialog, dlg.m_hWndSelf);
    EXPECT_FALSE(dlg.m_bMainEnabledAfter) << "the main window waits for the asking dialog";
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalDialogTest, AFailedExchangeKeepsTheDialogOpenUntilTheValueIsRight) {
    class CNumber : public CDialog {
    public:
        CNumber() : CDialog(IDD_ABOUTBOX) {}
        int m_nValue = 7;
        int m_nOK = 0;

    protected:
        void DoDataExchange(CDataExchange* pDX) override {
            // Exchanges the combo's text with an int. The 7 goes out on opening, and on OK the
            // text is read back and must be a whole number.
            DDX_Text(pDX, IDC_ABOUT_COMBO, m_nValue);
        }
        void OnOK() override {
            ++m_nOK;
            CDialog::OnOK();
        }
    };
    // The first OK meets "abc", so the exchange fails and the dialog stays open. The second finds
    // "42" and ends it, which makes two calls of OnOK for one DoModal.
    script("type dialog:1000 \"abc\"\nclick dialog:1\ntype dialog:1000 \"42\"\nclick dialog:1\n");
    CNumber dlg;
    // The complaint about the bad value goes to standard error, so it is captured around the whole
    // run and searched afterwards.
    testing::internal::CaptureStderr();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dlg.m_nOK, 2);
    EXPECT_EQ(dlg.m_nValue, 42);
    EXPECT_NE(err.find("does not hold a whole number"), std::string::npos) << err;
}

TEST_F(ModalDialogTest, AMissingTemplateGivesMinusOneAndSaysSo) {
    CDialog dlg(999u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(dlg.DoModal(), -1);
    // Tries the modeless route on the same object, which also shows that the failed DoModal left
    // it usable. Neither attempt may leave a window handle behind.
    EXPECT_FALSE(dlg.Create(999u));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no dialog template 999"), std::string::npos) << err;
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

} // namespace
