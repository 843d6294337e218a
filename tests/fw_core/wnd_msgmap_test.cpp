// Window messages through CWnd's message maps: a derived entry overrides the base one, other
// messages fall through to the base map and then to the default procedure; parameters arrive
// cracked; the object is attached before the window's first messages; Default and
// GetCurrentMessage inside handlers.
#include <string>
#include <vector>

#include "fw_fixture.h"
#include "platform/fw/cpoint.h"
#include "platform/fw/cstring.h"
#include "platform/fw/dc.h"

namespace {

constexpr UINT WM_BOTH = WM_USER + 1;      // handled by base and derived
constexpr UINT WM_BASE_ONLY = WM_USER + 2; // handled by the base only
constexpr UINT WM_NOBODY = WM_USER + 3;    // no entry anywhere
constexpr UINT WM_NESTED = WM_USER + 4;    // sends WM_BASE_ONLY to itself from its handler

// One log serves the handlers of both window classes, so it shows their order across classes.
// SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class CBaseWnd : public CWnd {
public:
    // The base answers 1 and the derived handler 2, so the result of SendMessage alone tells which
    // one ran.
    LRESULT OnBoth(WPARAM, LPARAM) {
        Calls().push_back("base:both");
        return 1;
    }
    LRESULT OnBaseOnly(WPARAM wParam, LPARAM lParam) {
        Calls().push_back("base:only");
        // The message is copied because the pointer stands for whatever message is current, which
        // changes once this handler returns.
        const MSG* pMsg = GetCurrentMessage();
        m_current.push_back(*pMsg);
        return static_cast<LRESULT>(wParam) + lParam;
    }

    std::vector<MSG> m_current;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_MESSAGE(WM_BOTH, &CBaseWnd::OnBoth)
ON_MESSAGE(WM_BASE_ONLY, &CBaseWnd::OnBaseOnly)
END_MESSAGE_MAP()

UINT RegisteredMessage() {
    // Registered on the first call, which SetUp makes once the platform is running; later tests
    // reuse the number.
    static const UINT nMsg = RegisterWindowMessageA("FwCoreTestMessage");
    return nMsg;
}
// The message map entry names this variable, not a constant, because the number is known only at
// run time. It is 0 until SetUp fills it in, which must happen before a window is sent the
// message.
UINT g_nRegistered = 0;

class CDerivedWnd : public CBaseWnd {
public:
    // What the creation messages saw of the object.
    bool m_bAttachedAtNcCreate = false;
    bool m_bAttachedAtCreate = false;
    std::string m_createName;
    // Any value but 0 is returned from OnCreate in place of the base class's answer; -1 makes the
    // creation fail.
    int m_nCreateResult = 0;

    LRESULT OnDerivedBoth(WPARAM, LPARAM) {
        Calls().push_back("derived:both");
        return 2;
    }
    LRESULT OnNested(WPARAM, LPARAM) {
        // The inner handler records its message first, so m_current ends up with WM_BASE_ONLY at
        // index 0 and WM_NESTED at index 1.
        SendMessage(WM_BASE_ONLY, 5, 6);
        // Back from the nested message, the current message is this one again.
        m_current.push_back(*GetCurrentMessage());
        return 0;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 3; }

    BOOL OnNcCreate(LPCREATESTRUCT lpcs) {
        // The test of m_hWnd makes sure that the object already knows its handle, besides being
        // found in the map.
        m_bAttachedAtNcCreate = FromHandlePermanent(m_hWnd) == this && m_hWnd;
        // The base class's answer has to be passed on, since FALSE from WM_NCCREATE stops the
        // creation.
        return CWnd::OnNcCreate(lpcs);
    }
    int OnCreate(LPCREATESTRUCT lpcs) {
        m_bAttachedAtCreate = FromHandlePermanent(m_hWnd) == this;
        // A window can be created without a name, and a std::string must not be built from a null
        // pointer.
        m_createName = lpcs->lpszName ? lpcs->lpszName : "";
        if (m_nCreateResult != 0) return m_nCreateResult;
        return CWnd::OnCreate(lpcs);
    }
    void OnMouseMove(UINT nFlags, CPoint point) {
        m_mouse.push_back({nFlags, point});
        CWnd::OnMouseMove(nFlags, point);
    }
    void OnSize(UINT nType, int cx, int cy) { m_sizes.push_back({nType, cx, cy}); }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
        m_keys.push_back({nChar, nRepCnt, nFlags});
    }
    // The pointers are kept for comparison only. One to a temporary object would dangle after the
    // next AfxDeleteTempMaps.
    void OnSetFocus(CWnd* pOldWnd) { m_focusFrom.push_back(pOldWnd); }
    // A fixed answer that the default procedure would not give for a point outside the window, so
    // it proves that this handler replied.
    LRESULT OnNcHitTest(CPoint point) {
        m_hitPoints.push_back(point);
        return HTCAPTION;
    }
    // Counts instead of deleting the object, because the tests keep these windows on the stack.
    void PostNcDestroy() override { ++m_nPostNcDestroy; }

    struct Mouse {
        UINT nFlags;
        CPoint point;
    };
    struct Size {
        UINT nType;
        int cx, cy;
    };
    struct Key {
        UINT nChar, nRepCnt, nFlags;
    };
    std::vector<Mouse> m_mouse;
    std::vector<Size> m_sizes;
    std::vector<Key> m_keys;
    std::vector<CWnd*> m_focusFrom;
    std::vector<CPoint> m_hitPoints;
    int m_nPostNcDestroy = 0;

    DECLARE_MESSAGE_MAP()
};

// WM_BASE_ONLY has no row here, so its lookup goes on to CBaseWnd's map. The ON_WM_ rows name no
// handler: each binds to the member with the fixed name and signature for its message, such as
// OnSize for ON_WM_SIZE.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_MESSAGE(WM_BOTH, &CDerivedWnd::OnDerivedBoth)
ON_MESSAGE(WM_NESTED, &CDerivedWnd::OnNested)
ON_REGISTERED_MESSAGE(g_nRegistered, &CDerivedWnd::OnRegistered)
ON_WM_NCCREATE()
ON_WM_CREATE()
ON_WM_MOUSEMOVE()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

class WndMsgMapTest : public FwTest {
protected:
    // The platform has to be up before a message can be registered, and the number has to be set
    // before a test makes a window.
    void SetUp() override {
        FwTest::SetUp();
        Calls().clear();
        g_nRegistered = RegisteredMessage();
    }
    // A top-level framework window (default class) holding the object.
    bool make(CDerivedWnd& wnd, LPCSTR lpszName = "framework") {
        return wnd.CreateEx(0, nullptr, lpszName, WS_POPUP | WS_VISIBLE, 20, 30, 200, 100, nullptr,
                            nullptr) != FALSE;
    }
};

TEST_F(WndMsgMapTest, TheObjectIsAttachedBeforeItsFirstMessages) {
    CDerivedWnd wnd;
    ASSERT_TRUE(make(wnd, "hello"));
    // These flags were taken inside the creation handlers. Looking at m_hWnd now could not tell
    // whether it was set in time.
    EXPECT_TRUE(wnd.m_bAttachedAtNcCreate);
    EXPECT_TRUE(wnd.m_bAttachedAtCreate);
    EXPECT_EQ(wnd.m_createName, "hello");
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    char szClass[64] = {};
    // make() passes no class name, so CreateEx falls back to the framework's own class.
    GetClassNameA(wnd.m_hWnd, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "AfxWnd");
}

TEST_F(WndMsgMapTest, FailedCreationLeavesTheObjectDetached) {
    CDerivedWnd wnd;
    // WM_NCCREATE still succeeds and WM_CREATE then fails, so a window exists for a moment and is
    // destroyed again. That is why PostNcDestroy runs once although CreateEx returns FALSE; a
    // class that deletes itself there would be gone by then.
    wnd.m_nCreateResult = -1;
    EXPECT_FALSE(make(wnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    // The object can make a window afterwards.
    wnd.m_nCreateResult = 0;
    EXPECT_TRUE(make(wnd));
    EXPECT_TRUE(IsWindow(wnd.m_hWnd));
}

TEST_F(WndMsgMapTest, DerivedEntryOverridesBaseEntryAndTheRestFallsThrough) {
    CDerivedWnd wnd;
    ASSERT_TRUE(make(wnd));
    EXPECT_EQ(wnd.SendMessage(WM_BOTH), 2);
    // OnBaseOnly returns the sum of its parameters, 3 + 4 = 7, so both arrived unchanged.
    EXPECT_EQ(wnd.SendMessage(WM_BASE_ONLY, 3, 4), 7);
    // No entry: the default procedure answers, which for a private message is 0 ...
    EXPECT_EQ(wnd.SendMessage(WM_NOBODY, 1, 1), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"derived:both", "base:only"}));
    // ... and does its usual work for a standard one.
    wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("set by default"));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(text, "set by default");

    // The base class's own object knows nothing of the derived entries.
    CBaseWnd base;
    ASSERT_TRUE(base.CreateEx(0, nullptr, "base", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(base.SendMessage(WM_BOTH), 1);
    EXPECT_EQ(base.SendMessage(WM_NESTED), 0);
}

TEST_F(WndMsgMapTest, RegisteredMessagesFindTheirEntry) {
    // Registered messages are numbered from 0xC000 to 0xFFFF, so this also rules out the initial
    // 0.
    ASSERT_GE(g_nRegistered, 0xC000u);
    CDerivedWnd wnd;
    ASSERT_TRUE(make(wnd));
    EXPECT_EQ(wnd.SendMessage(g_nRegistered, 5), 15);
    // Another name gets another number, which matches no row; the default procedure answers 0
    // where OnRegistered would give 15.
    EXPECT_EQ(wnd.SendMessage(RegisterWindowMessageA("FwCoreOtherMessage"), 5), 0);
}

TEST_F(WndMsgMapTest, ParametersArriveCracked) {
    CDerivedWnd wnd;
    ASSERT_TRUE(make(wnd));
    CDerivedWnd other;
    ASSERT_TRUE(make(other));

    // Coordinates are signed 16-bit words. -5 travels as 0xFFFB and must be sign-extended, or it
    // would arrive as 65531.
    wnd.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 300));
    ASSERT_EQ(wnd.m_mouse.size(), 1u);
    EXPECT_EQ(wnd.m_mouse[0].nFlags, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(wnd.m_mouse[0].point, CPoint(-5, 300));

    // Creating the window may have recorded sizes of its own, which would upset the count below.
    wnd.m_sizes.clear();
    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 400));
    ASSERT_EQ(wnd.m_sizes.size(), 1u);
    EXPECT_EQ(wnd.m_sizes[0].nType, static_cast<UINT>(SIZE_MAXIMIZED));
    EXPECT_EQ(wnd.m_sizes[0].cx, 640);
    EXPECT_EQ(wnd.m_sizes[0].cy, 400);

    // The low word is the repeat count, 3. The high word holds the flags: scan code 0x1C, plus
    // 0x4000 for a key that was already down.
    wnd.SendMessage(WM_KEYDOWN, VK_RETURN, MAKELPARAM(3, 0x401C));
    ASSERT_EQ(wnd.m_keys.size(), 1u);
    EXPECT_EQ(wnd.m_keys[0].nChar, static_cast<UINT>(VK_RETURN));
    EXPECT_EQ(wnd.m_keys[0].nRepCnt, 3u);
    EXPECT_EQ(wnd.m_keys[0].nFlags, 0x401Cu);

    // A window handle becomes its object: the permanent one where there is one. (Creating the
    // windows has moved the real focus already.)
    wnd.m_focusFrom.clear();
    wnd.SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(other.m_hWnd));
    // A zero handle means that no window lost the focus, and the handler gets a null pointer.
    wnd.SendMessage(WM_SETFOCUS, 0);
    ASSERT_EQ(wnd.m_focusFrom.size(), 2u);
    EXPECT_EQ(wnd.m_focusFrom[0], &other);
    EXPECT_EQ(wnd.m_focusFrom[1], nullptr);

    // Both coordinates are negative, as on a screen left of or above the primary one, so both
    // words need sign extension.
    EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(-100, -2)), HTCAPTION);
    ASSERT_FALSE(wnd.m_hitPoints.empty());
    // Just the last point is compared, since other hit tests may have come before this one.
    EXPECT_EQ(wnd.m_hitPoints.back(), CPoint(-100, -2));
}

TEST_F(WndMsgMapTest, CurrentMessageIsTheInnermostOneAndComesBackAfterANestedSend) {
    CDerivedWnd wnd;
    ASSERT_TRUE(make(wnd));
    wnd.SendMessage(WM_NESTED, 11, 12);
    // Index 0 is the inner message, recorded while the outer handler was still running; index 1
    // shows the outer one restored with its own parameters, 11 and 12.
    ASSERT_EQ(wnd.m_current.size(), 2u);
    EXPECT_EQ(wnd.m_current[0].hwnd, wnd.m_hWnd);
    EXPECT_EQ(wnd.m_current[0].message, WM_BASE_ONLY);
    EXPECT_EQ(wnd.m_current[0].wParam, 5u);
    EXPECT_EQ(wnd.m_current[0].lParam, 6);
    EXPECT_EQ(wnd.m_current[1].message, WM_NESTED);
    EXPECT_EQ(wnd.m_current[1].wParam, 11u);
    EXPECT_EQ(wnd.m_current[1].lParam, 12);
}

TEST_F(WndMsgMapTest, DestroyingTheWindowDetachesTheObject) {
    CDerivedWnd wnd;
    ASSERT_TRUE(make(wnd));
    // Saved first, because the object loses its handle when the window is destroyed.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    // With no window attached there is nothing to destroy; the call reports FALSE.
    EXPECT_FALSE(wnd.DestroyWindow());
}

TEST_F(WndMsgMapTest, ObjectDestructorDestroysItsWindow) {
    HWND hWnd = nullptr;
    {
        // Neither CDerivedWnd nor CBaseWnd has a destructor of its own, so the window is destroyed
        // from a base destructor. By then virtual calls no longer reach the derived overrides,
        // PostNcDestroy among them.
        CDerivedWnd wnd;
        ASSERT_TRUE(make(wnd));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// ---- Default inside handlers
// ---------------------------------------------------------------------

class CDefaultingWnd : public CWnd {
public:
    // Lets the default procedure set the text, then reads what it did.
    LRESULT OnSetTextMsg(WPARAM, LPARAM) {
        // Default takes no arguments, as it works on the current message and its parameters. It
        // has to run before the text is read, or GetWindowText would still return the old text.
        LRESULT lResult = Default();
        char szText[64] = {};
        GetWindowText(szText, sizeof szText);
        m_seenAfterDefault = szText;
        return lResult;
    }
    // The position the window manager asks for is changed before the default processing.
    void OnWindowPosChanging(WINDOWPOS* lpwndpos) {
        // With SWP_NOSIZE set, cx is ignored, so the width is replaced only when a size is really
        // being set.
        if (!(lpwndpos->flags & SWP_NOSIZE)) lpwndpos->cx = 123;
        CWnd::OnWindowPosChanging(lpwndpos);
    }

    std::string m_seenAfterDefault;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDefaultingWnd, CWnd)
ON_MESSAGE(WM_SETTEXT, &CDefaultingWnd::OnSetTextMsg)
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

TEST_F(WndMsgMapTest, DefaultRunsTheCurrentMessageThroughTheDefaultProcedure) {
    CDefaultingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "first", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_TRUE(wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("second")));
    EXPECT_EQ(wnd.m_seenAfterDefault, "second");

    // Default passes the handler's changes to the WINDOWPOS on.
    wnd.SetWindowPos(nullptr, 0, 0, 300, 60, SWP_NOMOVE | SWP_NOZORDER);
    RECT rc;
    wnd.GetWindowRect(&rc);
    // 300 was asked for and the handler made it 123; the height of 60, which it left alone, comes
    // through.
    EXPECT_EQ(rc.right - rc.left, 123);
    EXPECT_EQ(rc.bottom - rc.top, 60);
}

class CErasingWnd : public CWnd {
public:
    BOOL OnEraseBkgnd(CDC* pDC) {
        // The handle is stored and not the CDC pointer, because the object may be a temporary one.
        m_hDCSeen = pDC ? pDC->m_hDC : nullptr;
        // TRUE tells the sender that the background is done, and the test checks for this answer.
        return TRUE;
    }
    HDC m_hDCSeen = nullptr;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CErasingWnd, CWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST_F(WndMsgMapTest, DeviceContextsArriveAsObjectsOfTheirHandle) {
    CErasingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CDC* pDC = wnd.GetDC();
    ASSERT_NE(pDC, nullptr);
    ASSERT_NE(pDC->m_hDC, nullptr);
    EXPECT_EQ(wnd.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->m_hDC)), TRUE);
    EXPECT_EQ(wnd.m_hDCSeen, pDC->m_hDC);
    // Each GetDC needs its ReleaseDC, which answers 1 when the context was released.
    EXPECT_EQ(wnd.ReleaseDC(pDC), 1);
}

} // namespace
