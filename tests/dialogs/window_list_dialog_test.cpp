// The window list on a real MDI frame: what it lists and selects when it opens, its buttons for
// every kind of selection, activating, saving and closing (with the question about unsaved
// changes), arranging and minimising.
#include <algorithm>

#include "app/resource.h"
#include "dialogs/window_list_dialog.h"
#include "mdi_fixture.h"
#include "platform/fw/afx_state.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/resources.h"

namespace {

using Texts = std::vector<std::string>;

// Each test builds its windows first and then calls run, which opens the real dialog and plays the
// script inside its modal loop. The checks therefore run after the dialog has closed, on snapshots
// in states and on the windows that are left.
class WindowListTest : public MdiTest {
protected:
    // Runs the dialog with the script; every "probe" line adds a snapshot.
    INT_PTR run(const std::string& text) {
        // The handler must be in place before DoModal, because the script's probe lines fire while
        // that call is still running. Snapshots are appended and not cleared here, so a test that
        // calls run twice has to empty states itself if it wants to index from zero again.
        onProbe = [this](HWND hDlg) { states.push_back(Read(hDlg)); };
        script(text);
        CWindowListDialog dlg(frame);
        return dlg.DoModal();
    }
    static bool Iconic(HWND h) { return ::IsIconic(h) != FALSE; }
    // Dereferences the frame without a check, so the document must still have a window when this
    // is called.
    HWND windowOf(CDocument* pDoc) const { return frameOf(pDoc)->m_hWnd; }

    std::vector<ListState> states;
};

} // namespace

// The middle of three windows is activated, so a selection or caret stuck on the first or last
// entry would fail the check for index 1.
TEST_F(WindowListTest, TheActiveWindowIsSelectedAtTheCaretAndActivateIsTheDefault) {
    newDocument();
    CTestDoc* pSecond = newDocument();
    newDocument();
    frame->MDIActivate(frameOf(pSecond));
    ASSERT_EQ(run("probe\nclick dialog:2\n"), IDCANCEL);
    // Stops the test before states[0] is read if the probe did not run exactly once.
    ASSERT_EQ(states.size(), 1u);
    const ListState& s = states[0];
    EXPECT_EQ(s.texts, (Texts{"NewFile1", "NewFile2", "NewFile3"}));
    EXPECT_EQ(s.selected, (std::vector<int>{1}));
    EXPECT_EQ(s.windows[1], windowOf(pSecond));
    EXPECT_EQ(s.caret, 1);
    EXPECT_EQ(s.defId, IDOK);
    EXPECT_EQ(s.focusId, IDC_WINDOW_LIST);
    for (auto [id, on] : s.enabled)
        EXPECT_TRUE(on) << "control " << id;
    EXPECT_EQ(s.itemHeight, 17);
    EXPECT_EQ(s.extent, 700);
    // OK (IDCANCEL) changed nothing.
    EXPECT_EQ(activeWindow(), windowOf(pSecond));
    EXPECT_EQ(documentWindows().size(), 3u);
}

TEST_F(WindowListTest, TheActiveEntryIsScrolledTowardsAndARebuildShowsIt) {
    // "/tmp/doc99.rtf" sorts last of 24 entries and is the active window.
    CTestDoc* pLast = nullptr;
    // The numbers 76 to 99 make 24 documents, and as they have two digits each, alphabetical and
    // numeric order agree. The last one made is therefore entry 23.
    for (int i = 76; i <= 99; ++i)
        pLast = savedDocument("/tmp/doc" + std::to_string(i) + ".rtf");
    frame->MDIActivate(frameOf(pLast));
    // Save rebuilds the list, now with entries of their final height.
    ASSERT_EQ(run("probe\nclick dialog:1000\nprobe\nkey escape\n"), IDCANCEL);
    // The first snapshot is from the opening and the second from after Save. Both must have the
    // active window's entry selected and at the caret, so the rebuild may not lose it.
    for (const ListState& s : states) {
        ASSERT_EQ(s.texts.size(), 24u);
        EXPECT_EQ(s.texts.back(), "/tmp/doc99.rtf");
        EXPECT_EQ(s.selected, (std::vector<int>{23}));
        EXPECT_EQ(s.caret, 23);
        // If the whole list fitted, it would have no need to scroll and the checks on top below
        // would mean nothing.
        ASSERT_LT(s.visible, 24) << "the list must be too short for all entries";
    }
    // On opening the list was scrolled while its entries had the font's height, before they got
    // their 17 pixels; after the rebuild the entry is in view.
    EXPECT_GT(states[0].top, 0);
    EXPECT_LE(states[1].top, 23);
    // The extra 1 admits an entry cut off at the bottom edge. With room for 10 whole entries, a
    // top of 13 passes: entries 13 to 22 fit and entry 23 begins below them, while a top of 12
    // gives 23 and fails.
    EXPECT_GE(states[1].top + states[1].visible + 1, 24)
        << "top " << states[1].top << ", " << states[1].visible;
    EXPECT_EQ(pLast->m_nSaves, 1);
}

TEST_F(WindowListTest, WithNoWindowsOnlyOkTheArrangingButtonsAndMinimizeAreEnabled) {
    ASSERT_EQ(run("probe\nkey enter\n"), IDCANCEL) << "Enter presses OK, the default";
    // at() throws when the probe took no snapshot, so a script that went wrong shows up as a
    // failed test and not as a read past the end.
    const ListState& s = states.at(0);
    EXPECT_TRUE(s.texts.empty());
    EXPECT_EQ(s.defId, IDCANCEL);
    const std::map<int, bool> expected = {{IDOK, false},         {IDCANCEL, true},
                                          {IDC_SAVE, false},     {IDC_CLOSE_WINDOWS, false},
                                          {IDC_CASCADE, true},   {IDC_TILE_HORZ, true},
                                          {IDC_TILE_VERT, true}, {IDC_MINIMIZE, true}};
    // Comparing whole maps also fails if the snapshot reports a control that is not in this table,
    // or leaves one of these eight out.
    EXPECT_EQ(s.enabled, expected);
}

TEST_F(WindowListTest, EntriesShowPathOrCaptionAndAStarWhileModifiedInAlphabeticalOrder) {
    struct Case {
        const char* path; // empty: never saved
        bool modified;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/zebra notes.rtf", false, "/tmp/zebra notes.rtf"},
        {"/tmp/Apple & Pear.rtf", true, "/tmp/Apple & Pear.rtf *"},
        {"", false, "NewFile3"},
        {"", true, "NewFile4 *"},
    };
    // An empty path selects newDocument. The two unsaved documents are expected as NewFile3 and
    // NewFile4, because the saved ones made before them count in the numbering too.
    for (const Case& c : cases) {
        CTestDoc* pDoc = *c.path ? savedDocument(c.path) : newDocument();
        ASSERT_NE(pDoc, nullptr);
        pDoc->SetModifiedFlag(c.modified);
    }
    // Has no document behind it, so the list can only show its caption, and it gets neither a path
    // nor a star.
    CMDIChildWnd* pBare = bareWindow("Bare window");
    ASSERT_NE(pBare, nullptr);
    ASSERT_EQ(run("probe\nclick dialog:2\n"), IDCANCEL);
    const ListState& s = states.at(0);
    // The list's own order, not the order the windows were made in.
    EXPECT_EQ(s.texts, (Texts{"/tmp/Apple & Pear.rtf *", "/tmp/zebra notes.rtf", "Bare window",
                              "NewFile3", "NewFile4 *"}));
    // Each entry carries its own window.
    for (size_t i = 0; i < s.texts.size(); ++i) {
        char caption[260] = {};
        ::GetWindowTextA(s.windows[i], caption, sizeof caption);
        // The text and the item data are compared by kind of entry: the bare window by its handle,
        // a path by the extension in the caption, and a new document by its first eight
        // characters. Eight is the length of "NewFile4", so the " *" in the entry's text is left
        // out of the comparison.
        if (s.texts[i] == "Bare window") {
            EXPECT_EQ(s.windows[i], pBare->m_hWnd);
        } else if (s.texts[i][0] == '/') {
            EXPECT_NE(std::string(caption).find(".rtf"), std::string::npos) << caption;
        } else {
            EXPECT_EQ(s.texts[i].substr(0, 8), std::string(caption).substr(0, 8));
        }
    }
}

// The hidden document stays open, so its entry can be missing only because the list goes by the
// window's visibility.
TEST_F(WindowListTest, HiddenWindowsAreNotListed) {
    newDocument();
    CTestDoc* pHidden = newDocument();
    ::ShowWindow(windowOf(pHidden), SW_HIDE);
    ASSERT_EQ(run("probe\nclick dialog:2\n"), IDCANCEL);
    EXPECT_EQ(states.at(0).texts, (Texts{"NewFile1"}));
}

// The five probes follow the five select lines in order, so snapshot i belongs to row i of the
// table below. The bare select clears the selection that the dialog makes on opening.
TEST_F(WindowListTest, ButtonsFollowTheSelection) {
    newDocument();
    newDocument();
    bareWindow("Bare");
    // Entries: "Bare", "NewFile1", "NewFile2".
    ASSERT_EQ(run("select\nprobe\nselect 1\nprobe\nselect 0\nprobe\nselect 0 1\nprobe\nselect 0 "
                  "2\nprobe\n"
                  "click dialog:2\n"),
              IDCANCEL);
    struct Expect {
        bool activate, save, close;
        int defId;
    };
    const Expect expected[] = {
        {false, false, false, IDCANCEL}, // nothing
        {true, true, true, IDOK},        // one document window
        {true, false, true, IDOK},       // one window without a document
        {false, true, true, IDCANCEL},   // several, one with a document
        {false, true, true, IDCANCEL},
    };
    // Must be an ASSERT, since the loop uses the number of snapshots to index expected as well.
    ASSERT_EQ(states.size(), std::size(expected));
    for (size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].enabled[IDOK], expected[i].activate) << i;
        EXPECT_EQ(states[i].enabled[IDC_SAVE], expected[i].save) << i;
        EXPECT_EQ(states[i].enabled[IDC_CLOSE_WINDOWS], expected[i].close) << i;
        // The default moves with Activate: it is IDOK while exactly one entry is selected and
        // IDCANCEL for none or several, so Enter does not land on a disabled button.
        EXPECT_EQ(states[i].defId, expected[i].defId) << i;
        // These five do not depend on the selection and must stay enabled even in the first row,
        // where nothing is selected.
        for (int id : {IDCANCEL, IDC_CASCADE, IDC_TILE_HORZ, IDC_TILE_VERT, IDC_MINIMIZE})
            EXPECT_TRUE(states[i].enabled[id]) << i << " control " << id;
    }
}

// Entry 0 is the document made first, not the one made last, so the dialog has to change the
// active window for this to pass.
TEST_F(WindowListTest, ActivateBringsTheCurrentEntrysWindowForwardAndEndsWithOk) {
    CTestDoc* pFirst = newDocument();
    newDocument();
    ASSERT_EQ(run("select 0\nclick dialog:1\n"), IDOK);
    EXPECT_EQ(activeWindow(), windowOf(pFirst));
}

// One script covers both cases. The probe between the two double-clicks shows that the dialog is
// still up with both entries selected; the second double-click then ends it with IDOK, without a
// button being pressed.
TEST_F(WindowListTest, DoubleClickActivatesOneEntryAndIgnoresSeveral) {
    CTestDoc* pFirst = newDocument();
    CTestDoc* pSecond = newDocument();
    // Several selected: the double-click does nothing and the dialog stays.
    ASSERT_EQ(run("select 0 1\nnotify dblclk\nprobe\nselect 0\nnotify dblclk\n"), IDOK);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].selected, (std::vector<int>{0, 1}));
    EXPECT_EQ(activeWindow(), windowOf(pFirst));
    EXPECT_NE(activeWindow(), windowOf(pSecond));
}

TEST_F(WindowListTest, AWindowThatWentAwayIsSkippedAndRebuildsTheList) {
    CTestDoc* pFirst = newDocument();
    CTestDoc* pSecond = newDocument();
    // Taken now because windowOf needs the document's frame, which is gone once the probe has
    // closed the document.
    HWND hFirst = windowOf(pFirst);
    int probes = 0;
    // Sets its own handler in place of run, as the first probe has to close a document. The second
    // select 0 meets the stale entry and causes the rebuild, the second probe records the one
    // entry left, and the last click activates it.
    script("select 0\nprobe\nselect 0\nprobe\nclick dialog:1\n");
    onProbe = [&](HWND hDlg) {
        // The first probe takes the selected window away behind the dialog's back.
        if (probes++ == 0) {
            // Closes the document directly, not through the dialog, so the list still holds the
            // entry and the handle of a destroyed window.
            pFirst->OnCloseDocument();
            return;
        }
        states.push_back(Read(hDlg));
    };
    CWindowListDialog dlg(frame);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(::IsWindow(hFirst));
    ASSERT_EQ(states.size(), 1u);
    // Selecting the stale entry rebuilt the list from the windows there are.
    EXPECT_EQ(states[0].texts, (Texts{"NewFile2"}));
    EXPECT_EQ(activeWindow(), windowOf(pSecond));
}

// Saving goes by entry, so two selected windows of one document save it twice. Closing goes by
// document, so closing one of its windows takes the other with it. The new document is NewFile2
// although it has the third window, since the second window of a document uses up no number.
TEST_F(WindowListTest, ADocumentInTwoWindowsIsListedTwiceSavedTwiceAndClosedAtOnce) {
    CTestDoc* pDoc = savedDocument("/tmp/twice.rtf");
    ASSERT_NE(newWindow(pDoc), nullptr);
    CTestDoc* pOther = newDocument();
    ASSERT_EQ(run("probe\nselect 0 1\nclick dialog:1000\nprobe\nclick dialog:2\n"), IDCANCEL);
    EXPECT_EQ(states.at(0).texts, (Texts{"/tmp/twice.rtf", "/tmp/twice.rtf", "NewFile2"}));
    EXPECT_EQ(pDoc->m_nSaves, 2);
    EXPECT_EQ(pOther->m_nSaves, 0);
    // Save rebuilds the list, which then selects the active window's entry again.
    EXPECT_EQ(states.at(1).texts, states.at(0).texts);
    // NewFile2 was made last and is the active window, so the selection of entries 0 and 1 gives
    // way to entry 2.
    EXPECT_EQ(states.at(1).selected, (std::vector<int>{2}));

    // run appends, so without this at(0) would still be the snapshot from the first opening.
    states.clear();
    // Only entry 1 is selected, yet both entries of the document must be gone afterwards.
    ASSERT_EQ(run("select 1\nclick dialog:1001\nprobe\nclick dialog:2\n"), IDCANCEL);
    EXPECT_EQ(states.at(0).texts, (Texts{"NewFile2"}));
    EXPECT_EQ(documentWindows().size(), 1u);
}

// The document is never marked modified, so the count of 1 shows that Save does not ask the flag
// first. The bare window is selected too and must come through unharmed and still listed.
TEST_F(WindowListTest, SaveSavesEvenAnUnmodifiedDocumentAndSkipsBareWindows) {
    CTestDoc* pDoc = savedDocument("/tmp/clean.rtf");
    bareWindow("Bare");
    ASSERT_EQ(run("select 0 1\nclick dialog:1000\nprobe\nclick dialog:2\n"), IDCANCEL);
    EXPECT_EQ(pDoc->m_nSaves, 1);
    EXPECT_EQ(states.at(0).texts, (Texts{"/tmp/clean.rtf", "Bare"}));
}

// Four entries are closed but only two questions are answered, since NewFile3 is unmodified and
// the bare window has no document. Cancel keeps NewFile1, and No closes NewFile2 without saving
// it.
TEST_F(WindowListTest, CancelInTheSaveQuestionKeepsThatDocumentAndGoesOnWithTheRest) {
    for (int i = 0; i < 3; ++i)
        newDocument()->SetModifiedFlag(i < 2);
    HWND hBare = bareWindow("Zulu bare")->m_hWnd;
    // Entries: "NewFile1 *", "NewFile2 *", "NewFile3", "Zulu bare".
    ASSERT_EQ(
        run("select 0 1 2 3\nclick dialog:1001\nanswer cancel\nanswer no\nprobe\nclick dialog:2\n"),
        IDCANCEL);
    const ListState& s = states.at(0);
    EXPECT_EQ(s.texts, (Texts{"NewFile1 *"}));
    EXPECT_FALSE(::IsWindow(hBare)) << "a window without a document is sent WM_CLOSE";
    EXPECT_EQ(documentWindows().size(), 1u);
    // Counts documents as well as windows, so a document left open without a window would be
    // noticed.
    EXPECT_EQ(docTemplate->Documents().size(), 1u);
}

TEST_F(WindowListTest, CascadeAndTileRestoreTheSelectedAndMinimiseTheOthersFromTheLastEntry) {
    struct Case {
        int button;
        bool overlap; // cascaded windows overlap; tiled ones do not
    };
    // Each button gets five fresh documents, which are closed again at the end of the round. One
    // is maximised beforehand, so the later IsZoomed check has something to prove.
    for (Case c :
         {Case{IDC_CASCADE, true}, Case{IDC_TILE_HORZ, false}, Case{IDC_TILE_VERT, false}}) {
        for (int i = 0; i < 5; ++i)
            newDocument();
        ::ShowWindow(documentWindows()[0], SW_MAXIMIZE);
        states.clear();
        // Making and maximising the windows has already written to the log. Only the changes the
        // dialog causes may count for the order checked below.
        sizeLog.clear();
        ASSERT_EQ(run("select 1 3\nprobe\nclick dialog:" + std::to_string(c.button) +
                      "\nprobe\nclick dialog:2\n"),
                  IDCANCEL);
        // The item data gives the windows in list order, which the checks below use, so they do
        // not depend on the order of creation.
        const ListState& before = states.at(0);
        const ListState& after = states.at(1);
        EXPECT_EQ(after.texts, before.texts) << "the list is left as it is";
        EXPECT_EQ(after.selected, (std::vector<int>{1, 3}));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Iconic(before.windows[static_cast<size_t>(i)]), i != 1 && i != 3)
                << c.button << " " << i;
        // The unselected windows went to icons from the last entry to the first.
        std::vector<HWND> minimised;
        // The log also holds the size changes of windows being restored and arranged, so only the
        // minimising ones are kept, in the order they came.
        for (auto [h, type] : sizeLog)
            if (type == SIZE_MINIMIZED) minimised.push_back(h);
        EXPECT_EQ(minimised,
                  (std::vector<HWND>{before.windows[4], before.windows[2], before.windows[0]}));
        RECT a{}, b{}, both{};
        ::GetWindowRect(before.windows[1], &a);
        ::GetWindowRect(before.windows[3], &b);
        EXPECT_FALSE(::IsZoomed(before.windows[1]) || ::IsZoomed(before.windows[3]));
        // IntersectRect reports an overlap only for a common area, so tiles that merely share an
        // edge count as separate.
        EXPECT_EQ(::IntersectRect(&both, &a, &b) != FALSE, c.overlap) << c.button;
        if (c.button == IDC_CASCADE) {
            EXPECT_NE(a.left, b.left);
        } else if (c.button == IDC_TILE_HORZ) {
            EXPECT_EQ(a.left, b.left) << "one above the other";
        } else {
            EXPECT_EQ(a.top, b.top) << "side by side";
        }
        closeAllDocuments();
    }
}

// Cascade minimises whatever is not selected, so an empty selection sends all three windows to
// icons. The bare select is needed because the active window's entry is selected on opening.
TEST_F(WindowListTest, CascadeWithNothingSelectedMinimisesEveryWindow) {
    for (int i = 0; i < 3; ++i)
        newDocument();
    ASSERT_EQ(run("select\nclick dialog:1003\nclick dialog:2\n"), IDCANCEL);
    for (HWND h : documentWindows())
        EXPECT_TRUE(Iconic(h));
}

// Unlike Cascade, Minimize acts on the selected entries, so with none selected it must do nothing.
// The two clicks in one script test both cases on the same four windows.
TEST_F(WindowListTest, MinimizeMinimisesOnlyTheSelectedAndNothingWhenNoneIs) {
    for (int i = 0; i < 4; ++i)
        newDocument();
    ASSERT_EQ(run("select\nclick dialog:1006\nprobe\nselect 0 2\nclick dialog:1006\nprobe\nclick "
                  "dialog:2\n"),
              IDCANCEL);
    const ListState& s = states.at(1);
    for (size_t i = 0; i < s.windows.size(); ++i)
        EXPECT_EQ(Iconic(s.windows[i]), i == 0 || i == 2) << i;
    EXPECT_EQ(states.at(0).texts, s.texts);
    // Nothing selected touched nothing: the first minimising came with the second click.
    size_t minimised = std::count_if(sizeLog.begin(), sizeLog.end(),
                                     [](auto& e) { return e.second == SIZE_MINIMIZED; });
    // Entries 0 and 2 account for both. Had the first click minimised anything, the log would hold
    // more than two.
    EXPECT_EQ(minimised, 2u);
}

TEST_F(WindowListTest, EachEntryShowsItsWindowsSmallIconWhole) {
    newDocument();
    newDocument();
    // The document icon's own 16-pixel image, as it should come out: one-pixel outlines and text
    // lines that the 32-pixel image halved would drop.
    auto hExpected = static_cast<HICON>(
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_DOCTYPE), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(hExpected, nullptr);
    const RECT box{0, 0, 200, 17};
    // Runs a drawing function on a fresh 32-bit memory bitmap filled with the window colour and
    // returns the pixels. The expected icon and the list entries go through the same steps, so the
    // results can be compared directly.
    auto render = [&box](auto&& draw) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bmp = ::CreateBitmap(box.right, box.bottom, 1, 32, nullptr);
        // The old bitmap is kept so that it can be selected back, because a bitmap cannot be
        // deleted while a device context holds it.
        HGDIOBJ old = ::SelectObject(dc, bmp);
        ::FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
        draw(dc);
        std::vector<COLORREF> px;
        // The icon is drawn at x = 1 and is 16 wide, so it fills columns 1 to 16. Reading 18
        // columns adds one background column on each side, 18 * 16 = 288 pixels in all, and shows
        // up an icon that is shifted or too wide.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 18; ++x)
                px.push_back(::GetPixel(dc, x, y));
        ::SelectObject(dc, old);
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
        return px;
    };
    const auto expected = render(
        [&](HDC dc) { ::DrawIconEx(dc, 1, 0, hExpected, 16, 16, 0, nullptr, DI_NORMAL); });
    ::DestroyIcon(hExpected);
    std::vector<std::vector<COLORREF>> drawn;
    onProbe = [&](HWND hDlg) {
        CWnd* pList = CWnd::FromHandlePermanent(::GetDlgItem(hDlg, IDC_WINDOW_LIST));
        // A failure here leaves only the handler and not the test, but drawn then stays empty and
        // the size check after DoModal stops it.
        ASSERT_NE(pList, nullptr);
        for (int item = 0; item < 2; ++item) {
            drawn.push_back(render([&](HDC dc) {
                // The list's DrawItem is called directly with a hand-made structure, so the entry
                // lands in the memory bitmap. itemState stays zero, meaning neither selected nor
                // focused, although one entry is selected in the real list.
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_LISTBOX;
                dis.itemID = static_cast<UINT>(item);
                dis.itemAction = ODA_DRAWENTIRE;
                dis.hwndItem = pList->m_hWnd;
                dis.hDC = dc;
                dis.rcItem = box;
                dis.itemData = static_cast<ULONG_PTR>(
                    ::SendMessageA(pList->m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(item), 0));
                // The cast relies on the object attached to the list control being a CListBox or
                // derived from it.
                static_cast<CListBox*>(pList)->DrawItem(&dis);
            }));
        }
    };
    script("probe\nclick dialog:2\n");
    CWindowListDialog dlg(frame);
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(drawn.size(), 2u);
    // Both windows come from the same document template, so one expected image serves for both
    // entries.
    for (const auto& px : drawn)
        EXPECT_EQ(px, expected);
}
