// Registers the script verbs "open PATH" and "save PATH": the File Open and File Save As
// commands of the active window, with PATH put into the file dialog they bring up.
#pragma once

namespace pl::script {

void RegisterFileCommands();

} // namespace pl::script
