// UI-script dumps of the active document: `dump doc PATH` (its plain text, UTF-8, paragraph
// breaks as line feeds) and `dump rtf PATH` (its RTF).
#pragma once

void AfxRegisterScriptDumps();
