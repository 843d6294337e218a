// `dump doc PATH` (the active document's plain text, UTF-8, paragraph breaks as line feeds) and
// `dump rtf PATH` (its RTF).
#include <string>

#include "platform/fw/richedit_view.h"
#include "platform/script/fw/framework_words.h"
#include "platform/script/json_layout.h"
#include "platform/script/script_driver.h"
#include "platform/win/richedit.h"

namespace pl::script {

namespace {

// Streams the view's contents out in the given format and writes them to path. Only plain text has
// its line ends rewritten; RTF is written just as the view gives it. With no document open,
// ActiveRichEditView has already set the message.
bool DumpDocument(const std::string& path, std::string& error, int format) {
    CRichEditView* pView = ActiveRichEditView(error);
    if (!pView) return false;
    std::string data = pView->StreamOut(format);
    if (format == SF_TEXT) {
        std::string text;
        text.reserve(data.size());
        for (size_t i = 0; i < data.size(); ++i) {
            // A carriage return becomes a line feed and takes a line feed right after it along, so
            // "a\r\nb\rc" comes out as "a\nb\nc". The bounds test covers a return that is the last
            // character.
            if (data[i] == '\r') {
                text += '\n';
                if (i + 1 < data.size() && data[i + 1] == '\n') ++i;
            } else {
                text += data[i];
            }
        }
        data.swap(text);
    }
    return WriteDump(path, data, error);
}

} // namespace

void RegisterDocumentDumps() {
    RegisterDumper("doc", [](const std::string& path, std::string& error) {
        return DumpDocument(path, error, SF_TEXT);
    });
    RegisterDumper("rtf", [](const std::string& path, std::string& error) {
        return DumpDocument(path, error, SF_RTF);
    });
}

} // namespace pl::script
