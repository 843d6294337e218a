// The window manager's API: classes, windows, messages, input, timers, painting, metrics.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/types.h"

// ---- window classes -----------------------------------------------------------------------------
ATOM RegisterClassExA(const WNDCLASSEXA* lpwcx);
ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
// Fails while a window of the class still exists, so destroy the windows first.
BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEXA lpwcx);
BOOL GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass);
int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);
DWORD GetClassLongA(HWND hWnd, int nIndex);
DWORD SetClassLongA(HWND hWnd, int nIndex, LONG dwNewLong);
// These names are plain text substitutions: a method called GetClassName becomes GetClassNameA
// wherever this header is included. Its declaration and its callers must both see the header, or
// the names differ at link time.
#define RegisterClassEx RegisterClassExA
#define RegisterClass RegisterClassA
#define UnregisterClass UnregisterClassA
#define GetClassInfoEx GetClassInfoExA
#define GetClassInfo GetClassInfoA
#define GetClassName GetClassNameA
#define GetClassLong GetClassLongA
#define SetClassLong SetClassLongA
#define GetClassLongPtr GetClassLongA
#define SetClassLongPtr SetClassLongA

// ---- windows -------------------------------------------------------------------------------------
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                     int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam);
#define CreateWindowEx CreateWindowExA
// A macro that supplies 0 as the extended style, so it has no address to take, and an argument
// containing a bare comma needs parentheses. CreateWindow expands to this name and then on to
// CreateWindowExA.
#define CreateWindowA(cls, name, style, x, y, w, h, parent, menu, inst, param)                    \
    CreateWindowExA(0, cls, name, style, x, y, w, h, parent, menu, inst, param)
#define CreateWindow CreateWindowA
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
// cx and cy are a width and a height, not the far corner; SWP_NOMOVE and SWP_NOSIZE make the call
// ignore the matching pair.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL BringWindowToTop(HWND hWnd);
// Screen coordinates, whereas GetClientRect gives a rectangle starting at 0,0, whose right and
// bottom are therefore the width and height.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
// Turns a wanted client rectangle into the window rectangle round it. With a client at 0,0 the
// left and top come out negative, so use the differences as the size. Space for scroll bars is not
// added.
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
// A null window stands for the screen. A RECT can be converted by passing it as two points with
// cPoints 2.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
// Set the structure's length field before the call.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);

// For a popup window this can be the owner; GetAncestor with GA_PARENT leaves owners out.
HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetAncestor(HWND hwnd, UINT gaFlags);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetTopWindow(HWND hWnd);
HWND GetNextWindow(HWND hWnd, UINT wCmd);
HWND GetDesktopWindow();
BOOL IsChild(HWND hWndParent, HWND hWnd);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
// Takes a screen point, unlike the two calls below, which take client coordinates of the parent.
HWND WindowFromPoint(POINT Point);
// The child under a point of the parent's client area, hidden and disabled ones included; the
// parent itself when the point is over no child, NULL when it is outside the parent.
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);
// The same, passing over the children that uFlags (CWP_SKIP...) name.
HWND ChildWindowFromPointEx(HWND hWndParent, POINT Point, UINT uFlags);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
#define FindWindow FindWindowA

LONG GetWindowLongA(HWND hWnd, int nIndex);
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);
// LONG_PTR is as wide as a pointer, so object pointers and window procedures belong in this pair.
// A result of 0 may be a stored zero as well as a failure.
LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA

// nMaxCount includes the closing null: a text of 5 characters needs a buffer of 6, so allocate
// GetWindowTextLength plus one.
int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLengthA(HWND hWnd);
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define SetWindowText SetWindowTextA

BOOL SetPropA(HWND hWnd, LPCSTR lpString, HANDLE hData);
HANDLE GetPropA(HWND hWnd, LPCSTR lpString);
// Hands back the stored handle without freeing what it refers to; that stays with the caller.
HANDLE RemovePropA(HWND hWnd, LPCSTR lpString);
#define SetProp SetPropA
#define GetProp GetPropA
#define RemoveProp RemovePropA

HMENU GetMenu(HWND hWnd);
// The window's destruction also destroys the menu attached to it, but a menu replaced here is left
// to the caller to destroy.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);

// ---- messages -------------------------------------------------------------------------------------
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so a pointer to a local variable must not travel in the
// parameters. SendMessage waits for the result.
BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// Three outcomes in a BOOL: 0 for WM_QUIT, -1 for an error, otherwise nonzero. A plain truth test
// takes -1 for a message.
BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Call it before DispatchMessage: it queues the WM_CHAR that belongs to a key press.
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessageA(const MSG* lpMsg);
BOOL WaitMessage();
LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Subclassing code passes messages to the earlier procedure through this call rather than calling
// the pointer directly.
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LONG GetMessageTime();
DWORD GetMessagePos();
BOOL InSendMessage();
UINT RegisterWindowMessageA(LPCSTR lpString);
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA
#define RegisterWindowMessage RegisterWindowMessageA

// With a null window the nIDEvent of a new timer is ignored, and the returned identifier is the
// one KillTimer needs.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
// Wraps to 0 after about 49.7 days. Subtract as unsigned and compare the difference: 0x00000010 -
// 0xFFFFFFF0 is 0x20, or 32 ms, across the wrap.
DWORD GetTickCount();

// ---- input ----------------------------------------------------------------------------------------
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetCapture(HWND hWnd);
// The window losing the capture gets WM_CAPTURECHANGED, so drag state should be ready for that
// message before this call.
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
// Of the windows owned by hWnd (directly or through others), the one that was active last; hWnd
// itself when that was hWnd, when it owns none, or when it is a child or an owned window.
HWND GetLastActivePopup(HWND hWnd);
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
// A negative result means the key is down; the low bit is the toggle state. It reflects the
// messages read so far, while GetAsyncKeyState asks about this moment.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
BOOL GetKeyboardState(BYTE* lpKeyState);
// One request gives one notice: after WM_MOUSELEAVE arrives, tracking must be asked for again.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
#define LoadCursor LoadCursorA
// Moves a counter, and the cursor shows while it is 0 or more, so hides and shows must balance.
int ShowCursor(BOOL bShow);
UINT GetDoubleClickTime();
BOOL MessageBeep(UINT uType);

// Carets (one per program, as on the platform).
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hWnd);
// Hides add up: two calls need two ShowCaret calls before the caret is seen again.
BOOL HideCaret(HWND hWnd);
BOOL SetCaretPos(int X, int Y);
BOOL GetCaretPos(LPPOINT lpPoint);
UINT GetCaretBlinkTime();

// ---- painting -------------------------------------------------------------------------------------
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL ValidateRgn(HWND hWnd, HRGN hRgn);
// Sends WM_PAINT straight to the window procedure, and does nothing when the update region is
// empty.
BOOL UpdateWindow(HWND hWnd);
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
// Validates the update region; a WM_PAINT handler that leaves the region invalid is sent the
// message again and again. Pair with EndPaint.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC GetDC(HWND hWnd);
HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);
HDC GetWindowDC(HWND hWnd);
// Pairs with GetDC, GetDCEx and GetWindowDC; a context from BeginPaint goes to EndPaint instead.
int ReleaseDC(HWND hWnd, HDC hDC);
HWND WindowFromDC(HDC hDC);
BOOL LockWindowUpdate(HWND hWndLock);
BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);

// Separate bits, to be joined with | for GetDCEx. The last two say whether hrgnClip is cut out of
// the visible region or intersected with it.
#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L

// ---- hooks ----------------------------------------------------------------------------------------
// Only the creation hook of the computer-based-training family is offered: it sees a window
// after it exists and before its first message, which is how a framework attaches its objects.
typedef struct HHOOK__* HHOOK;
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
#define WH_CBT 5
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
// What lParam points to when the code is HCBT_CREATEWND; wParam is the new window's handle.
typedef struct tagCBT_CREATEWNDA {
    LPCREATESTRUCTA lpcs;
    HWND hwndInsertAfter;
} CBT_CREATEWNDA, CBT_CREATEWND, *LPCBT_CREATEWNDA;
HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
// A hook procedure ends by calling this and returning its result, so that hooks installed earlier
// also see the event.
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
#define SetWindowsHookEx SetWindowsHookExA

// ---- metrics --------------------------------------------------------------------------------------
int GetSystemMetrics(int nIndex);
