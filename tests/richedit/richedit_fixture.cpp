/*
 * Gives each test a headless platform with a parent window, and helpers that make the edit window,
 * feed it input and read its text, selection and streams back. Input goes into the backend's queue
 * and takes effect in idle(), which the input helpers call themselves, except queueMouse, so that
 * several mouse events can be handled in one go. Notifications reach ParentProc, which finds the
 * running test through current_ and logs them in told_ for told() to filter. SetUp must come
 * before make(), which needs the parent.
 */
#include "richedit_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

RichEditTest* RichEditTest::current_ = nullptr;

// Logs WM_COMMAND and WM_NOTIFY, then passes every message on to the default handling. With
// current_ null nothing is logged.
LRESULT CALLBACK RichEditTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    RichEditTest* t = current_;
    if (t && msg == WM_COMMAND) t->told_.push_back(Told{msg, HIWORD(wParam), CHARRANGE{0, 0}});
    if (t && msg == WM_NOTIFY) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        Told n{msg, static_cast<int>(hdr->code), CHARRANGE{0, 0}};
        // Only this code is known here to carry a SELCHANGE, so the cast waits for the test. The
        // range is copied because the structure belongs to the sender.
        if (hdr->code == EN_SELCHANGE) n.chrg = reinterpret_cast<const SELCHANGE*>(lParam)->chrg;
        t->told_.push_back(n);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RichEditTest::SetUp() {
    // Set before the window is made, so that messages sent during its creation already find the
    // test.
    current_ = this;
    pl::InitPlatform(&backend);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    // Win32 takes a system colour's index plus one in place of a brush, which leaves no brush to
    // free.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "RichEditTestParent";
    RegisterClassExA(&wc);
    parent = CreateWindowExA(0, "RichEditTestParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             20, 20, 600, 450, nullptr, nullptr, nullptr, nullptr);
    idle();
}

void RichEditTest::TearDown() {
    // The platform goes first, while current_ is still set, so that messages sent during the
    // shutdown find the test.
    pl::ShutdownPlatform();
    current_ = nullptr;
}

// The rectangle holds edges, not a size: {10, 10, 410, 210} makes a window of 400 by 200. For a
// child window the menu argument is its identifier, here 7.
HWND RichEditTest::make(DWORD style, RECT r, const char* text) {
    edit = CreateWindowExA(0, RICHEDIT_CLASSA, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(7)), nullptr, nullptr);
    SetFocus(edit);
    idle();
    return edit;
}

std::string RichEditTest::text() const {
    auto n = static_cast<size_t>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
    // One more for the terminating zero, which WM_GETTEXT writes but does not count; the string is
    // then cut to what was copied.
    std::string s(n + 1, '\0');
    auto got = static_cast<size_t>(
        SendMessageA(edit, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(s.data())));
    s.resize(got);
    return s;
}

CHARRANGE RichEditTest::sel() const {
    // -2 is no valid position, so an unanswered message cannot pass for a real selection.
    CHARRANGE cr{-2, -2};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    return cr;
}

namespace {

struct Source {
    std::string bytes;
    size_t at = 0;
    size_t maxChunk = 5; // small pieces, so that reading across calls is exercised
};

// Hands over the smallest of what is asked for, maxChunk and what is left. Once the bytes are used
// up that is zero, which ends the stream; a nonzero return would report an error instead.
DWORD CALLBACK ReadSource(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb) {
    auto* s = reinterpret_cast<Source*>(cookie);
    size_t n = std::min({static_cast<size_t>(cb), s->maxChunk, s->bytes.size() - s->at});
    std::memcpy(buffer, s->bytes.data() + s->at, n);
    s->at += n;
    *pcb = static_cast<LONG>(n);
    return 0;
}

DWORD CALLBACK WriteSink(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb) {
    auto* out = reinterpret_cast<std::string*>(cookie);
    out->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(cb));
    *pcb = cb;
    return 0;
}

} // namespace

LONG RichEditTest::streamIn(const std::string& bytes, WPARAM format) {
    // The 4096 replaces the default piece of 5: 10000 bytes come as 4096, 4096 and 1808 if the
    // reader asks for that much. The source can live on the stack because the stream is read
    // before SendMessageA returns.
    Source src{bytes, 0, 4096};
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&src), 0, ReadSource};
    auto n =
        static_cast<LONG>(SendMessageA(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es)));
    EXPECT_EQ(es.dwError, 0u);
    idle();
    return n;
}

std::string RichEditTest::streamOut(WPARAM format) {
    std::string out;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&out), 0, WriteSink};
    SendMessageA(edit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&es));
    EXPECT_EQ(es.dwError, 0u);
    return out;
}

POINT RichEditTest::screen(POINT client) const {
    ClientToScreen(edit, &client);
    return client;
}

void RichEditTest::queueMouse(pl::InputEvent::Kind kind, POINT client) {
    // Queued events carry screen coordinates, while the tests think in client ones.
    POINT p = screen(client);
    pl::InputEvent e;
    e.kind = kind;
    e.x = p.x;
    e.y = p.y;
    backend.queue(e);
}

void RichEditTest::mouse(pl::InputEvent::Kind kind, POINT client) {
    queueMouse(kind, client);
    idle();
}

void RichEditTest::click(POINT client) {
    queueMouse(pl::InputEvent::Kind::MouseMove, client);
    queueMouse(pl::InputEvent::Kind::MouseDown, client);
    queueMouse(pl::InputEvent::Kind::MouseUp, client);
    idle();
    backend.advanceClock(1000); // separate clicks are no double click
}

void RichEditTest::doubleClick(POINT client) {
    // Both presses fall on the same point with no clock step between them, which makes them a
    // double click. The step at the end keeps the next press from being counted with these.
    queueMouse(pl::InputEvent::Kind::MouseMove, client);
    queueMouse(pl::InputEvent::Kind::MouseDown, client);
    queueMouse(pl::InputEvent::Kind::MouseUp, client);
    queueMouse(pl::InputEvent::Kind::MouseDown, client);
    queueMouse(pl::InputEvent::Kind::MouseUp, client);
    idle();
    backend.advanceClock(1000);
}

void RichEditTest::key(int vk, bool down) {
    pl::InputEvent e;
    e.kind = down ? pl::InputEvent::Kind::KeyDown : pl::InputEvent::Kind::KeyUp;
    e.vk = vk;
    backend.queue(e);
    idle();
}

// The whole string travels as one Text event, without key presses.
void RichEditTest::type(const std::string& utf8) {
    pl::InputEvent e;
    e.kind = pl::InputEvent::Kind::Text;
    e.text = utf8;
    backend.queue(e);
    idle();
}

std::vector<Told> RichEditTest::told(UINT msg, int code) const {
    std::vector<Told> out;
    for (const Told& t : told_)
        if (t.msg == msg && t.code == code) out.push_back(t);
    return out;
}

std::string OutputPath(const std::string& name) {
    // The environment variable, when set, wins over the directory built in.
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    return std::string(dir ? dir : PELLORIN_TEST_OUTPUT_DIR) + "/" + name;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends and other bytes as they are in the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
