/*
 * Lets a UI script write the active rich-edit document to a file, as plain text or as RTF.
 * AfxRegisterScriptDumps registers one callback per format, and both lead to DumpDocument, which
 * finds the active view, streams its content out and writes it. Failures come back as false with a
 * message in the error string.
 */
#include "platform/fw/script_dumps.h"

#include <fstream>
#include <string>

#include "platform/fw/framewnd.h"
#include "platform/fw/richedit_view.h"
#include "platform/fw/winapp.h"
#include "platform/script/script_driver.h"
#include "platform/win/richedit.h"

namespace {

// Null when the main window is not a frame, when no frame is active, or when the active view is of
// another kind.
CRichEditView* ActiveRichEditView() {
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!pFrame) return nullptr;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    return pActive ? dynamic_cast<CRichEditView*>(pActive->GetActiveView()) : nullptr;
}

bool WriteFile(const std::string& path, const std::string& data, std::string& error) {
    // Binary mode keeps line feeds and RTF bytes from being translated on the way out.
    std::ofstream out(path, std::ios::binary);
    out << data;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool DumpDocument(const std::string& path, std::string& error, int format) {
    CRichEditView* pView = ActiveRichEditView();
    if (!pView) {
        error = "no document is open";
        return false;
    }
    std::string data = pView->StreamOut(format);
    // Both CR LF and a lone CR become one line feed, so "a\r\nb\rc" is written as "a\nb\nc". RTF
    // skips this step and is written as streamed.
    if (format == SF_TEXT) {
        std::string text;
        text.reserve(data.size());
        for (size_t i = 0; i < data.size(); ++i) {
            if (data[i] == '\r') {
                text += '\n';
                if (i + 1 < data.size() && data[i + 1] == '\n') ++i;
            } else {
                text += data[i];
            }
        }
        data.swap(text);
    }
    return WriteFile(path, data, error);
}

} // namespace

void AfxRegisterPreviewScript(); // preview_script.cpp

void AfxRegisterScriptDumps() {
    AfxRegisterPreviewScript();
    pl::script::RegisterDumper("doc", [](const std::string& path, std::string& error) {
        return DumpDocument(path, error, SF_TEXT);
    });
    pl::script::RegisterDumper("rtf", [](const std::string& path, std::string& error) {
        return DumpDocument(path, error, SF_RTF);
    });
}
