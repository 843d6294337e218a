// The UI script's words for objects: `object:N` names the N-th object (from 0) of the active
// document as a point (its centre; `object:N@DX,DY` a point that far from the centre), `dump
// objects PATH` writes what the document's objects are (JSON), and `sleep MS` waits real time for
// programs started outside (at most 10 s).
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/fw/afxole.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/ole_objects.h"
#include "platform/fw/richedit_view.h"
#include "platform/fw/winapp.h"
#include "platform/script/script_driver.h"
#include "platform/win/richedit_objects.h"
#include "platform/win/window.h"

namespace {

// Goes from the main window to its active frame and on to that frame's view; a null on the way, or
// a view that is not a rich edit one, ends in nullptr. The window handle is tested too, because
// both callers send messages to it. `error` is written only on failure.
CRichEditView* ActiveView(std::string& error) {
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pActive = pFrame ? pFrame->GetActiveFrame() : nullptr;
    auto* pView = pActive ? dynamic_cast<CRichEditView*>(pActive->GetActiveView()) : nullptr;
    if (!pView || !pView->m_hWnd) error = "no document is open";
    return pView && pView->m_hWnd ? pView : nullptr;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned: where char is signed, bytes from 0x80 up would be negative, count as below
    // 0x20 and be escaped as control characters.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* StateName(COleClientItem::ItemState s) {
    switch (s) {
    case COleClientItem::emptyState:
        return "empty";
    case COleClientItem::loadedState:
        return "loaded";
    case COleClientItem::openState:
        return "open";
    case COleClientItem::activeState:
        return "active";
    case COleClientItem::activeUIState:
        return "activeUI";
    }
    return "";
}

bool DumpObjects(const std::string& path, std::string& error) {
    CRichEditView* pView = ActiveView(error);
    if (!pView) return false;
    CRichEditDoc* pDoc = pView->GetDocument();
    // The message carries the address of this local vector, which works because SendMessage
    // returns only once the window has handled it. ObjectPoint asks with the same message, so
    // entry N of the dump is object:N while the document stays unchanged.
    std::vector<pl::rich::ObjectAt> all;
    ::SendMessageA(pView->m_hWnd, EM_GETOBJECTSPL, 0, reinterpret_cast<LPARAM>(&all));
    std::string json = "[";
    for (size_t i = 0; i < all.size(); ++i) {
        const pl::rich::EmbeddedObject& o = *all[i].object;
        // An object without an item in the document is still written, with the state "none" and an
        // empty copy path.
        CRichEditCntrItem* pItem = pDoc ? pDoc->GetItemAt(all[i].pos) : nullptr;
        json += i ? ",\n " : "\n ";
        json += "{\"pos\": " + std::to_string(all[i].pos);
        json += ", \"type\": " + Quote(pl::ole::TypeName(o));
        json += ", \"class\": " + Quote(o.className);
        json += std::string(", \"linked\": ") + (o.linked ? "true" : "false");
        json += ", \"source\": " + Quote(pl::ole::LinkSource(o));
        json += ", \"bytes\": " + std::to_string(o.data.size());
        json += ", \"widthTwips\": " + std::to_string(o.widthTwips);
        json += ", \"heightTwips\": " + std::to_string(o.heightTwips);
        json +=
            std::string(", \"state\": ") + Quote(pItem ? StateName(pItem->GetItemState()) : "none");
        json += ", \"copy\": " + Quote(pItem ? std::string(pItem->GetOpenCopyPath()) : "");
        json += "}";
    }
    json += all.empty() ? "]\n" : "\n]\n";
    // Binary mode keeps the line ends as they are. A failed open leaves the stream failed, so the
    // one test after the write covers that too.
    std::ofstream out(path, std::ios::binary);
    out << json;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ObjectPoint(const std::string& name, POINT& pt, std::string& error) {
    CRichEditView* pView = ActiveView(error);
    if (!pView) return false;
    // "N" or "N@DX,DY": the centre, or a point that far from it.
    std::string index = name;
    long dx = 0, dy = 0;
    if (size_t at = name.find('@'); at != std::string::npos) {
        index = name.substr(0, at);
        const std::string offset = name.substr(at + 1);
        char* mid = nullptr;
        // For 0@10,-5 this gives dx 10 with `mid` on the comma, then dy -5 with `tail` at the end
        // of the text. Without a comma `tail` stays null, and with no number after it `tail`
        // equals mid + 1; both are refused.
        dx = std::strtol(offset.c_str(), &mid, 10);
        char* tail = nullptr;
        if (*mid == ',') dy = std::strtol(mid + 1, &tail, 10);
        if (*mid != ',' || !tail || *tail || tail == mid + 1) {
            error = "object:" + name + ": the offset is DX,DY in pixels, e.g. object:0@10,-5";
            return false;
        }
    }
    char* end = nullptr;
    long n = std::strtol(index.c_str(), &end, 10);
    std::vector<pl::rich::ObjectAt> all;
    ::SendMessageA(pView->m_hWnd, EM_GETOBJECTSPL, 0, reinterpret_cast<LPARAM>(&all));
    // Empty text needs its own test, since strtol reads it as 0 and stops at its end. The sign is
    // tested before the cast, which would turn -1 into a huge index.
    if (index.empty() || *end || n < 0 || static_cast<size_t>(n) >= all.size()) {
        error =
            "the document has no object " + name + " (it has " + std::to_string(all.size()) + ")";
        return false;
    }
    RECT r{};
    if (!::SendMessageA(pView->m_hWnd, EM_GETOBJECTRECTPL, static_cast<WPARAM>(all[n].pos),
                        reinterpret_cast<LPARAM>(&r))) {
        error = "object " + name + " is not laid out";
        return false;
    }
    // Still in client pixels: edges at 100 and 140 with a dx of 10 give 130. The script gets the
    // point in screen coordinates.
    pt = POINT{(r.left + r.right) / 2 + static_cast<int>(dx),
               (r.top + r.bottom) / 2 + static_cast<int>(dy)};
    ::ClientToScreen(pView->m_hWnd, &pt);
    return true;
}

} // namespace

// Calls after the first do nothing, so each word is registered once.
void AfxRegisterOleScript() {
    static bool done = false;
    if (done) return;
    done = true;
    pl::script::RegisterTarget("object", ObjectPoint);
    pl::script::RegisterDumper("objects", DumpObjects);
    pl::script::RegisterCommand(
        "sleep",
        [](pl::script::ScriptDriver&, const std::vector<std::string>& args, std::string& error) {
            char* end = nullptr;
            long ms = args.size() == 2 ? std::strtol(args[1].c_str(), &end, 10) : -1;
            // The count is tested first: with any other count strtol did not run and `end` is
            // still null.
            if (args.size() != 2 || *end || ms < 0 || ms > 10000) {
                error = "sleep needs milliseconds from 0 to 10000";
                return false;
            }
            // Blocks the thread that runs the command, so that thread handles no messages
            // meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return true;
        });
}
