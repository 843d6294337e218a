// Message maps and command routing on plain command targets: entries that override their base
// class's, ranges, the EX forms, notifications, handler lookup, a chain of targets as frames
// build it, and command-update passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fw/cmdtarget.h"
#include "platform/fw/cmdui.h"

namespace {

enum : UINT {
    ID_A = 100,
    ID_B = 101,
    ID_C = 102,
    ID_RANGE_FIRST = 200,
    ID_RANGE_LAST = 209,
    ID_NOBODY = 300,
};

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class CBaseTarget : public CCmdTarget {
public:
    void OnA() { Calls().push_back("base:A"); }
    void OnB() { Calls().push_back("base:B"); }
    void OnRange(UINT nID) { Calls().push_back("base:range " + std::to_string(nID)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_COMMAND(ID_A, &CBaseTarget::OnA)
ON_COMMAND(ID_B, &CBaseTarget::OnB)
ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &CBaseTarget::OnRange)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
public:
    void OnDerivedA() { Calls().push_back("derived:A"); }
    BOOL OnC(UINT nID) {
        Calls().push_back("derived:C " + std::to_string(nID));
        return m_bTakeC;
    }
    BOOL m_bTakeC = TRUE;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_COMMAND(ID_A, &CDerivedTarget::OnDerivedA)
ON_COMMAND_EX(ID_C, &ThisClass::OnC)
END_MESSAGE_MAP()

BOOL Command(CCmdTarget& target, UINT nID) {
    return target.OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

class CmdRoutingTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
};

TEST_F(CmdRoutingTest, DerivedEntryWinsAndOtherIdsFallThroughToTheBaseMap) {
    CDerivedTarget target;
    EXPECT_TRUE(Command(target, ID_A));
    EXPECT_TRUE(Command(target, ID_B));
    EXPECT_FALSE(Command(target, ID_NOBODY));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"derived:A", "base:B"}));

    // The base class alone still has its own handler.
    CBaseTarget base;
    Calls().clear();
    EXPECT_TRUE(Command(base, ID_A));
    EXPECT_EQ(Calls(), std::vector<std::string>{"base:A"});
}

TEST_F(CmdRoutingTest, RangeHandlerSeesTheIdAndOnlyIdsInsideTheRange) {
    struct Case {
        UINT nID;
        bool bHandled;
    };
    const Case cases[] = {{ID_RANGE_FIRST - 1, false},
                          {ID_RANGE_FIRST, true},
                          {ID_RANGE_FIRST + 4, true},
                          {ID_RANGE_LAST, true},
                          {ID_RANGE_LAST + 1, false}};
    CDerivedTarget target;
    for (const Case& c : cases) {
        Calls().clear();
        EXPECT_EQ(Command(target, c.nID), c.bHandled ? TRUE : FALSE) << c.nID;
        if (c.bHandled)
            EXPECT_EQ(Calls(), std::vector<std::string>{"base:range " + std::to_string(c.nID)});
        else
            EXPECT_TRUE(Calls().empty()) << c.nID;
    }
}

TEST_F(CmdRoutingTest, CommandExAnswersWhatTheHandlerReturns) {
    CDerivedTarget target;
    EXPECT_TRUE(Command(target, ID_C));
    target.m_bTakeC = FALSE;
    EXPECT_FALSE(Command(target, ID_C));
    // Called both times: FALSE only lets routing go on.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"derived:C 102", "derived:C 102"}));
}

TEST_F(CmdRoutingTest, HandlerInfoDescribesTheHandlerWithoutCallingIt) {
    CDerivedTarget target;
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    EXPECT_TRUE(target.OnCmdMsg(ID_A, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_NE(info.pmf, nullptr);
    EXPECT_TRUE(Calls().empty());

    AFX_CMDHANDLERINFO none{nullptr, nullptr};
    EXPECT_FALSE(target.OnCmdMsg(ID_NOBODY, CN_COMMAND, nullptr, &none));
    EXPECT_EQ(none.pTarget, nullptr);
}

// ---- handlers of a class whose command-target base is not its first base ------------------------

struct IExtraInterface {
    virtual ~IExtraInterface() = default;
    virtual int Value() const = 0;
    int m_nPadding[5] = {1, 2, 3, 4, 5};
};

class CSecondBaseTarget : public IExtraInterface, public CCmdTarget {
public:
    int Value() const override { return m_nValue; }
    void OnA() { Calls().push_back("second-base:A " + std::to_string(m_nValue)); }
    void OnUpdateA(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nValue); }
    int m_nValue = 2;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSecondBaseTarget, CCmdTarget)
ON_COMMAND(ID_A, &CSecondBaseTarget::OnA)
ON_UPDATE_COMMAND_UI(ID_A, &CSecondBaseTarget::OnUpdateA)
END_MESSAGE_MAP()

class CRecordingCmdUI : public CCmdUI {
public:
    std::vector<BOOL> m_enables;
    int m_nCheck = -1;
    std::string m_text;

    void Enable(BOOL bOn) override {
        m_enables.push_back(bOn);
        CCmdUI::Enable(bOn);
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetText(LPCSTR lpszText) override { m_text = lpszText; }
};

TEST_F(CmdRoutingTest, HandlersOfANonFirstBaseSeeTheirOwnObject) {
    CSecondBaseTarget target;
    target.m_nValue = 7;
    CCmdTarget* pTarget = &target; // the command target lies past the interface's data
    ASSERT_NE(static_cast<void*>(pTarget), static_cast<void*>(&target));
    EXPECT_TRUE(Command(*pTarget, ID_A));
    EXPECT_EQ(Calls(), std::vector<std::string>{"second-base:A 7"});

    CRecordingCmdUI ui;
    ui.m_nID = ID_A;
    EXPECT_TRUE(ui.DoUpdate(pTarget, FALSE));
    EXPECT_EQ(ui.m_nCheck, 7);
}

// ---- notifications
// --------------------------------------------------------------------------------

constexpr UINT kCodeDropDown = TBN_FIRST - 10; // notification codes are negative
constexpr UINT kCodeOther = TBN_FIRST - 11;
constexpr UINT ID_CTRL = 40;

class CNotifyTarget : public CCmdTarget {
public:
    void OnDropDown(NMHDR* pNMHDR, LRESULT* pResult) {
        Calls().push_back("dropdown from " + std::to_string(pNMHDR->idFrom));
        *pResult = 2;
    }
    void OnRangeNotify(UINT nID, NMHDR*, LRESULT* pResult) {
        Calls().push_back("range " + std::to_string(nID));
        *pResult = 3;
    }
    BOOL OnNotifyEx(UINT nID, NMHDR*, LRESULT*) {
        Calls().push_back("ex " + std::to_string(nID));
        return FALSE;
    }
    void OnEditChange() { Calls().push_back("edit change"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyTarget, CCmdTarget)
ON_NOTIFY(kCodeDropDown, ID_CTRL, &CNotifyTarget::OnDropDown)
ON_NOTIFY_RANGE(kCodeDropDown, 50, 59, &CNotifyTarget::OnRangeNotify)
ON_NOTIFY_EX(kCodeOther, ID_CTRL, &CNotifyTarget::OnNotifyEx)
ON_EN_CHANGE(ID_CTRL, &CNotifyTarget::OnEditChange)
END_MESSAGE_MAP()

BOOL Notify(CCmdTarget& target, UINT nID, UINT nCode, LRESULT* pResult) {
    NMHDR hdr{nullptr, nID, nCode};
    AFX_NOTIFY notify{pResult, &hdr};
    return target.OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

TEST_F(CmdRoutingTest, NotificationsMatchTheirCodeAndId) {
    CNotifyTarget target;
    LRESULT lResult = 0;
    EXPECT_TRUE(Notify(target, ID_CTRL, kCodeDropDown, &lResult));
    EXPECT_EQ(lResult, 2);

    lResult = 0;
    EXPECT_TRUE(Notify(target, 55, kCodeDropDown, &lResult));
    EXPECT_EQ(lResult, 3);

    // The right id with another code, and the right code with another id, find nothing.
    EXPECT_FALSE(Notify(target, ID_CTRL, TBN_FIRST - 12, &lResult));
    EXPECT_FALSE(Notify(target, 60, kCodeDropDown, &lResult));

    // A control notification by WM_COMMAND is a different table row than WM_NOTIFY.
    EXPECT_TRUE(target.OnCmdMsg(ID_CTRL, EN_CHANGE, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(ID_CTRL, CN_COMMAND, nullptr, nullptr));

    EXPECT_EQ(Calls(), (std::vector<std::string>{"dropdown from 40", "range 55", "edit change"}));
}

TEST_F(CmdRoutingTest, NotifyExReturningFalseLeavesTheNotificationUnhandled) {
    CNotifyTarget target;
    LRESULT lResult = 0;
    EXPECT_FALSE(Notify(target, ID_CTRL, kCodeOther, &lResult));
    EXPECT_EQ(Calls(), std::vector<std::string>{"ex 40"});
}

// ---- a chain of targets
// -----------------------------------------------------------------------------

// Routes what it does not handle itself to the next target, as the frames route view, document,
// frame and application.
class CChainTarget : public CCmdTarget {
public:
    explicit CChainTarget(std::string name) : m_name(std::move(name)) {}

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
        if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pInfo)) return TRUE;
        return m_pNext ? m_pNext->OnCmdMsg(nID, nCode, pExtra, pInfo) : FALSE;
    }

    void OnShared() { Calls().push_back(m_name + ":shared"); }
    void OnOwn() { Calls().push_back(m_name + ":own"); }
    BOOL OnMaybe(UINT) {
        Calls().push_back(m_name + ":maybe");
        return FALSE;
    }
    void OnUpdateDisable(CCmdUI* pCmdUI) {
        Calls().push_back(m_name + ":update-disable");
        pCmdUI->Enable(FALSE);
    }
    void OnUpdatePass(CCmdUI* pCmdUI) {
        Calls().push_back(m_name + ":update-pass");
        pCmdUI->ContinueRouting();
    }
    void OnUpdateEnable(CCmdUI* pCmdUI) {
        Calls().push_back(m_name + ":update-enable");
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(2);
    }
    void OnUpdateCheckOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

    CCmdTarget* m_pNext = nullptr;
    std::string m_name;
};

enum : UINT {
    ID_SHARED = 1000,      // handled by the view and the frame
    ID_APP_ONLY = 1001,    // handled by the application only
    ID_MAYBE = 1002,       // the view declines by ON_COMMAND_EX, the document takes it
    ID_DISABLED = 1003,    // the document disables it, though the application has a handler
    ID_PASSED = 1004,      // the view's update handler passes it on to the frame's
    ID_UPDATE_ONLY = 1005, // enabled by an update handler; no command handler anywhere
    ID_CHECK_ONLY = 1006,  // an update handler that only checks it
};

class CViewTarget : public CChainTarget {
public:
    CViewTarget() : CChainTarget("view") {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CViewTarget, CChainTarget)
ON_COMMAND(ID_SHARED, &ThisClass::OnShared)
ON_COMMAND_EX(ID_MAYBE, &ThisClass::OnMaybe)
ON_UPDATE_COMMAND_UI(ID_PASSED, &ThisClass::OnUpdatePass)
END_MESSAGE_MAP()

class CDocTarget : public CChainTarget {
public:
    CDocTarget() : CChainTarget("doc") {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDocTarget, CChainTarget)
ON_COMMAND(ID_MAYBE, &ThisClass::OnOwn)
ON_UPDATE_COMMAND_UI(ID_DISABLED, &ThisClass::OnUpdateDisable)
ON_UPDATE_COMMAND_UI(ID_CHECK_ONLY, &ThisClass::OnUpdateCheckOnly)
END_MESSAGE_MAP()

class CFrameTarget : public CChainTarget {
public:
    CFrameTarget() : CChainTarget("frame") {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFrameTarget, CChainTarget)
ON_COMMAND(ID_SHARED, &ThisClass::OnShared)
ON_UPDATE_COMMAND_UI(ID_PASSED, &ThisClass::OnUpdateEnable)
ON_UPDATE_COMMAND_UI(ID_UPDATE_ONLY, &ThisClass::OnUpdateEnable)
END_MESSAGE_MAP()

class CAppTarget : public CChainTarget {
public:
    CAppTarget() : CChainTarget("app") {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CAppTarget, CChainTarget)
ON_COMMAND(ID_APP_ONLY, &ThisClass::OnOwn)
ON_COMMAND(ID_DISABLED, &ThisClass::OnOwn)
ON_UPDATE_COMMAND_UI(ID_DISABLED, &ThisClass::OnUpdateEnable)
END_MESSAGE_MAP()

class ChainTest : public CmdRoutingTest {
protected:
    ChainTest() {
        m_view.m_pNext = &m_doc;
        m_doc.m_pNext = &m_frame;
        m_frame.m_pNext = &m_app;
    }
    CViewTarget m_view;
    CDocTarget m_doc;
    CFrameTarget m_frame;
    CAppTarget m_app;
};

TEST_F(ChainTest, CommandsStopAtTheFirstTargetThatHandlesThem) {
    struct Case {
        UINT nID;
        BOOL bHandled;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {ID_SHARED, TRUE, {"view:shared"}},
        {ID_APP_ONLY, TRUE, {"app:own"}},
        {ID_MAYBE, TRUE, {"view:maybe", "doc:own"}},
        {ID_NOBODY, FALSE, {}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        EXPECT_EQ(Command(m_view, c.nID), c.bHandled) << c.nID;
        EXPECT_EQ(Calls(), c.calls) << c.nID;
    }
}

TEST_F(ChainTest, UpdatePassDecidesTheItemsState) {
    struct Case {
        UINT nID;
        BOOL bDisableIfNoHandler;
        BOOL bUpdateHandled;
        std::vector<BOOL> enables; // what Enable was called with, in order
        int nCheck;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // Nobody has a handler of any kind: disabled.
        {ID_NOBODY, TRUE, FALSE, {FALSE}, -1, {}},
        // ... unless the caller leaves unhandled items alone.
        {ID_NOBODY, FALSE, FALSE, {}, -1, {}},
        // A command handler further down the chain, no update handler: enabled.
        {ID_APP_ONLY, TRUE, FALSE, {TRUE}, -1, {}},
        // The first update handler decides; the application's never runs.
        {ID_DISABLED, TRUE, TRUE, {FALSE}, -1, {"doc:update-disable"}},
        // A handler that continues routing lets the next one decide.
        {ID_PASSED, TRUE, TRUE, {TRUE}, 2, {"view:update-pass", "frame:update-enable"}},
        // An update handler alone keeps an item enabled without any command handler.
        {ID_UPDATE_ONLY, TRUE, TRUE, {TRUE}, 2, {"frame:update-enable"}},
        // A handler that does not call Enable leaves the decision to the handler test.
        {ID_CHECK_ONLY, TRUE, TRUE, {FALSE}, 1, {}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        CRecordingCmdUI ui;
        ui.m_nID = c.nID;
        EXPECT_EQ(ui.DoUpdate(&m_view, c.bDisableIfNoHandler), c.bUpdateHandled) << c.nID;
        EXPECT_EQ(ui.m_enables, c.enables) << c.nID;
        EXPECT_EQ(ui.m_nCheck, c.nCheck) << c.nID;
        EXPECT_EQ(Calls(), c.calls) << c.nID;
        EXPECT_FALSE(ui.m_bContinueRouting) << c.nID;
    }
}

TEST_F(ChainTest, SeparatorsAndPopupPlaceholdersTakeNoUpdate) {
    for (UINT nID : {0u, 0xFFFFu}) {
        CRecordingCmdUI ui;
        ui.m_nID = nID;
        EXPECT_TRUE(ui.DoUpdate(&m_view, TRUE));
        EXPECT_TRUE(ui.m_enables.empty());
    }
}

TEST_F(ChainTest, TestCmdUIReportsWhetherACommandMayRun) {
    struct Case {
        UINT nID;
        BOOL bEnabled;
    };
    for (const Case& c :
         {Case{ID_DISABLED, FALSE}, Case{ID_UPDATE_ONLY, TRUE}, Case{ID_NOBODY, TRUE}}) {
        CTestCmdUI state;
        state.m_nID = c.nID;
        m_view.OnCmdMsg(c.nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        EXPECT_EQ(state.m_bEnabled, c.bEnabled) << c.nID;
    }
}

} // namespace
