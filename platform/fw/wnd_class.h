// The framework's window classes: the standard ones registered on first use, classes made to
// measure by AfxRegisterWndClass, and the test CreateEx uses to tell framework classes apart.
#pragma once

#include "platform/win/types.h"

// Standard classes, all with the framework's window procedure.
#define AFX_WND_REG 0x00001            // "AfxWnd": plain windows and controls of our own
#define AFX_WNDCONTROLBAR_REG 0x00002  // "AfxControlBar": control bars, button-face background
#define AFX_WNDMDIFRAME_REG 0x00004    // "AfxMDIFrame": MDI main frames
#define AFX_WNDFRAMEORVIEW_REG 0x00008 // "AfxFrameOrView": frames and views

extern const char _afxWnd[];
extern const char _afxWndControlBar[];
extern const char _afxWndMDIFrame[];
extern const char _afxWndFrameOrView[];

// Registers the classes named by the AFX_xxx_REG bits that are not registered yet.
BOOL AfxDeferRegisterClass(LONG fToRegister);

// A class with the framework's procedure and the given looks; the same arguments give the same
// class. The returned name stays valid for the program's life.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                           HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// Registers lpWndClass unless a class of that name is already there.
BOOL AfxRegisterClass(WNDCLASSA* lpWndClass);

// True when windows of the class are created with AfxWndProc as their procedure.
bool AfxClassUsesFrameworkProc(HINSTANCE hInstance, LPCSTR lpszClassName);
