// The multiple-document interface: the "MDIClient" window class and the default procedures of
// MDI frames and of the document windows (MDI children) inside the client.
#pragma once

#include "platform/win/window.h"

#ifndef RC_INVOKED

// What a frame's procedure calls for the messages it does not handle; hWndMDIClient is the
// frame's MDI client (or NULL before it exists).
LRESULT DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
// What an MDI child's procedure calls for the messages it does not handle.
LRESULT DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Turns Ctrl+F4, Ctrl+F6 and Ctrl+Tab (with Shift: backwards) into the active child's system
// commands; TRUE when the message was used.
BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
// Creates a child of an MDI client as WM_MDICREATE does.
HWND CreateMDIWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                      int nWidth, int nHeight, HWND hWndParent, HINSTANCE hInstance,
                      LPARAM lParam);
#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA
#define CreateMDIWindow CreateMDIWindowA

#endif // RC_INVOKED
