// The signals that ask a program to end (SIGTERM from a logout or `kill`, SIGINT from Ctrl+C,
// SIGHUP from a closed terminal). Their handler only notes the signal: the program's own code
// runs at the next point where a message loop waits, through the handler the program set, so
// that it can write what would be lost and end as it chooses instead of vanishing mid-way.
#pragma once

namespace pl {

// Installs the noting handler for SIGTERM, SIGINT and SIGHUP.
void InstallEndSignalHandlers();
// The signal noted and not yet handled, or 0.
int EndSignalNoted();
// What runs when a noted signal is handled; it is expected to end the program.
void SetEndSignalHandler(void (*handler)(int signal));
// Runs the handler once for a noted signal (from where a loop waits); without a handler the
// program ends at once with the signal's usual status.
void HandleEndSignal();

} // namespace pl
