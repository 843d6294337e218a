// The About box: its combo box's three items on every opening, the flat OK button lighting under
// the mouse, and the main window as its owner.
#include "app/resource.h"
#include "dialogs/about_dlg.h"
#include "draw/color_model.h"
#include "mdi_fixture.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/runtime.h"

namespace {

using Items = std::vector<std::string>;

struct AboutState {
    Items items;
    std::string editText;
    COLORREF okFace = 0;
    HWND owner = nullptr;
};

class AboutTest : public MdiTest {
protected:
    INT_PTR run(const std::string& text) {
        onProbe = [this](HWND hDlg) {
            AboutState s;
            HWND hCombo = ::GetDlgItem(hDlg, IDC_ABOUT_COMBO);
            const int n = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char item[64] = {};
                ::SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(item));
                s.items.emplace_back(item);
            }
            char edit[64] = {};
            ::GetWindowTextA(hCombo, edit, sizeof edit);
            s.editText = edit;
            // Inside the default button's one-pixel inset and clear of its caption.
            RECT r{};
            ::GetWindowRect(::GetDlgItem(hDlg, IDOK), &r);
            ::UpdateWindow(hDlg);
            s.okFace = pl::ScreenSurface().row(r.top + 3)[r.left + 3];
            s.owner = ::GetWindow(hDlg, GW_OWNER);
            states.push_back(s);
        };
        script(text);
        CAboutDlg dlg;
        return dlg.DoModal();
    }
    std::vector<AboutState> states;
};

} // namespace

TEST_F(AboutTest, EveryOpeningListsTheSameThreeItemsWithAnEmptyField) {
    // The first opening picks an item and types over it before OK.
    ASSERT_EQ(run("probe\ntype dialog:1000 \"typed\"\nclick dialog:1\n"), IDOK);
    ASSERT_EQ(run("probe\nkey enter\n"), IDOK);
    ASSERT_EQ(states.size(), 2u);
    for (const AboutState& s : states) {
        EXPECT_EQ(s.items, (Items{"Item 1", "Item 2", "Item 3"}));
        EXPECT_EQ(s.editText, "");
        EXPECT_EQ(s.owner, frame->m_hWnd) << "no parent: the main window owns it";
    }
}

TEST_F(AboutTest, TheFlatOkButtonLightsUnderTheMouseAndGoesBackWhenItLeaves) {
    ASSERT_EQ(run("move 2 2\nprobe\nmove dialog:1\nprobe\nmove dialog:1000\nprobe\nkey escape\n"),
              IDCANCEL);
    ASSERT_EQ(states.size(), 3u);
    const COLORREF idle = AdjustLumSat(::GetSysColor(COLOR_BTNFACE), -10, 0);
    const COLORREF hot = AdjustLumSat(::GetSysColor(COLOR_HIGHLIGHT), 80, -66);
    ASSERT_NE(idle, hot);
    EXPECT_EQ(states[0].okFace, idle);
    EXPECT_EQ(states[1].okFace, hot);
    EXPECT_EQ(states[2].okFace, idle);
}
