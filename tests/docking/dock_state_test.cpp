// The saved bar layout: each layout a user can make (left, floating, hidden, rows) comes back
// after a restart through the settings file; a stored layout that names bars or sides that do
// not exist, or holds garbage, is ignored in part or whole; a bad settings file gives defaults.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/fw/dockstate.h"
#include "platform/win/res/settings_store.h"
#include "tests/docking/dock_fixture.h"

namespace {

// Reads the bytes unchanged, so the result can be compared with what writeSettings wrote. A file
// that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A settings file holding one stored bar layout: the summary's bar count and the bars' sections.
std::string LayoutJson(int bars, const std::vector<nlohmann::json>& sections) {
    // The count is written as given and not checked against the sections, so a case can make them
    // disagree: 3 with one section stores Bars as 3 but writes just Dock-Bar0.
    nlohmann::json doc;
    doc["format"] = "Pellorin settings";
    doc["version"] = 1;
    doc["sections"]["Dock-Summary"] = {{"Bars", bars}, {"ScreenCX", 800}, {"ScreenCY", 600}};
    for (size_t i = 0; i < sections.size(); ++i)
        doc["sections"]["Dock-Bar" + std::to_string(i)] = sections[i];
    return doc.dump();
}

} // namespace

TEST_F(DockTest, AMovedBarComesBackOnTheLeftAfterARestart) {
    makeFrame();
    addBar(AFX_IDW_TOOLBAR);
    CRect client = clientOnScreen();
    // The drop point is 6 pixels inside the left edge at half height, near enough to that side for
    // the bar to dock there.
    drag(gripperOf(*bars[0]), CPoint(client.left + 6, client.CenterPoint().y));
    ASSERT_EQ(bars[0]->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_LEFT));
    CRect before = screenRect(*bars[0]);
    restart();
    // Looked up again, because restart destroyed the earlier bar object and put a new one at the
    // same index.
    CTestBar& bar = *bars[0];
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_LEFT));
    // The bar is created with CBRS_TOP, so both its alignment and its border bits must have
    // changed to those of the left side.
    EXPECT_EQ(bar.m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY), static_cast<DWORD>(CBRS_LEFT));
    EXPECT_EQ(screenRect(bar), before);
    // The pane starts where the standing bar ends, and kVert is 24 wide.
    EXPECT_EQ(paneRect().left, 24);
    EXPECT_TRUE(status->IsVisible());
    // The layout went through the file, in the profile's own sections.
    nlohmann::json doc = nlohmann::json::parse(ReadText(settingsFile()));
    const auto& sections = doc["sections"];
    ASSERT_TRUE(sections.contains("Dock-Summary"));
    EXPECT_EQ(sections["Dock-Summary"]["Bars"], 2) << "the bar and the status bar";
    EXPECT_TRUE(sections.contains("Dock-Bar0"));
    EXPECT_TRUE(sections.contains("Dock-Bar1"));
}

TEST_F(DockTest, AFloatingBarComesBackFloatingWhereItWas) {
    makeFrame();
    addBar(AFX_IDW_TOOLBAR);
    // The frame covers (20, 20) to (620, 440), so this point is well away from its sides and the
    // bar floats instead of docking.
    drag(gripperOf(*bars[0]), CPoint(420, 330));
    CWnd* pFloat = floatFrameOf(*bars[0]);
    ASSERT_NE(pFloat, nullptr);
    // The tool window is measured, not the bar inside it, since its position is what must survive
    // the restart.
    CRect before = screenRect(*pFloat);
    restart();
    // The old tool window went with the old frame, so the pointer has to be fetched anew before it
    // is used.
    pFloat = floatFrameOf(*bars[0]);
    ASSERT_NE(pFloat, nullptr);
    EXPECT_EQ(screenRect(*pFloat), before);
    EXPECT_TRUE(pFloat->IsWindowVisible());
    // A floating bar takes no room in the frame. Had it stayed docked at the top, the pane would
    // start at 24.
    EXPECT_EQ(paneRect().top, 0);
    // It also remembers where it was docked before it floated: a double-click takes it there.
    bars[0]->m_pDockContext->ToggleDocking();
    EXPECT_EQ(bars[0]->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
}

TEST_F(DockTest, HiddenBarsStayHiddenFloatingOrDocked) {
    makeFrame();
    addBar(AFX_IDW_TOOLBAR);
    addBar(kBarB);
    frame->FloatControlBar(bars[1].get(), CPoint(500, 100));
    frame->ShowControlBar(bars[0].get(), FALSE, FALSE);
    frame->ShowControlBar(bars[1].get(), FALSE, FALSE);
    frame->ShowControlBar(status, FALSE, FALSE);
    // The bars are made again visible and docked at the top, so what is hidden or floating
    // afterwards can come only from the stored layout.
    restart();
    EXPECT_FALSE(bars[0]->IsVisible());
    EXPECT_EQ(bars[0]->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_FALSE(bars[1]->IsVisible());
    ASSERT_NE(floatFrameOf(*bars[1]), nullptr);
    EXPECT_FALSE(floatFrameOf(*bars[1])->IsWindowVisible());
    EXPECT_FALSE(status->IsVisible());
    // With the bars and the status bar hidden, the pane must fill the client area, which is
    // rebuilt here at origin (0, 0) because paneRect uses client coordinates.
    EXPECT_EQ(paneRect(), CRect(CPoint(0, 0), clientOnScreen().Size())) << "nothing takes room";
    // Showing the bar must bring back its tool window at the place set before the restart, so the
    // position has to be stored for a hidden bar too.
    frame->ShowControlBar(bars[1].get(), TRUE, FALSE);
    EXPECT_TRUE(floatFrameOf(*bars[1])->IsWindowVisible());
    EXPECT_EQ(screenRect(*floatFrameOf(*bars[1])).TopLeft(), CPoint(500, 100));
}

TEST_F(DockTest, RowsAndTheOrderInThemComeBack) {
    makeFrame();
    addBar(AFX_IDW_TOOLBAR);
    addBar(kBarB);
    addBar(kBarC);
    CRect client = clientOnScreen();
    // Bar 1 first in the top row, bar 0 after it at 260; bar 2 on a row of its own below.
    CRect first(client.left, client.top - 20, client.left + 200, client.top + 4);
    // The rectangle starts 20 pixels above the client area and reaches 4 into it, which puts the
    // bar in front of the rows already there.
    frame->DockControlBar(bars[1].get(), AFX_IDW_DOCKBAR_TOP, &first);
    CRect second(client.left + 260, client.top + 2, client.left + 460, client.top + 26);
    // From 2 to 26 this rectangle mostly overlaps the top row, which spans 0 to 24, so the bar
    // joins that row. Bar 1 ends at 200, which leaves a gap of 60 that must be restored as well.
    frame->DockControlBar(bars[0].get(), AFX_IDW_DOCKBAR_TOP, &second);
    std::vector<CRect> before;
    for (auto& b : bars)
        before.push_back(screenRect(*b));
    // These checks pin the starting arrangement. Without them a docking call that did nothing
    // could still pass the comparison after the restart.
    ASSERT_EQ(before[1].TopLeft(), client.TopLeft());
    ASSERT_EQ(before[0].TopLeft(), CPoint(client.left + 260, client.top));
    ASSERT_EQ(before[2].top, client.top + 24);
    restart();
    // restart makes the bars in the order they were added, so index i is the same bar before and
    // after.
    for (size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(screenRect(*bars[i]), before[i]) << "bar " << i;
}

TEST_F(DockTest, WithNothingStoredTheBarsKeepTheirDefaults) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CRect before = screenRect(bar);
    // Capturing starts after the frame is built, so what is checked is the output of the load
    // alone. A missing layout is a normal first run and must be silent.
    testing::internal::CaptureStderr();
    frame->LoadBarState("Dock");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(screenRect(bar), before);
    EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "loading writes nothing";
}

TEST_F(DockTest, ASavedLayoutDropsTheSectionsOfBarsThatAreGone) {
    makeFrame();
    addBar(AFX_IDW_TOOLBAR);
    addBar(kBarB);
    // This save covers two bars and the status bar, so it writes sections 0 to 2. The second save
    // has one bar fewer and needs just 0 and 1.
    frame->SaveBarState("Dock");
    destroyFrame();
    specs.clear();
    makeFrame();
    addBar(AFX_IDW_TOOLBAR);
    frame->SaveBarState("Dock");
    // The application lives through both saves, so its store can be asked directly, without a
    // flush or a restart.
    pl::res::SettingsStore& store = app->GetProfileStore();
    EXPECT_EQ(store.getNumber("Dock-Summary", "Bars"), 2u);
    EXPECT_TRUE(store.find("Dock-Bar1", "BarID"));
    EXPECT_FALSE(store.find("Dock-Bar2", "BarID"))
        << "the third section of the longer layout is gone";
}

// ---- stored layouts that do not fit
// ---------------------------------------------------------------

struct StoredCase {
    // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    // Goes into the summary as it stands. It may be negative, huge or different from the number of
    // sections.
    int bars;
    std::vector<nlohmann::json> sections;
    UINT side;    // where bar 0xE800 ends up; 0: floating
    bool visible; // whether it shows
    // What the one line about entries passed over names; nullptr: nothing is said.
    const char* said = nullptr;
};

// Adds the case parameter to the fixture, so the parameterized test can use its helpers directly.
class StoredLayout : public DockTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLayout, AppliesWhatFitsAndIgnoresTheRest) {
    const StoredCase& c = GetParam();
    // Written before the load, so that the settings read into memory are those of the case.
    writeSettings(LayoutJson(c.bars, c.sections));
    makeFrame();
    // Docks at the top and the bottom only, like a bar that cannot stand.
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                           CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM | CBRS_ALIGN_RIGHT);
    testing::internal::CaptureStderr();
    frame->LoadBarState("Dock");
    idle();
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.said) {
        // Counting line ends proves that one line was written, however many entries were passed
        // over.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(std::string("the stored bar layout names ") + c.said), std::string::npos)
            << err;
    } else {
        EXPECT_EQ(err, "") << "a layout that does not fit is no error";
    }
    if (c.side) {
        EXPECT_EQ(bar.m_pDockBar, dockBar(c.side));
        EXPECT_FALSE(bar.IsFloating());
    } else {
        CWnd* pFloat = floatFrameOf(bar);
        ASSERT_NE(pFloat, nullptr);
        // The stored position may be far outside, such as 5000, -4000, but the whole tool window
        // must end up on the backend's 800 x 600 screen.
        CRect r = screenRect(*pFloat);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, 800);
        EXPECT_LE(r.bottom, 600);
    }
    // The comparison turns the BOOL into a bool, so a nonzero value other than 1 still counts as
    // visible.
    EXPECT_EQ(bar.IsVisible() != FALSE, c.visible);
    EXPECT_TRUE(status->IsVisible());
    // Whatever was read, the frame still lays out and saves.
    frame->RecalcLayout();
    frame->SaveBarState("Dock");
}

using J = nlohmann::json;

// The bar starts visible at the top, so a result of top and true means that its entry was passed
// over or changed nothing. It may dock at the top, bottom and right, which makes left the refused
// side. Messages give ids in decimal: 0xE899 appears as 59545. Unknown ids and duplicates are
// reported, while a refused side, a wrong value type or a missing section passes in silence. For a
// bar listed twice the first section wins: it moves to the bottom and the second section's Visible
// 0 has no effect.
const StoredCase kStoredCases[] = {
    {"UnknownBar",
     1,
     {J{{"BarID", 12345}, {"Visible", 0}, {"DockBarID", AFX_IDW_DOCKBAR_BOTTOM}}},
     AFX_IDW_DOCKBAR_TOP,
     true,
     "bar 12345, which this window does not have"},
    {"ADockBarAsTheBar",
     1,
     {J{{"BarID", AFX_IDW_DOCKBAR_TOP}, {"Visible", 0}, {"DockBarID", AFX_IDW_DOCKBAR_BOTTOM}}},
     AFX_IDW_DOCKBAR_TOP,
     true,
     "bar 59419, which this window does not have"},
    {"BadSideKeepsVisibility",
     1,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"Visible", 0}, {"DockBarID", 0xE899}}},
     AFX_IDW_DOCKBAR_TOP,
     false,
     "side 59545, which is not a side of this window"},
    {"FloatBarIdNotFloating",
     1,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"DockBarID", AFX_IDW_DOCKBAR_FLOAT}}},
     AFX_IDW_DOCKBAR_TOP,
     true,
     "side 59423, which is not a side of this window"},
    {"SideTheBarMayNotUse",
     1,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"DockBarID", AFX_IDW_DOCKBAR_LEFT}}},
     AFX_IDW_DOCKBAR_TOP,
     true},
    {"SideItMayUse",
     1,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"DockBarID", AFX_IDW_DOCKBAR_RIGHT}}},
     AFX_IDW_DOCKBAR_RIGHT,
     true},
    {"FloatingFarOffScreen",
     1,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"Floating", 1}, {"XPos", 5000}, {"YPos", -4000}}},
     0,
     true},
    {"FloatingPastTheLeftEdge",
     1,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"Floating", 1}, {"XPos", -2147483647}, {"YPos", 590}}},
     0,
     true},
    {"HugeRowAndNegativeOffset",
     1,
     {J{{"BarID", AFX_IDW_TOOLBAR},
        {"DockBarID", AFX_IDW_DOCKBAR_BOTTOM},
        {"Row", 99999},
        {"Offset", -50}}},
     AFX_IDW_DOCKBAR_BOTTOM,
     true},
    {"NegativeBarCount",
     -5,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"DockBarID", AFX_IDW_DOCKBAR_BOTTOM}}},
     AFX_IDW_DOCKBAR_TOP,
     true},
    {"HugeBarCount",
     1000000,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"DockBarID", AFX_IDW_DOCKBAR_BOTTOM}}},
     AFX_IDW_DOCKBAR_BOTTOM,
     true},
    {"FewerSectionsThanBars",
     3,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"DockBarID", AFX_IDW_DOCKBAR_BOTTOM}}},
     AFX_IDW_DOCKBAR_BOTTOM,
     true},
    {"TheSameBarTwice",
     2,
     {J{{"BarID", AFX_IDW_TOOLBAR}, {"DockBarID", AFX_IDW_DOCKBAR_BOTTOM}},
      J{{"BarID", AFX_IDW_TOOLBAR}, {"Visible", 0}}},
     AFX_IDW_DOCKBAR_BOTTOM,
     true,
     "bar 59392 twice"},
    {"TextForNumbers",
     1,
     {J{{"BarID", "0xE800"}, {"Visible", "no"}, {"DockBarID", "bottom"}}},
     AFX_IDW_DOCKBAR_TOP,
     true},
    {"AllBinaryGarbage",
     1,
     {J{{"BarID", J{{"base64", "AAECAw=="}}}, {"Floating", J{{"hex", "ff"}}}}},
     AFX_IDW_DOCKBAR_TOP,
     true},
    {"StatusBarMovedToASide",
     1,
     {J{{"BarID", AFX_IDW_STATUS_BAR}, {"DockBarID", AFX_IDW_DOCKBAR_LEFT}, {"Floating", 1}}},
     AFX_IDW_DOCKBAR_TOP,
     true},
    {"BadDockBackPlace",
     1,
     {J{{"BarID", AFX_IDW_TOOLBAR},
        {"Floating", 1},
        {"XPos", 100},
        {"YPos", 100},
        {"MRUDockID", 0xE899},
        {"MRURow", -7}}},
     0,
     true,
     "side 59545, which is not a side of this window"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoredLayout, testing::ValuesIn(kStoredCases),
                         [](const testing::TestParamInfo<StoredCase>& info) {
                             // Without this the cases would be numbered. The name shows directly
                             // which layout failed.
                             return std::string(info.param.name);
                         });

TEST_F(DockTest, AStatusBarThatIsInNoDockBarIsNeverMovedByAStoredLayout) {
    // The section asks for a side and for floating at once, and neither may be applied to a bar
    // that was not docked through a dock bar.
    writeSettings(LayoutJson(
        1,
        {J{{"BarID", AFX_IDW_STATUS_BAR}, {"DockBarID", AFX_IDW_DOCKBAR_LEFT}, {"Floating", 1}}}));
    makeFrame();
    CRect before = screenRect(*status);
    frame->LoadBarState("Dock");
    // The parent is checked as well as the rectangle, because a move into a dock bar or tool
    // window would change it even if the position happened to match.
    EXPECT_EQ(status->m_pDockBar, nullptr);
    EXPECT_EQ(status->GetParent(), frame);
    EXPECT_EQ(screenRect(*status), before);
}

TEST_F(DockTest, ABadDockBackPlaceIsForgottenAndTheDefaultSideTaken) {
    // The floating place is usable and must be applied. Only the side to return to is wrong, since
    // the bar below accepts just top and bottom.
    writeSettings(LayoutJson(1, {J{{"BarID", AFX_IDW_TOOLBAR},
                                   {"Floating", 1},
                                   {"XPos", 100},
                                   {"YPos", 100},
                                   {"MRUDockID", AFX_IDW_DOCKBAR_LEFT}}}));
    makeFrame();
    // CBRS_BOTTOM makes the bottom the default side, so the result can be told from a fallback to
    // the top.
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_GRIPPER,
                           CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    frame->LoadBarState("Dock");
    ASSERT_TRUE(bar.IsFloating());
    bar.m_pDockContext->ToggleDocking(); // the left side is not for this bar
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_BOTTOM));
}

TEST_F(DockTest, ACorruptSettingsFileGivesTheDefaultLayoutAWarningAndIsKept) {
    // The first text breaks off inside a key and does not parse. The second is valid JSON, but its
    // version is 9 where LayoutJson writes 1. Both must be treated as a bad file.
    for (const char* text :
         {"{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"Dock-Su",
          "{\"format\": \"Pellorin settings\", \"version\": 9, \"sections\": {}}"}) {
        writeSettings(text);
        makeFrame();
        CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
        testing::internal::CaptureStderr();
        frame->LoadBarState("Dock");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("settings.json.bad"), std::string::npos) << err;
        // The copy must match the text byte for byte. The second pass expects its own text under
        // the same name, so an older copy has to be replaced.
        EXPECT_EQ(ReadText(settingsFile().string() + ".bad"), text);
        EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
        // The next save writes a good file.
        frame->SaveBarState("Dock");
        // Flushing first makes sure that the parse below reads the layout just saved and not the
        // bad text.
        EXPECT_TRUE(app->FlushProfile());
        EXPECT_NO_THROW(nlohmann::json::parse(ReadText(settingsFile())));
        // Ends the run as restart does, but without saving. Dropping the settings in memory makes
        // the next pass read its own file, and clearing specs keeps this pass's bar out of it.
        destroyFrame();
        specs.clear();
        app.reset();
        pl::res::ReleaseUserSettings();
        app = std::make_unique<CWinApp>("Pellorin");
        app->SetRegistryKey("Zemb");
    }
}
