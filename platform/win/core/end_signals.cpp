/*
 * Records an end signal in a flag and leaves the work to HandleEndSignal, called from ordinary
 * code, because little may be done inside a signal handler.
 */
#include "platform/win/end_signals.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace pl {

namespace {

volatile sig_atomic_t g_noted = 0;
void (*g_handler)(int) = nullptr;

void Note(int signal) { g_noted = signal; }

} // namespace

void InstallEndSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int EndSignalNoted() { return g_noted; }

void SetEndSignalHandler(void (*handler)(int)) { g_handler = handler; }

void HandleEndSignal() {
    int signal = g_noted;
    if (signal == 0) return;
    g_noted = 0;
    if (g_handler) g_handler(signal);
    std::fflush(nullptr);
    // SIGTERM, 15, gives exit status 143. _Exit runs no atexit handlers or static destructors and
    // need not flush streams, hence the flush before it.
    std::_Exit(128 + signal);
}

} // namespace pl
