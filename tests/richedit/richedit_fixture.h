// A screen with a parent window that records what a rich-edit child tells it, and helpers to
// make the window, read its text and selection, stream text in and out, and feed mouse and keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/gdi.h"
#include "platform/win/richedit.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

struct Told {
    UINT msg;
    int code;       // WM_COMMAND: the notification; WM_NOTIFY: the code
    CHARRANGE chrg; // EN_SELCHANGE's range
};

class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr DWORD kMultiline = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
    HWND make(DWORD style = kMultiline, RECT r = RECT{10, 10, 410, 210}, const char* text = "");

    std::string text() const; // WM_GETTEXT
    CHARRANGE sel() const;    // EM_EXGETSEL
    void setSel(LONG a, LONG b) const { SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(a), b); }
    void replaceSel(const char* s, bool undo = true) const {
        SendMessageA(edit, EM_REPLACESEL, undo, reinterpret_cast<LPARAM>(s));
    }
    LONG streamIn(const std::string& bytes, WPARAM format);
    std::string streamOut(WPARAM format);

    void idle() { pl::RunUntilIdle(); }
    void queueMouse(pl::InputEvent::Kind kind, POINT client);
    void mouse(pl::InputEvent::Kind kind, POINT client); // client coordinates of the edit window
    void click(POINT client);
    void doubleClick(POINT client);
    void key(int vk, bool down);
    void press(int vk) {
        key(vk, true);
        key(vk, false);
    }
    void pressWith(int modifier, int vk) {
        key(modifier, true);
        press(vk);
        key(modifier, false);
    }
    void type(const std::string& utf8);
    std::vector<Told> told(UINT msg, int code) const;

    COLORREF pixel(int x, int y) const { return pl::ScreenSurface().row(y)[x]; }
    // The edit window's client point on the screen.
    POINT screen(POINT client) const;

    pl::HeadlessBackend backend{SIZE{800, 600}};
    HWND parent = nullptr;
    HWND edit = nullptr;
    std::vector<Told> told_;

    static RichEditTest* current_;
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM);
};

// Where screenshots go (build/richedit/test-output).
std::string OutputPath(const std::string& name);
// A file of the shared RTF corpus, read whole.
std::string ReadFile(const std::string& path);
