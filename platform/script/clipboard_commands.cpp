/*
 * Sets the scene around the program under test: text goes from a file into the backend's clipboard
 * or back out to a file, and a run can be held until another process has made a file. The work
 * sits in lambdas handed over at registration, which report failure by filling the error text and
 * returning false. No state is kept between calls, as the backend is looked up anew each time.
 */
#include "platform/script/clipboard_commands.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/script/script_driver.h"
#include "platform/win/core/backend.h"
#include "platform/win/end_signals.h"
#include "platform/win/runtime.h"

namespace pl::script {

namespace {

// Long enough for a loaded machine to come round to the other side, short enough that a test
// that never makes the file fails instead of hanging.
constexpr auto kLongestAwait = std::chrono::seconds(120);

// Reads the whole file byte for byte, so line ends reach the clipboard as they are stored. An
// empty file gives an empty text and still counts as read; on failure the caller's string is left
// as it was.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

} // namespace

void RegisterClipboardCommands() {
    RegisterCommand("clipboard", [](ScriptDriver&, const std::vector<std::string>& args,
                                    std::string& error) {
        std::string text;
        // args[0] is the word itself, so a single path makes two entries.
        if (args.size() != 2) {
            error = "clipboard needs the path of a file holding its text";
            return false;
        }
        if (!ReadFile(args[1], text)) {
            error = "clipboard: cannot read " + args[1];
            return false;
        }
        // With no backend there is no clipboard to fill, and the command still succeeds; the
        // dumper below likewise writes an empty text then.
        if (Backend* b = CurrentBackend()) b->setClipboardText(text);
        return true;
    });
    RegisterDumper("clipboard", [](const std::string& path, std::string& error) {
        Backend* b = CurrentBackend();
        std::ofstream out(path, std::ios::binary);
        out << (b ? b->clipboardText() : std::string());
        if (!out) error = "cannot write " + path;
        return static_cast<bool>(out);
    });
    RegisterCommand("await",
                    [](ScriptDriver&, const std::vector<std::string>& args, std::string& error) {
                        if (args.size() != 2) {
                            error = "await needs the path of a file another process makes";
                            return false;
                        }
                        // The steady clock keeps the limit right even if the system time is
                        // changed during the wait.
                        auto until = std::chrono::steady_clock::now() + kLongestAwait;
                        struct stat st {};
                        // Existence is all that is tested: a directory or a file still being
                        // written ends the wait too, so the other process has to finish the
                        // contents before the name appears. A path that is already there returns
                        // without sleeping.
                        while (::stat(args[1].c_str(), &st) != 0) {
                            // A signal to end is the program's to take up, as it would while
                            // waiting for input.
                            if (pl::EndSignalNoted()) pl::HandleEndSignal();
                            // The limit is looked at only after stat has failed, so a file that
                            // turns up during the last sleep still counts.
                            if (std::chrono::steady_clock::now() > until) {
                                error = "await: " + args[1] + " did not appear in " +
                                        std::to_string(kLongestAwait.count()) + " seconds";
                                return false;
                            }
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        }
                        return true;
                    });
}

} // namespace pl::script
