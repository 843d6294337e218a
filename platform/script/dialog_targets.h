// Registers the script driver's dialog words: the target "dialog:ID", "type dialog:ID TEXT" and
// "answer WORD" for the message box that is up. The launcher calls it once.
#pragma once

namespace pl::script {

void RegisterDialogTargets();

} // namespace pl::script
