// The modeless Find and Replace dialogs: the record sent to the owner for each button and on
// closing, their keys through the framework's pre-translation, and screenshots.
#include <vector>

#include "commondlg_fixture.h"
#include "platform/backend/headless/png_writer.h"
#include "platform/fw/findreplace.h"
#include "platform/fw/winapp.h"
#include "platform/win/dialog.h"

namespace {

// One message as the owner heard it, copied by value. The record is part of the dialog, which
// deletes itself on closing, so nothing here may point into it.
struct Heard {
    DWORD flags;
    std::string find, replace;
    bool fromNotifier;
    bool down, matchCase, wholeWord, findNext, replaceCurrent, replaceAll, terminating;
};

// The owner: a window that hears FINDMSGSTRING and reads the record through GetNotifier.
class COwnerWnd : public CWnd {
public:
    std::vector<Heard> m_heard;
    // Not owned. It is non-null while a dialog is open and goes back to null when the closing
    // message is heard.
    CFindReplaceDialog* m_pDialog = nullptr;

protected:
    LRESULT OnFindReplace(WPARAM, LPARAM lParam) {
        CFindReplaceDialog* pDlg = CFindReplaceDialog::GetNotifier(lParam);
        const FINDREPLACE* fr = reinterpret_cast<const FINDREPLACE*>(lParam);
        // The raw record is copied first, then overwritten through the dialog's accessors if
        // GetNotifier finds one, so tests can compare flags with what the accessors say. Both text
        // pointers must be non-null, even from a Find dialog, because std::string cannot be built
        // from null.
        Heard h{fr->Flags,
                fr->lpstrFindWhat,
                fr->lpstrReplaceWith,
                pDlg == m_pDialog,
                false,
                false,
                false,
                false,
                false,
                false,
                false};
        if (pDlg) {
            h.find = pDlg->GetFindString().str();
            h.replace = pDlg->GetReplaceString().str();
            h.down = pDlg->SearchDown();
            h.matchCase = pDlg->MatchCase();
            h.wholeWord = pDlg->MatchWholeWord();
            h.findNext = pDlg->FindNext();
            h.replaceCurrent = pDlg->ReplaceCurrent();
            h.replaceAll = pDlg->ReplaceAll();
            h.terminating = pDlg->IsTerminating();
            // The dialog is about to delete itself. A pointer kept here would make TearDown call
            // DestroyWindow on a dead object.
            if (h.terminating) m_pDialog = nullptr;
        }
        m_heard.push_back(h);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Registering the same string gives the same number, so the dialog and its owner agree on the
// message without a shared constant.
const UINT WM_FINDREPLACE = ::RegisterWindowMessageA(FINDMSGSTRING);

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
ON_REGISTERED_MESSAGE(WM_FINDREPLACE, &COwnerWnd::OnFindReplace)
END_MESSAGE_MAP()

class FindReplaceTest : public CommonDlgTest {
protected:
    void SetUp() override {
        CommonDlgTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                                   600, nullptr, nullptr));
    }
    void TearDown() override {
        // An open dialog goes before its owner; one closed by the test has already cleared the
        // pointer.
        if (owner.m_pDialog) owner.m_pDialog->DestroyWindow();
        owner.DestroyWindow();
        CommonDlgTest::TearDown();
    }
    // Returns the window handle rather than the object: after closing, the object is gone, but
    // IsWindow can still be asked about the handle.
    HWND open(BOOL findOnly, const char* what, const char* with, DWORD flags) {
        // Made with new: the dialog deletes itself when its window goes.
        owner.m_pDialog = new CFindReplaceDialog;
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(owner.m_pDialog->Create(findOnly, what, with, flags, &owner));
        pump();
        return owner.m_pDialog->GetSafeHwnd();
    }
    // Only queues the event. The callers pump, which lets alt() put other keys between the press
    // and release of Alt.
    void queueKey(int vk, bool down) {
        pl::InputEvent e;
        e.kind = down ? pl::InputEvent::Kind::KeyDown : pl::InputEvent::Kind::KeyUp;
        e.vk = vk;
        backend.queue(e);
    }
    void key(int vk) {
        queueKey(vk, true);
        queueKey(vk, false);
        pump();
    }
    // key() pumps while Alt is still down, so the letter arrives as a mnemonic. Alt is released
    // only afterwards.
    void alt(int vk) {
        queueKey(VK_MENU, true);
        key(vk);
        queueKey(VK_MENU, false);
        pump();
    }
    // Text arrives as one event holding UTF-8, apart from key presses, and goes to whichever
    // control has the focus.
    void typeText(const std::string& text) {
        pl::InputEvent e;
        e.kind = pl::InputEvent::Kind::Text;
        e.text = text;
        backend.queue(e);
        pump();
    }
    // Clicks with real mouse events at the button's centre in screen coordinates: edges at 100 and
    // 180 give 140. Hit testing and focus changes therefore take part, unlike with a WM_COMMAND
    // sent directly.
    void clickButton(HWND dlg, int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(dlg, id), &r);
        for (auto kind : {pl::InputEvent::Kind::MouseMove, pl::InputEvent::Kind::MouseDown,
                          pl::InputEvent::Kind::MouseUp}) {
            pl::InputEvent e;
            e.kind = kind;
            e.x = (r.left + r.right) / 2;
            e.y = (r.top + r.bottom) / 2;
            backend.queue(e);
        }
        pump();
    }
    COwnerWnd owner;
};

TEST_F(FindReplaceTest, FindNextSendsTheRecordWithTheOptionsAndTheDialogStays) {
    HWND dlg = open(TRUE, "needle", nullptr, FR_DOWN | FR_MATCHCASE);
    ASSERT_TRUE(IsWindow(dlg));
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_FIND_MATCHCASE), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_FIND_DOWN), 1u);
    EXPECT_EQ(GetDlgItem(dlg, IDC_REPLACE_WITH), nullptr);
    key(VK_RETURN); // Find Next is the default button
    ASSERT_EQ(owner.m_heard.size(), 1u);
    const Heard& h = owner.m_heard[0];
    // Compared whole, so an extra bit fails too: down 1, match case 4 and find next 8 make 13.
    EXPECT_EQ(h.flags, static_cast<DWORD>(FR_DOWN | FR_MATCHCASE | FR_FINDNEXT));
    EXPECT_EQ(h.find, "needle");
    EXPECT_TRUE(h.fromNotifier);
    EXPECT_TRUE(h.findNext && h.down && h.matchCase);
    EXPECT_FALSE(h.wholeWord || h.terminating || h.replaceCurrent || h.replaceAll);
    EXPECT_TRUE(IsWindowVisible(dlg));
}

TEST_F(FindReplaceTest, TheCheckBoxesAndDirectionChangeTheFlags) {
    HWND dlg = open(TRUE, "a", nullptr, FR_DOWN);
    // Mnemonics through the framework's pre-translation: Alt+W, Alt+C, Alt+U.
    alt('W');
    alt('C');
    alt('U');
    clickButton(dlg, IDOK);
    ASSERT_EQ(owner.m_heard.size(), 1u);
    // From down (1), Alt+W adds 2, Alt+C adds 4, Alt+U takes the 1 away and the button adds 8,
    // which makes 14.
    EXPECT_EQ(owner.m_heard[0].flags,
              static_cast<DWORD>(FR_WHOLEWORD | FR_MATCHCASE | FR_FINDNEXT));
    EXPECT_FALSE(owner.m_heard[0].down);
    // The text typed is the text looked for.
    HWND field = GetDlgItem(dlg, IDC_FIND_WHAT);
    // The click on the button may have moved the focus, and typed text follows the focus.
    SetFocus(field);
    // Selects the whole "a", so the typing replaces it instead of adding to it.
    SendMessageA(field, EM_SETSEL, 0, -1);
    typeText("gr\xC3\xBC\xC3\x9F");
    clickButton(dlg, IDOK);
    ASSERT_EQ(owner.m_heard.size(), 2u);
    EXPECT_EQ(owner.m_heard[1].find, "gr\xC3\xBC\xC3\x9F");
}

TEST_F(FindReplaceTest, ReplaceButtonsSayWhichAndCarryBothTexts) {
    HWND dlg = open(FALSE, "old", "new", FR_DOWN | FR_WHOLEWORD);
    ASSERT_TRUE(GetDlgItem(dlg, IDC_REPLACE_WITH));
    // The Replace form has no direction buttons; FR_DOWN still reaches the owner from the flags
    // given to Create.
    EXPECT_EQ(GetDlgItem(dlg, IDC_FIND_UP), nullptr);
    struct Case {
        int button;
        DWORD command;
    };
    // In the order of the clicks: entry i is compared with message i below.
    const Case cases[] = {
        {IDOK, FR_FINDNEXT}, {IDC_FIND_REPLACE, FR_REPLACE}, {IDC_FIND_REPLACEALL, FR_REPLACEALL}};
    for (const Case& c : cases)
        clickButton(dlg, c.button);
    ASSERT_EQ(owner.m_heard.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Commands must not pile up in the flags. With down 1 and whole word 2, the three messages
        // carry 11, 19 and 35; a leftover find-next bit would make the second 27.
        EXPECT_EQ(owner.m_heard[i].flags, FR_DOWN | FR_WHOLEWORD | cases[i].command) << i;
        EXPECT_EQ(owner.m_heard[i].find, "old");
        EXPECT_EQ(owner.m_heard[i].replace, "new");
    }
    EXPECT_TRUE(owner.m_heard[1].replaceCurrent);
    EXPECT_TRUE(owner.m_heard[2].replaceAll);
}

TEST_F(FindReplaceTest, EscAndCancelCloseWithDialogTerm) {
    for (bool byEsc : {true, false}) {
        // Without this the second round would count the first round's closing message as well.
        owner.m_heard.clear();
        // A second dialog can be opened because the first has destroyed itself and cleared
        // m_pDialog by then.
        HWND dlg = open(TRUE, "x", nullptr, FR_DOWN);
        if (byEsc)
            key(VK_ESCAPE);
        else
            clickButton(dlg, IDCANCEL);
        ASSERT_EQ(owner.m_heard.size(), 1u) << byEsc;
        EXPECT_TRUE(owner.m_heard[0].terminating);
        EXPECT_TRUE(owner.m_heard[0].flags & FR_DIALOGTERM);
        EXPECT_FALSE(owner.m_heard[0].flags & FR_FINDNEXT);
        EXPECT_FALSE(IsWindow(dlg)) << byEsc;
        EXPECT_EQ(owner.m_pDialog, nullptr);
    }
}

TEST_F(FindReplaceTest, NothingToFindDisablesTheSearchButtons) {
    HWND dlg = open(FALSE, "", "", FR_DOWN);
    for (int id : {IDOK, IDC_FIND_REPLACE, IDC_FIND_REPLACEALL})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, id))) << id;
    // Enter goes to the default button, which is disabled, so no message may reach the owner.
    key(VK_RETURN);
    EXPECT_TRUE(owner.m_heard.empty());
    // No SetFocus is needed: the new dialog starts with the focus in the search field, and one
    // character there enables the buttons.
    typeText("z");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_FIND_REPLACEALL)));
}

TEST_F(FindReplaceTest, GetNotifierKnowsOnlyLiveDialogs) {
    open(TRUE, "x", nullptr, FR_DOWN);
    // The address is taken while the dialog lives, since m_pDialog is null after closing. The last
    // lookup passes the address of a deleted record, so GetNotifier has to recognise records by
    // address and not by reading them.
    LPARAM record = reinterpret_cast<LPARAM>(&owner.m_pDialog->m_fr);
    EXPECT_EQ(CFindReplaceDialog::GetNotifier(record), owner.m_pDialog);
    // A valid record in live memory that belongs to no dialog: being readable is not enough.
    FINDREPLACE other{};
    EXPECT_EQ(CFindReplaceDialog::GetNotifier(reinterpret_cast<LPARAM>(&other)), nullptr);
    key(VK_ESCAPE);
    EXPECT_EQ(CFindReplaceDialog::GetNotifier(record), nullptr);
}

// Each on a fresh screen: the owner has no background of its own to paint over a closed one.
TEST_F(FindReplaceTest, AScreenshotOfFind) {
    HWND dlg = open(TRUE, "flat look", nullptr, FR_DOWN | FR_MATCHCASE);
    ASSERT_TRUE(dlg);
    std::string error;
    // The whole screen is written, owner included. open() has already pumped, so the dialog has
    // had its chance to paint.
    EXPECT_TRUE(pl::WritePng(pl::ScreenSurface(), OutputPath("commondlg_find.png"), &error))
        << error;
}

TEST_F(FindReplaceTest, AScreenshotOfReplace) {
    // FALSE selects the Replace form, so both texts are in the picture.
    HWND dlg = open(FALSE, "flat look", "flat-look", FR_DOWN | FR_MATCHCASE);
    ASSERT_TRUE(dlg);
    std::string error;
    EXPECT_TRUE(pl::WritePng(pl::ScreenSurface(), OutputPath("commondlg_replace.png"), &error))
        << error;
}

} // namespace
