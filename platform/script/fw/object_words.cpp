// `object:N` names the N-th embedded object (from 0) of the active document as a point (its
// centre; `object:N@DX,DY` a point that far from the centre), and `dump objects PATH` writes what
// the document's objects are, one object a line.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fw/afxole.h"
#include "platform/fw/ole_objects.h"
#include "platform/fw/richedit_view.h"
#include "platform/script/fw/framework_words.h"
#include "platform/script/json_layout.h"
#include "platform/script/script_driver.h"
#include "platform/win/richedit_objects.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

// These names are written to the dump, so tests that compare dumps depend on their spelling. A
// value outside the enumeration gives an empty string.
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

// The view fills the vector through the pointer in LPARAM. That works because SendMessage returns
// only once the handler is done, while the local is still alive. The order of the result is the
// numbering of object:N and of the dump's entries alike, so both must keep using this function.
std::vector<pl::rich::ObjectAt> ObjectsOf(CRichEditView* pView) {
    std::vector<pl::rich::ObjectAt> all;
    ::SendMessageA(pView->m_hWnd, EM_GETOBJECTSPL, 0, reinterpret_cast<LPARAM>(&all));
    return all;
}

bool DumpObjects(const std::string& path, std::string& error) {
    CRichEditView* pView = ActiveRichEditView(error);
    if (!pView) return false;
    CRichEditDoc* pDoc = pView->GetDocument();
    // The ordered JSON type keeps keys as they are inserted, so moving the assignments below
    // changes the dump's text. A document without objects still writes an empty list.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const pl::rich::ObjectAt& at : ObjectsOf(pView)) {
        const pl::rich::EmbeddedObject& o = *at.object;
        // The object's data and its container item are separate things, matched by text position.
        // An object may have no item: it then gets the state "none", which differs from "empty",
        // the state of an item that exists.
        CRichEditCntrItem* pItem = pDoc ? pDoc->GetItemAt(at.pos) : nullptr;
        nlohmann::ordered_json j;
        j["pos"] = at.pos;
        j["type"] = pl::ole::TypeName(o);
        j["class"] = o.className;
        j["linked"] = o.linked;
        j["source"] = pl::ole::LinkSource(o);
        j["bytes"] = o.data.size();
        // A twip is 1/1440 inch, so an object one inch wide shows 1440 whatever the screen's
        // resolution or zoom.
        j["widthTwips"] = o.widthTwips;
        j["heightTwips"] = o.heightTwips;
        j["state"] = pItem ? StateName(pItem->GetItemState()) : "none";
        j["copy"] = pItem ? std::string(pItem->GetOpenCopyPath()) : "";
        list.push_back(j);
    }
    return WriteDump(path, LayoutJson(list, "", " ") + "\n", error);
}

bool ObjectPoint(const std::string& name, POINT& pt, std::string& error) {
    CRichEditView* pView = ActiveRichEditView(error);
    if (!pView) return false;
    // "N" or "N@DX,DY": the centre, or a point that far from it.
    std::string index = name;
    long dx = 0, dy = 0;
    // For "2@10,-5" the index is "2"; the first strtol reads 10 and stops at the comma, the second
    // reads -5 and stops at the end of the text.
    if (size_t at = name.find('@'); at != std::string::npos) {
        index = name.substr(0, at);
        const std::string offset = name.substr(at + 1);
        char* mid = nullptr;
        dx = std::strtol(offset.c_str(), &mid, 10);
        char* tail = nullptr;
        if (*mid == ',') dy = std::strtol(mid + 1, &tail, 10);
        // The comma is tested first, as tail stays null without one. "10" fails on the missing
        // comma, "10," because no digits follow it, and "10,5x" on the rest after the number.
        if (*mid != ',' || !tail || *tail || tail == mid + 1) {
            error = "object:" + name + ": the offset is DX,DY in pixels, e.g. object:0@10,-5";
            return false;
        }
    }
    char* end = nullptr;
    long n = std::strtol(index.c_str(), &end, 10);
    std::vector<pl::rich::ObjectAt> all = ObjectsOf(pView);
    // This keeps all[n] in bounds below. With three objects, 0 to 2 pass, and 3 is refused with
    // the count in the message.
    if (index.empty() || *end || n < 0 || static_cast<size_t>(n) >= all.size()) {
        error =
            "the document has no object " + name + " (it has " + std::to_string(all.size()) + ")";
        return false;
    }
    RECT r{};
    // A zero result means the view has no rectangle for the object, so there is no point to give.
    if (!::SendMessageA(pView->m_hWnd, EM_GETOBJECTRECTPL, static_cast<WPARAM>(all[n].pos),
                        reinterpret_cast<LPARAM>(&r))) {
        error = "object " + name + " is not laid out";
        return false;
    }
    // The rectangle is in the view's client coordinates, so the offset is added before the change
    // to screen coordinates. Edges 100 to 200 and 40 to 80 with the offset 10,-5 give 160,55.
    pt = POINT{(r.left + r.right) / 2 + static_cast<int>(dx),
               (r.top + r.bottom) / 2 + static_cast<int>(dy)};
    ::ClientToScreen(pView->m_hWnd, &pt);
    return true;
}

} // namespace

void RegisterObjectWords() {
    RegisterTarget("object", ObjectPoint);
    RegisterDumper("objects", DumpObjects);
}

} // namespace pl::script
