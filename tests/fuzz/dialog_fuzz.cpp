// libFuzzer target: any bytes as a dialog template. A template that reads gives the controls it
// counts, every string within its bytes; the dialog made from it (modeless, on a small headless
// screen) is painted, and destroying it leaves no window and no GDI object behind.
// Built and run by tools/fuzz.sh dialog_fuzz SECONDS.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi.h"
#include "platform/win/handle_limits.h"
#include "platform/win/messages.h"
#include "platform/win/res/dialog_template.h"
#include "platform/win/runtime.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

pl::HeadlessBackend* backend = nullptr;

INT_PTR CALLBACK Proc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// A UTF-8 string read from UTF-16 is at most 3 bytes for each of its 2-byte units.
void checkString(const std::string& s, size_t size, const char* what) {
    FUZZ_CHECK(s.size() <= size / 2 * 3, "%s of %zu bytes from a %zu-byte template", what,
               s.size(), size);
    FUZZ_CHECK(s.find('\0') == std::string::npos, "%s holds a NUL", what);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static pl::HeadlessBackend b(SIZE{320, 240});
    backend = &b;
    pl::InitPlatform(backend);
    // Painting at the end of a run that wants input ends it instead of waiting.
    backend->setIdleHook([](int, const char*) { return pl::HeadlessBackend::HookResult::End; });
    GetStockObject(WHITE_BRUSH); // the stock objects are made at first use
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto t = pl::res::ParseDialogTemplate({data, size}, &why);
    if (!t) {
        FUZZ_CHECK(!why.empty(), "a refused template without a reason");
        return 0;
    }
    const uint16_t count = size >= 10 ? static_cast<uint16_t>(data[t->extended ? 16 : 8] |
                                                                (data[t->extended ? 17 : 9] << 8))
                                      : 0;
    FUZZ_CHECK(t->items.size() == count, "%zu controls read, %u counted", t->items.size(), count);
    // Each control takes at least 18 bytes (24 extended) besides its strings.
    FUZZ_CHECK(size >= 18 + t->items.size() * (t->extended ? 24 : 18), "%zu controls in %zu bytes",
               t->items.size(), size);
    checkString(t->title, size, "the title");
    checkString(t->faceName, size, "the face name");
    for (const auto& item : t->items) {
        checkString(item.text.name, size, "a control's text");
        checkString(item.windowClass.name, size, "a control's class");
        FUZZ_CHECK(item.creationData.size() <= size, "creation data past the template");
    }

    // Each new font costs a fontconfig match: a few sizes and faces keep the runs quick.
    pl::res::DialogTemplate shown = *t;
    static const char* const kFaces[] = {"MS Sans Serif", "Arial", "Courier New"};
    shown.pointSize = shown.pointSize == 0x7FFF ? 0x7FFF : 6 + shown.pointSize % 8;
    shown.faceName = kFaces[shown.faceName.size() % 3];
    shown.weight = shown.weight > 550 ? 700 : 400;

    const size_t windowsBefore = pl::LiveWindowCount();
    const size_t gdiBefore = pl::LiveGdiObjectCount();
    const HWND dlg = pl::CreateDialogFromTemplate(shown, nullptr, nullptr, Proc, 0);
    if (dlg) {
        std::vector<HWND> windows{dlg};
        EnumChildWindows(dlg, Collect, reinterpret_cast<LPARAM>(&windows));
        // Each control, and the dialog itself when its class is a control's, may make a few
        // windows of its own (a combo box its edit field and list).
        FUZZ_CHECK(windows.size() <= (t->items.size() + 1) * 9, "%zu windows for %zu controls",
                   windows.size(), t->items.size());
        ShowWindow(dlg, SW_SHOWNORMAL);
        pl::RunUntilIdle(2000);
        DestroyWindow(dlg);
        pl::RunUntilIdle(2000);
        for (HWND w : windows)
            FUZZ_CHECK(!IsWindow(w), "a control outlived its dialog");
    }
    FUZZ_CHECK(pl::LiveWindowCount() == windowsBefore, "%zu windows left behind",
               pl::LiveWindowCount() - windowsBefore);
    FUZZ_CHECK(pl::LiveGdiObjectCount() == gdiBefore, "%zd GDI objects left behind",
               static_cast<ptrdiff_t>(pl::LiveGdiObjectCount() - gdiBefore));
    return 0;
}
