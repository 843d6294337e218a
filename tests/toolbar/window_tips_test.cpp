// Tooltips of any window that turned them on with EnableToolTips: its child controls are its
// tools, their texts come from the window's TTN_NEEDTEXT answer or else from the string table.
#include <cstring>
#include <string>

#include "platform/fw/afxres.h"
#include "platform/fw/tooltip_filter.h"
#include "platform/fw/wnd_class.h"
#include "toolbar_fixture.h"

namespace {

// Handles TTN_NEEDTEXTA for the whole id range, so a test picks the source of the tip's text
// through m_pszAnswer alone and needs no other host class.
class CTipHost : public CWnd {
public:
    const char* m_pszAnswer = nullptr; // what TTN_NEEDTEXT answers; null: nothing

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT*) {
        // FALSE reports the notification as not handled, and the text then comes from the string
        // table.
        if (!m_pszAnswer) return FALSE;
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        std::strncpy(pInfo->szText, m_pszAnswer, sizeof pInfo->szText - 1);
        return TRUE;
    }
};

BEGIN_MESSAGE_MAP(CTipHost, CWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CTipHost::OnNeedText)
END_MESSAGE_MAP()

class WindowTipsTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_CHILD | WS_VISIBLE,
                                  CRect(10, 10, 300, 100), frame, 100));
        // A control named by a command that has a tip in the string table.
        button =
            CreateWindowExA(0, "BUTTON", "New", WS_CHILD | WS_VISIBLE, 20, 20, 80, 24, host.m_hWnd,
                            reinterpret_cast<HMENU>(ID_FILE_NEW), nullptr, nullptr);
        ASSERT_NE(button, nullptr);
    }
    // The middle of the button in screen coordinates, as GetWindowRect gives them.
    POINT overButton() {
        RECT r;
        GetWindowRect(button, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Gives the text of the tip on show, or "" when there is no tip window, it is hidden or it has
    // no current tool. A test can therefore compare with "" for every way of having no tip.
    std::string shownTip() {
        HWND tip = AfxGetToolTipWindow();
        if (!tip || !IsWindowVisible(tip)) return "";
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        // This call fills ti with the identity of the current tool, which TTM_GETTEXTA needs to
        // find the text. That is why one structure serves both calls, and lpszText is set between
        // them.
        if (!SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti))) return "";
        char text[80] = {};
        ti.lpszText = text;
        SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
        return text;
    }
    CTipHost host;
    HWND button = nullptr;
};

TEST_F(WindowTipsTest, NoTipsUntilTheWindowTurnsThemOn) {
    moveTo(overButton());
    advance(1000);
    EXPECT_EQ(shownTip(), "");
    host.EnableToolTips(TRUE);
    // The pointer already rests on the button, so a move by one pixel gives the window a fresh
    // mouse message after the switch.
    moveTo(POINT{overButton().x + 1, overButton().y});
    advance(700);
    EXPECT_EQ(shownTip(), "New (Ctrl+N)") << "the control's id names its string";
}

TEST_F(WindowTipsTest, TheWindowsOwnAnswerComesFirst) {
    host.EnableToolTips(TRUE);
    host.m_pszAnswer = "Makes a new one";
    moveTo(overButton());
    advance(700);
    EXPECT_EQ(shownTip(), "Makes a new one");
}

TEST_F(WindowTipsTest, TurningTipsOffTakesTheTipAway) {
    host.EnableToolTips(TRUE);
    moveTo(overButton());
    advance(700);
    ASSERT_EQ(shownTip(), "New (Ctrl+N)");
    host.EnableToolTips(FALSE);
    EXPECT_EQ(shownTip(), "");
    moveTo(POINT{overButton().x + 1, overButton().y});
    // Longer than the 700 that brought the tip up before, so an empty result cannot mean that the
    // wait was too short.
    advance(1000);
    EXPECT_EQ(shownTip(), "");
}

TEST_F(WindowTipsTest, AKeyPutsTheTipAway) {
    host.EnableToolTips(TRUE);
    moveTo(overButton());
    advance(700);
    ASSERT_NE(shownTip(), "");
    key(VK_SHIFT);
    EXPECT_EQ(shownTip(), "");
}

} // namespace
