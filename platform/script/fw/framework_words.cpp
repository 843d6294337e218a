/*
 * Ties script words to the framework's objects: one call registers the word groups, which find the
 * active document through a shared lookup, and a separate call passes a test's request from the
 * environment to the framework.
 */
#include "platform/script/fw/framework_words.h"

#include <cstdlib>
#include <cstring>

#include "platform/fw/afx_testing.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/richedit_view.h"
#include "platform/fw/winapp.h"

namespace pl::script {

// Goes from main window to active frame to active view. A null at one step carries through the
// next, so a missing frame, another kind of view and a view without a window all end in the same
// message.
CRichEditView* ActiveRichEditView(std::string& error) {
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pActive = pFrame ? pFrame->GetActiveFrame() : nullptr;
    auto* pView = pActive ? dynamic_cast<CRichEditView*>(pActive->GetActiveView()) : nullptr;
    if (!pView || !pView->m_hWnd) {
        error = "no document is open";
        return nullptr;
    }
    return pView;
}

void RegisterFrameworkWords() {
    RegisterDocumentDumps();
    RegisterObjectWords();
    RegisterPreviewWords();
    RegisterFindBoxWords();
}

void ApplyTestingSeamsFromEnvironment() {
    const char* failOle = std::getenv("PELLORIN_FAIL_OLE_INIT");
    // Only the exact value "1" turns the failure on. Unset or other values pass false, so the call
    // also clears an earlier setting.
    AfxTestingFailOleInit(failOle && std::strcmp(failOle, "1") == 0);
}

} // namespace pl::script
