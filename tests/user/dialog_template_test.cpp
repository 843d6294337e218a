// The dialog manager on the application's two dialog templates, IDD_ABOUTBOX and IDD_WINDOWS.
#include "user_fixture.h"

#include "platform/win/handle_limits.h"
#include "platform/win/res/dialog_template.h"
#include "platform/win/resources.h"

namespace {

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_WINDOWS = 101;
constexpr int IDC_SAVE = 1000;
constexpr int IDC_WINDOW_LIST = 1002;

std::vector<std::pair<UINT, WPARAM>>& DlgLog() {
    static std::vector<std::pair<UINT, WPARAM>> log;
    return log;
}

INT_PTR CALLBACK RecordingProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND || msg == WM_INITDIALOG) DlgLog().push_back({msg, wParam});
    if (msg == WM_INITDIALOG) return TRUE;
    return msg == WM_COMMAND; // commands are taken, nothing ends the dialog
}

class DialogTemplateTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        DlgLog().clear();
    }
    HWND open(int id) {
        HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), parent, RecordingProc, 0);
        ShowWindow(dlg, SW_SHOW);
        dlgPump_ = dlg;
        pump(dlg);
        return dlg;
    }
    std::vector<int> commands() const {
        std::vector<int> out;
        for (auto& [msg, wp] : DlgLog())
            if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) out.push_back(LOWORD(wp));
        return out;
    }
    void alt(int vk) {
        key(VK_MENU, true);
        press(vk);
        key(VK_MENU, false);
    }
};

// Position and size in pixels, each converted on its own as the dialog manager does.
RECT Dlu(HWND dlg, int x, int y, int cx, int cy) {
    RECT pos{x, y, cx, cy};
    MapDialogRect(dlg, &pos);
    return RECT{pos.left, pos.top, pos.left + pos.right, pos.top + pos.bottom};
}

TEST_F(DialogTemplateTest, ControlsOfTheWindowListStandWhereTheirDialogUnitsSay) {
    HWND dlg = open(IDD_WINDOWS);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE)) & ~WS_VISIBLE, 0x80C800C0u);
    LONG units = SendMessageA(dlg, WM_GETFONT, 0, 0) ? 1 : 0;
    EXPECT_EQ(units, 1);
    // The base units come from the template's font, not the system font's.
    RECT probe{0, 0, 4, 8};
    MapDialogRect(dlg, &probe);
    EXPECT_GE(probe.right, 4);
    EXPECT_GE(probe.bottom, 10);
    RECT client;
    GetClientRect(dlg, &client);
    RECT whole = Dlu(dlg, 0, 0, 301, 165);
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);
    struct Item {
        int id, x, y, cx, cy;
    };
    const Item items[] = {{IDC_WINDOW_LIST, 7, 17, 216, 140}, {IDOK, 233, 7, 61, 14},   {IDCANCEL, 233, 24, 61, 14},
                          {IDC_SAVE, 233, 41, 61, 14},        {1001, 233, 58, 61, 14}, {1003, 233, 75, 61, 14},
                          {1004, 233, 92, 61, 14},            {1005, 233, 109, 61, 14}, {1006, 233, 126, 61, 14}};
    for (const Item& it : items) {
        HWND c = GetDlgItem(dlg, it.id);
        ASSERT_TRUE(c) << it.id;
        RECT want = Dlu(dlg, it.x, it.y, it.cx, it.cy);
        RECT got = rectIn(c, dlg);
        EXPECT_EQ(got.left, want.left) << it.id;
        EXPECT_EQ(got.top, want.top) << it.id;
        EXPECT_EQ(got.right, want.right) << it.id;
        EXPECT_EQ(got.bottom, want.bottom) << it.id; // LBS_NOINTEGRALHEIGHT keeps the list's height
    }
    char text[64];
    GetDlgItemTextA(dlg, 1001, text, sizeof text);
    EXPECT_STREQ(text, "&Close Window(s)");
}

TEST_F(DialogTemplateTest, TabOrderIsTemplateOrderAndFocusStartsOnTheFirstTabStop) {
    HWND dlg = open(IDD_WINDOWS);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_WINDOW_LIST));
    const int order[] = {IDOK, IDCANCEL, IDC_SAVE, 1001, 1003, 1004, 1005, 1006, IDC_WINDOW_LIST};
    for (int id : order) {
        press(VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    }
    key(VK_SHIFT, true);
    press(VK_TAB);
    key(VK_SHIFT, false);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1006);
    // Disabled and hidden controls are passed over.
    EnableWindow(GetDlgItem(dlg, IDC_WINDOW_LIST), FALSE);
    ShowWindow(GetDlgItem(dlg, IDOK), SW_HIDE);
    EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, 1006), FALSE), GetDlgItem(dlg, IDCANCEL));
    EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, IDCANCEL), TRUE), GetDlgItem(dlg, 1006));
}

TEST_F(DialogTemplateTest, SetDefIdMovesTheDefaultButtonAndEnterFollowsIt) {
    HWND dlg = open(IDD_WINDOWS);
    auto type = [&](int id) { return GetWindowLongA(GetDlgItem(dlg, id), GWL_STYLE) & BS_TYPEMASK; };
    EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    press(VK_RETURN);
    EXPECT_EQ(commands(), (std::vector<int>{IDOK}));

    SendMessageA(dlg, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(type(IDOK), BS_PUSHBUTTON);
    EXPECT_EQ(type(IDCANCEL), BS_DEFPUSHBUTTON);
    press(VK_RETURN);
    EXPECT_EQ(commands(), (std::vector<int>{IDOK, IDCANCEL}));
    // Enter on a push button with the focus presses that button.
    SetFocus(GetDlgItem(dlg, 1003));
    press(VK_RETURN);
    EXPECT_EQ(commands().back(), 1003);
    // Esc is IDCANCEL, wherever the focus is.
    SetFocus(GetDlgItem(dlg, IDC_WINDOW_LIST));
    press(VK_ESCAPE);
    EXPECT_EQ(commands().back(), IDCANCEL);
}

TEST_F(DialogTemplateTest, MnemonicsPressButtonsAndLabelsMoveTheFocus) {
    HWND dlg = open(IDD_WINDOWS);
    alt('S');
    EXPECT_EQ(commands(), (std::vector<int>{IDC_SAVE}));
    alt('H');
    EXPECT_EQ(commands().back(), 1004);
    // A push button keeps the focus where it was; a label hands it to the control after it.
    SetFocus(GetDlgItem(dlg, 1006));
    alt('W');
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_WINDOW_LIST));
    // Without Alt, a letter is a mnemonic where the focus takes no characters...
    SetFocus(GetDlgItem(dlg, IDOK));
    type("d");
    EXPECT_EQ(commands().back(), 1003);
    // ... but goes to a list box, which does.
    SetFocus(GetDlgItem(dlg, IDC_WINDOW_LIST));
    size_t before = commands().size();
    type("s");
    EXPECT_EQ(commands().size(), before);
    // A letter no control has does nothing.
    alt('Q');
    EXPECT_EQ(commands().size(), before);
}

TEST_F(DialogTemplateTest, AboutBoxHasItsIconAndADropDownCombo) {
    HWND dlg = open(IDD_ABOUTBOX);
    ASSERT_TRUE(dlg);
    char caption[64];
    GetWindowTextA(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "About Pellorin");
    HWND icon = GetWindow(dlg, GW_CHILD);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(SendMessageA(icon, STM_GETICON, 0, 0));
    RECT ir = rectIn(icon, dlg);
    RECT at = Dlu(dlg, 11, 17, 20, 20);
    EXPECT_EQ(ir.left, at.left);
    EXPECT_EQ(ir.top, at.top);
    EXPECT_EQ(ir.right - ir.left, 32); // an icon static takes its icon's size
    HWND combo = GetDlgItem(dlg, 1000);
    ASSERT_TRUE(combo);
    RECT cr = rectIn(combo, dlg);
    RECT want = Dlu(dlg, 178, 29, 50, 12);
    EXPECT_EQ(cr.left, want.left);
    EXPECT_EQ(cr.top, want.top);
    EXPECT_EQ(cr.right, want.right);
    // Closed, the combo is its selection field and edges; the template's height is the dropped one.
    int closed = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
    EXPECT_EQ(cr.bottom - cr.top, closed);
    RECT dropped;
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, std::max<int>(want.bottom - want.top, closed));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
    // The edit field is the combo's first child.
    char cls[16];
    GetClassNameA(GetWindow(combo, GW_CHILD), cls, sizeof cls);
    EXPECT_STREQ(cls, "Edit");
}

INT_PTR CALLBACK EndingProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        EndDialog(hDlg, LOWORD(wParam) == IDC_SAVE ? 42 : LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

TEST_F(DialogTemplateTest, ModalDialogDisablesItsOwnerAndReturnsTheEndDialogValue) {
    struct Case {
        std::vector<int> keys;
        INT_PTR result;
    };
    const Case cases[] = {{{VK_RETURN}, IDOK}, {{VK_ESCAPE}, IDCANCEL}, {{VK_TAB, VK_TAB, VK_TAB, VK_SPACE}, 42}};
    for (const Case& c : cases) {
        bool ownerDisabled = false;
        size_t next = 0;
        backend.setIdleHook([&](int, const char* loop) {
            if (std::string(loop).find("Windows") == std::string::npos) return pl::HeadlessBackend::HookResult::End;
            ownerDisabled = !IsWindowEnabled(parent);
            if (next < c.keys.size()) {
                int vk = c.keys[next++];
                pl::InputEvent e;
                e.kind = pl::InputEvent::Kind::KeyDown;
                e.vk = vk;
                backend.queue(e);
                e.kind = pl::InputEvent::Kind::KeyUp;
                backend.queue(e);
                return pl::HeadlessBackend::HookResult::Continue;
            }
            return pl::HeadlessBackend::HookResult::End;
        });
        INT_PTR r = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_WINDOWS), parent, EndingProc, 0);
        EXPECT_EQ(r, c.result);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(IsWindowEnabled(parent));
        EXPECT_EQ(pl::ActiveModalDialog(), nullptr);
    }
}

// A template may name a class whose procedure never calls DefDlgProc. The window still acts as a
// dialog with the template's font, and destroying it frees that font with the rest of its state.
TEST_F(DialogTemplateTest, DialogOfAForeignClassTakesItsFontAlongWhenDestroyed) {
    pl::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 120;
    t.cy = 60;
    t.windowClass.name = "Button";
    t.hasFont = true;
    t.pointSize = 8;
    t.faceName = "MS Sans Serif";
    const size_t gdiBefore = pl::LiveGdiObjectCount();
    for (int round = 0; round < 2; ++round) {
        HWND dlg = pl::CreateDialogFromTemplate(t, nullptr, parent, RecordingProc, 0);
        ASSERT_NE(dlg, nullptr);
        EXPECT_NE(SendMessageA(dlg, WM_GETFONT, 0, 0), 0);
        ShowWindow(dlg, SW_SHOW);
        pump(dlg);
        DestroyWindow(dlg);
        pump(parent);
        EXPECT_FALSE(IsWindow(dlg));
        EXPECT_EQ(pl::LiveGdiObjectCount(), gdiBefore) << "round " << round;
    }
}

} // namespace
