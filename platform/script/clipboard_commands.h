// Registers the script verbs a test uses to set the scene around the program: "clipboard PATH"
// (the clipboard holds the text of a file), "dump clipboard PATH" and "await PATH" (the run holds
// still, in real time, until another process makes PATH: so a test can change files while a
// dialog is up).
#pragma once

namespace pl::script {

void RegisterClipboardCommands();

} // namespace pl::script
