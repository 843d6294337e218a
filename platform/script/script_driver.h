// The UI script driver: one command a line, run whenever the program waits for input on the
// headless back-end. Verbs: move, click, rclick, dblclick, drag, key, type, idle, wait,
// screenshot, dump. Later layers add named targets ("toolbar:ID") and verbs of their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/core/backend.h"

namespace pl::script {

class ScriptDriver;

// Resolves a named target such as "toolbar:57600" (the part after the prefix is given) to a
// screen point. Returns false with a message when the target is not there.
using TargetResolver = std::function<bool(const std::string& name, POINT& screen, std::string& error)>;
// Resolves a named window ("dialog:1", "control:59393") to the window; returns false with a
// message when it is not there. Such a target stands for the window's centre, and `type NAME
// "text"` types into it.
using WindowResolver = std::function<bool(const std::string& name, HWND& window, std::string& error)>;
// Carries out a verb; returns false with a message on failure.
using Command = std::function<bool(ScriptDriver& driver, const std::vector<std::string>& args, std::string& error)>;
// Writes a dump of one kind ("dump menu PATH"); returns false with a message on failure.
using Dumper = std::function<bool(const std::string& path, std::string& error)>;

void RegisterTarget(const std::string& prefix, TargetResolver resolver);
void RegisterWindowTarget(const std::string& prefix, WindowResolver resolver);
void RegisterCommand(const std::string& verb, Command command);
void RegisterDumper(const std::string& kind, Dumper dumper);

class ScriptDriver {
public:
    // Reads a script; returns null with a message when the file cannot be read.
    static std::unique_ptr<ScriptDriver> FromFile(const std::string& path, std::string* error);
    // Reads a script from text; returns null with a message ("NAME:LINE: why") when a line's
    // quoting is bad.
    static std::unique_ptr<ScriptDriver> FromText(const std::string& text, const std::string& name,
                                                  std::string* error = nullptr);

    // Makes this driver the scripted input's idle hook.
    void attach(ScriptableInput& input);
    ScriptableInput::HookResult onIdle(int timeoutMs, const char* loop);

    // For commands: queue input, resolve points.
    ScriptableInput& input() { return *input_; }
    bool resolvePoint(const std::vector<std::string>& args, size_t at, POINT& pt, size_t& used, std::string& error);
    void mouseMove(POINT pt);
    void mouseButton(POINT pt, int button, bool down);
    void click(POINT pt, int button = 0);
    bool keyCombo(const std::string& combo, std::string& error);
    void typeText(const std::string& text);
    // Focuses a named window (its edit field, for a combo box), selects its text and types over it.
    bool typeInto(const std::string& target, const std::string& text, std::string& error);
    // A failing line stops the script: the message goes to stderr with the line's number, the
    // input ends (every loop is asked to finish) and the launcher makes the program's exit code
    // 1. Only the first failure counts; what fails after it is a consequence.
    void fail(const std::string& message);
    bool failed() const { return !failure_.empty(); }
    // "NAME:LINE: why" of the failure, empty while there is none.
    const std::string& failure() const { return failure_; }
    int currentLine() const;

private:
    struct Line {
        int number;
        std::vector<std::string> words;
    };
    ScriptDriver(std::vector<Line> lines, std::string name);
    // Runs lines until one queues input or must wait; false when the script is done.
    bool step(int timeoutMs);
    // Fails the run and says the script is done, for step's lines.
    bool stop(const std::string& message);

    std::vector<Line> lines_;
    std::string name_;
    size_t next_ = 0;
    size_t current_ = 0;
    uint32_t waitLeft_ = 0;
    bool toldUnanswered_ = false;
    std::string failure_;
    ScriptableInput* input_ = nullptr;
};

// Splits a line into words; double quotes group, with \" \\ \n \t escapes. False on bad quoting.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

} // namespace pl::script
