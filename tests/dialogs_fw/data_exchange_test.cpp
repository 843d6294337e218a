// DDX_Control (attaching by subclassing, a control already attached, a missing id) and the value
// exchanges in both directions.
#include "dialogs_fixture.h"

#include "platform/fw/ctl_button.h"
#include "platform/fw/ctl_combobox.h"
#include "platform/fw/ctl_listbox.h"
#include "platform/fw/data_exchange.h"
#include "platform/fw/dialog.h"

namespace {

// Runs a dialog's DoDataExchange against real control windows and checks both sides afterwards.
// The first two tests use a dialog with a deliberately missing id and judge attachment by m_hWnd,
// the attach count and the captured stderr. The value tests create an About box, add plain
// controls to it, and only then switch its exchange on. UpdateData(FALSE) then copies members to
// controls and UpdateData(TRUE) copies them back, with window messages used to set up or read the
// control side.
class CCountingButton : public CButton {
public:
    int m_nAttached = 0;
    void PreSubclassWindow() override { ++m_nAttached; }
};

class CMissingIdDialog : public CDialog {
public:
    // Has no matching control in the template, so its m_hWnd has to stay null.
    CWnd m_missing;
    CCountingButton m_btnOK;
    CComboBox m_cbo;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // The missing id comes first on purpose: the two attachments after it show that a failed
        // DDX_Control does not stop the rest of the exchange.
        DDX_Control(pDX, 4711, m_missing);
        DDX_Control(pDX, IDOK, m_btnOK);
        DDX_Control(pDX, IDC_ABOUT_COMBO, m_cbo);
    }
};

class DataExchangeTest : public DialogsFwTest {};

TEST_F(DataExchangeTest, AMissingIdIsReportedAndTheOtherControlsStillAttach) {
    CMissingIdDialog dlg;
    // The report is written while Create runs its exchange, so capturing has to start before it.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no control with the id 4711"), std::string::npos) << err;
    EXPECT_NE(err.find("About Pellorin"), std::string::npos) << err;
    EXPECT_EQ(dlg.m_missing.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_btnOK.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDOK));
    EXPECT_EQ(dlg.m_cbo.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_ABOUT_COMBO));

    // Another exchange fails the same way and leaves the attached objects alone.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dlg.UpdateData(FALSE));
    testing::internal::GetCapturedStderr();
    // The one count comes from Create. In the second exchange DDX_Control met the same object on
    // the same control and did not subclass it again.
    EXPECT_EQ(dlg.m_btnOK.m_nAttached, 1);
}

TEST_F(DataExchangeTest, AttachedControlsGetTheirMessagesThroughTheFramework) {
    CMissingIdDialog dlg;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    testing::internal::GetCapturedStderr();
    // Attaching replaces the button's window procedure with the framework's. The previous one is
    // kept in m_pfnSuper, since the button's built-in behaviour lives there.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(dlg.m_btnOK.m_hWnd, GWLP_WNDPROC)),
              AfxGetAfxWndProc());
    EXPECT_NE(dlg.m_btnOK.m_pfnSuper, nullptr);
    // A control that already has another object is not taken over.
    CButton intruder;
    // An exchange object built by hand lets DDX_Control run outside UpdateData, so that Failed()
    // can be asked directly.
    CDataExchange dx(&dlg, FALSE);
    testing::internal::CaptureStderr();
    DDX_Control(&dx, IDOK, intruder);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(intruder.m_hWnd, nullptr);
    EXPECT_TRUE(dx.Failed());
    EXPECT_NE(err.find("already has an object"), std::string::npos) << err;
}

// Extra controls added to a modeless About box, and members exchanged with them.
constexpr int IDC_NAME = 2001, IDC_COUNT = 2002, IDC_CHECK = 2003, IDC_RADIO1 = 2004,
              IDC_RADIO2 = 2005, IDC_RADIO3 = 2006, IDC_AFTER = 2007, IDC_LIST = 2008;

class CValuesDialog : public CDialog {
public:
    bool m_bExchange = false;
    CString m_strName;
    // For the radio group, -1 means that no button is checked; 0 is the group's first button.
    int m_nCount = 0, m_nCheck = 0, m_nRadio = -1, m_nList = -1;
    CString m_strCombo, m_strList;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // Create runs an exchange of its own before the fixture has added the controls 2001 to
        // 2008. Without this gate that exchange would report them as missing.
        if (!m_bExchange) return;
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
        // Only the first id of the group is passed. The value is the offset within the group: 0
        // for IDC_RADIO1, 1 for IDC_RADIO2, 2 for IDC_RADIO3.
        DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
        DDX_CBString(pDX, IDC_ABOUT_COMBO, m_strCombo);
        DDX_LBIndex(pDX, IDC_LIST, m_nList);
    }
};

class ValuesTest : public DialogsFwTest {
protected:
    void SetUp() override {
        DialogsFwTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
        add("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, IDC_NAME);
        add("EDIT", WS_TABSTOP, IDC_COUNT);
        add("BUTTON", BS_AUTOCHECKBOX, IDC_CHECK);
        // WS_GROUP opens the radio group here. The next button with WS_GROUP, IDC_AFTER, ends it,
        // so the group holds three buttons.
        add("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, IDC_RADIO1);
        add("BUTTON", BS_AUTORADIOBUTTON, IDC_RADIO2);
        add("BUTTON", BS_AUTORADIOBUTTON, IDC_RADIO3);
        add("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, IDC_AFTER); // another group
        // There is no LBS_SORT, so the strings keep the order in which they are added: "one" is
        // index 0 and "three" index 2.
        HWND list = add("LISTBOX", LBS_HASSTRINGS, IDC_LIST);
        for (const char* s : {"one", "two", "three"})
            ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        dlg.m_bExchange = true;
    }
    // For a child window the menu argument of CreateWindowEx carries the control id, hence the
    // casts. The controls all lie on top of each other at 0,0, which does not matter because they
    // are driven by messages and not by mouse position.
    HWND add(const char* cls, DWORD style, int id) {
        return ::CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 20, dlg.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                                nullptr);
    }
    std::string text(int id) const {
        char buf[64] = {};
        ::GetDlgItemText(dlg.m_hWnd, id, buf, sizeof buf);
        return buf;
    }
    LRESULT send(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::SendDlgItemMessage(dlg.m_hWnd, id, msg, wp, lp);
    }
    CValuesDialog dlg;
};

TEST_F(ValuesTest, MembersFillTheControls) {
    dlg.m_strName = "Zemb";
    dlg.m_nCount = -12;
    dlg.m_nCheck = 1;
    dlg.m_nRadio = 1;
    // The second of the combo's three items, so the selection is expected at index 1.
    dlg.m_strCombo = "Item 2";
    dlg.m_nList = 2;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(text(IDC_NAME), "Zemb");
    EXPECT_EQ(text(IDC_COUNT), "-12");
    EXPECT_EQ(send(IDC_CHECK, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(send(IDC_RADIO1, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(send(IDC_RADIO2, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(send(IDC_RADIO3, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(send(IDC_ABOUT_COMBO, CB_GETCURSEL), 1);
    EXPECT_EQ(send(IDC_LIST, LB_GETCURSEL), 2);

    // A combo string that is no item goes into the edit field.
    dlg.m_strCombo = "Zeta";
    // The previous exchange checked IDC_RADIO2; -1 has to clear it again.
    dlg.m_nRadio = -1;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(text(IDC_ABOUT_COMBO), "Zeta");
    for (int id : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
        EXPECT_EQ(send(id, BM_GETCHECK), BST_UNCHECKED) << id;
}

TEST_F(ValuesTest, ControlsFillTheMembers) {
    ::SetDlgItemText(dlg.m_hWnd, IDC_NAME, "typed");
    ::SetDlgItemText(dlg.m_hWnd, IDC_COUNT, " 305 ");
    send(IDC_CHECK, BM_SETCHECK, BST_CHECKED);
    // BM_SETCHECK sets the state without a click. IDC_RADIO3 is two places after the first button,
    // so m_nRadio becomes 2.
    send(IDC_RADIO3, BM_SETCHECK, BST_CHECKED);
    send(IDC_AFTER, BM_SETCHECK, BST_CHECKED); // another group: not counted
    send(IDC_ABOUT_COMBO, CB_SETCURSEL, 2);
    send(IDC_LIST, LB_SETCURSEL, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.m_strName, "typed");
    // The blanks around " 305 " are skipped by the number parser.
    EXPECT_EQ(dlg.m_nCount, 305);
    EXPECT_EQ(dlg.m_nCheck, 1);
    EXPECT_EQ(dlg.m_nRadio, 2);
    EXPECT_STREQ(dlg.m_strCombo, "Item 3");
    EXPECT_EQ(dlg.m_nList, 0);
}

TEST_F(ValuesTest, TextThatIsNoNumberFailsAndReturnsTheFocusToIt) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The edges of int are covered: -2147483648 still fits, while 2147483648 is one too many.
    // Empty text is a failure, not zero, and so are characters left over after the digits.
    const Case cases[] = {{"17", true, 17},  {"-2147483648", true, INT32_MIN}, {"", false, 0},
                          {"12x", false, 0}, {"2147483648", false, 0},         {"+8", true, 8}};
    for (const Case& c : cases) {
        // 99 is the value of no case, so finding it afterwards proves that a failed exchange did
        // not write to the member.
        dlg.m_nCount = 99;
        dlg.m_strName = "unchanged";
        ::SetDlgItemText(dlg.m_hWnd, IDC_COUNT, c.text);
        ::SetDlgItemText(dlg.m_hWnd, IDC_NAME, "read");
        testing::internal::CaptureStderr();
        EXPECT_EQ(dlg.UpdateData(TRUE), c.ok ? TRUE : FALSE) << c.text;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(dlg.m_nCount, c.ok ? c.value : 99) << c.text;
        // Exchanges before the failing one happened; the focus went to the bad field.
        EXPECT_STREQ(dlg.m_strName, "read") << c.text;
        if (!c.ok) {
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_COUNT) << c.text;
        }
    }
}

} // namespace
