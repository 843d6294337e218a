// The UI script's words for what the framework shows, registered by the program's entry point
// once the platform has started: `dump doc` and `dump rtf` (the active document), `object:N`
// and `dump objects` (its embedded objects), `preview:NAME` and `dump preview` (print preview),
// `findbox:edit` and `findbox:arrow` (the toolbar's find box).
#pragma once

#include <string>

class CRichEditView;

namespace pl::script {

void RegisterFrameworkWords();

// Sets the framework's testing seams a test asks for in the environment of the program it runs
// (PELLORIN_FAIL_OLE_INIT=1: OLE fails to start).
void ApplyTestingSeamsFromEnvironment();

// The rich-edit view of the active document, or null with a message.
CRichEditView* ActiveRichEditView(std::string& error);

void RegisterDocumentDumps();
void RegisterObjectWords();
void RegisterPreviewWords();
void RegisterFindBoxWords();

} // namespace pl::script
