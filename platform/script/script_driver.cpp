/*
 * Parses a script into numbered lines of words and plays them into the program whenever it waits
 * for input. The back-end calls onIdle, which has step run lines until one needs the program to
 * react; the queued events are then handled before the next call. Targets, commands and dumpers
 * sit in registries shared by all drivers and are looked up by name as a line runs. A driver must
 * be attached before any line runs, since the lines queue their events through the attached input.
 * The first failure ends the script.
 */
#include "platform/script/script_driver.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/backend/headless/png_writer.h"
#include "platform/script/key_names.h"
#include "platform/script/window_dump.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

// A local static is built on first use, so registration works however early it is called. The
// three registries below follow the same pattern.
std::map<std::string, TargetResolver>& Targets() {
    static std::map<std::string, TargetResolver> t;
    return t;
}
std::map<std::string, WindowResolver>& WindowTargets() {
    static std::map<std::string, WindowResolver> w;
    return w;
}
std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> c;
    return c;
}
std::map<std::string, Dumper>& Dumpers() {
    static std::map<std::string, Dumper> d;
    return d;
}

// Takes a whole decimal number only: "12px" is refused because parsing stops at the "p". The limit
// of a million either way keeps the cast to int exact and also refuses the extreme values strtol
// returns on overflow. On failure out is left alone.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

void EnsureParent(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p(path);
    // An error here is dropped, because the write that follows reports the path it could not open.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
}

} // namespace

// Registering a prefix again replaces the earlier resolver; the other registries do the same.
void RegisterTarget(const std::string& prefix, TargetResolver resolver) { Targets()[prefix] = std::move(resolver); }
// One resolver serves two uses: typeInto takes the window itself, while mouse verbs go through the
// wrapper below, which turns the window into its centre. A window spanning 100 to 300 across gives
// x = 200.
void RegisterWindowTarget(const std::string& prefix, WindowResolver resolver) {
    WindowTargets()[prefix] = resolver;
    Targets()[prefix] = [resolver](const std::string& name, POINT& pt, std::string& error) {
        HWND window = nullptr;
        RECT r{};
        if (!resolver(name, window, error)) return false;
        if (!GetWindowRect(window, &r)) {
            error = "the window of '" + name + "' is gone";
            return false;
        }
        pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return true;
    };
}
void RegisterCommand(const std::string& verb, Command command) { Commands()[verb] = std::move(command); }
void RegisterDumper(const std::string& kind, Dumper dumper) { Dumpers()[kind] = std::move(dumper); }

// Reads one word at a time, quoted or plain. The line: click "a b" # note gives the two words
// click and a b. When it returns false, words may hold those read before the bad quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A "#" starts a comment only where a word would begin, so "a#b" stays one word.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

ScriptDriver::ScriptDriver(std::vector<Line> lines, std::string name)
    : lines_(std::move(lines)), name_(std::move(name)) {}

std::unique_ptr<ScriptDriver> ScriptDriver::FromFile(const std::string& path, std::string* error) {
    // Binary mode hands over line ends as they are; FromText removes the "\r" of a "\r\n" pair.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the script " + path;
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str(), path, error);
}

std::unique_ptr<ScriptDriver> ScriptDriver::FromText(const std::string& text, const std::string& name,
                                                    std::string* error) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    std::vector<std::pair<int, std::string>> bad;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so messages give the line number an editor shows. All
        // lines are split before the first one runs, so bad quoting near the end is found before
        // anything has happened.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(raw, words, why)) {
            if (error) *error = name + ":" + std::to_string(number) + ": " + why;
            return nullptr;
        }
        // Lines without words are dropped here, which lets step read the first word without a
        // test.
        if (!words.empty()) lines.push_back(Line{number, std::move(words)});
    }
    return std::unique_ptr<ScriptDriver>(new ScriptDriver(std::move(lines), name));
}

void ScriptDriver::attach(ScriptableInput& input) {
    input_ = &input;
    // The hook keeps a bare pointer to this driver, so the driver must live as long as the input
    // may call it.
    input.setIdleHook([this](int timeoutMs, const char* loop) { return onIdle(timeoutMs, loop); });
}

// This is the line started last, which is the one a late failure gets blamed on; it is 0 for a
// script without lines.
int ScriptDriver::currentLine() const { return current_ < lines_.size() ? lines_[current_].number : 0; }

void ScriptDriver::fail(const std::string& message) {
    if (failed()) return;
    failure_ = name_ + ":" + std::to_string(currentLine()) + ": " + message;
    std::fprintf(stderr, "%s\n", failure_.c_str());
    std::fflush(stderr);
    // Moving to the end and clearing the wait leaves step nothing to do, even when the failure is
    // reported from outside it, as the menu walk does.
    next_ = lines_.size();
    waitLeft_ = 0;
}

bool ScriptDriver::stop(const std::string& message) {
    fail(message);
    return false;
}

ScriptableInput::HookResult ScriptDriver::onIdle(int timeoutMs, const char* loop) {
    // Continue sends the waiting loop back to handle what step queued or the clock it moved. End
    // is given once no line is left or one has failed.
    if (!failed() && step(timeoutMs)) return ScriptableInput::HookResult::Continue;
    if (failed()) return ScriptableInput::HookResult::End;
    // A script that ends while a dialog still asks leaves it unanswered, which is seldom what
    // its writer meant (a save over a file that is there asks first): say so, once.
    static constexpr char kDialogLoop[] = "the dialog loop of ";
    // The size less one leaves out the closing null, so only the start of the loop's name is
    // compared and any dialog's name may follow.
    if (!toldUnanswered_ && loop && std::strncmp(loop, kDialogLoop, sizeof kDialogLoop - 1) == 0) {
        std::fprintf(stderr, "%s: the script ended while %s waited; it ends unanswered\n",
                     name_.c_str(), loop);
        toldUnanswered_ = true;
    }
    return ScriptableInput::HookResult::End;
}

// Reads a place starting at word at and tells in used how many words it took: two for "10 20", one
// for "menu:&File". Callers add these up to find the next place and to notice words left over.
bool ScriptDriver::resolvePoint(const std::vector<std::string>& args, size_t at, POINT& pt, size_t& used,
                                std::string& error) {
    int x, y;
    if (at + 1 < args.size() && ParseInt(args[at], x) && ParseInt(args[at + 1], y)) {
        pt = POINT{x, y};
        used = 2;
        return true;
    }
    if (at < args.size()) {
        const std::string& named = args[at];
        // The split is at the first colon, so the name after it may hold colons itself.
        size_t colon = named.find(':');
        if (colon != std::string::npos) {
            auto it = Targets().find(named.substr(0, colon));
            if (it == Targets().end()) {
                error = "unknown target kind '" + named.substr(0, colon) + "'";
                return false;
            }
            used = 1;
            return it->second(named.substr(colon + 1), pt, error);
        }
    }
    error = "expected X Y or a named target";
    return false;
}

// This and the helpers below only queue events. The program handles them after step has returned,
// so a command cannot see their effect before it returns.
void ScriptDriver::mouseMove(POINT pt) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.x = pt.x;
    e.y = pt.y;
    input_->queue(e);
}

void ScriptDriver::mouseButton(POINT pt, int button, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    e.x = pt.x;
    e.y = pt.y;
    e.button = button;
    input_->queue(e);
}

void ScriptDriver::click(POINT pt, int button) {
    // The move comes first so that the pointer is already at the point when the button goes down.
    mouseMove(pt);
    mouseButton(pt, button, true);
    mouseButton(pt, button, false);
}

// Presses the modifiers, then the key, and releases them in the opposite order. The combination is
// parsed before anything is queued, so a bad one leaves no key held down.
bool ScriptDriver::keyCombo(const std::string& combo, std::string& error) {
    KeyCombo k;
    if (!ParseKeyCombo(combo, k, error)) return false;
    auto key = [&](int vk, bool down, bool ext) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.vk = vk;
        e.scanCode = vk & 0x7F;
        e.extended = ext;
        input_->queue(e);
    };
    if (k.ctrl) key(VK_CONTROL, true, false);
    if (k.shift) key(VK_SHIFT, true, false);
    if (k.alt) key(VK_MENU, true, false);
    key(k.vk, true, k.extended);
    // Text follows the key press only where a keyboard would type: "shift+a" queues "A", while
    // "ctrl+n" queues key events alone.
    if (!k.ctrl && !k.alt && !k.text.empty()) {
        InputEvent t;
        t.kind = InputEvent::Kind::Text;
        t.text = k.shift ? k.shiftedText : k.text;
        input_->queue(t);
    }
    key(k.vk, false, k.extended);
    if (k.alt) key(VK_MENU, false, false);
    if (k.shift) key(VK_SHIFT, false, false);
    if (k.ctrl) key(VK_CONTROL, false, false);
    return true;
}

// Plain runs go out as one text event, and line breaks and tabs become key presses: "ab\ncd"
// queues "ab", Enter, then "cd". The run is flushed before each key to keep that order.
void ScriptDriver::typeText(const std::string& text) {
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        InputEvent t;
        t.kind = InputEvent::Kind::Text;
        t.text = run;
        input_->queue(t);
        run.clear();
    };
    for (char c : text) {
        if (c == '\n' || c == '\t') {
            flush();
            std::string ignored;
            keyCombo(c == '\n' ? "enter" : "tab", ignored);
        } else {
            run += c;
        }
    }
    flush();
}

bool ScriptDriver::typeInto(const std::string& target, const std::string& text, std::string& error) {
    size_t colon = target.find(':');
    // Without a colon there is no prefix to look up, so the name is treated as unknown.
    auto it = colon == std::string::npos ? WindowTargets().end() : WindowTargets().find(target.substr(0, colon));
    if (it == WindowTargets().end()) {
        std::string kinds;
        for (const auto& [prefix, resolver] : WindowTargets()) kinds += (kinds.empty() ? "" : ", ") + prefix + ":ID";
        error = "type can only name a window (" + kinds + "), not '" + target + "'";
        return false;
    }
    HWND window = nullptr;
    if (!it->second(target.substr(colon + 1), window, error)) return false;
    // Focus changes at once while the text is only queued, so the text goes wherever the focus is
    // when it is handled.
    SetFocus(window);
    // A combo box's field is its edit child, which takes the focus for it.
    HWND field = GetFocus() ? GetFocus() : window;
    // Selecting 0 to -1 marks the whole field, so the first text typed replaces what was there.
    SendMessageA(field, EM_SETSEL, 0, -1);
    typeText(text);
    return true;
}

// Returns true as soon as the program should have a turn, and false when no line is left or one
// has failed. Lines that need no reaction continue the loop instead, so several may run in one
// call.
bool ScriptDriver::step(int timeoutMs) {
    if (waitLeft_ > 0) {
        uint32_t by = waitLeft_;
        // A wait goes no further at a time than the loop's own timeout, so its timers get their
        // turn. With 500 left and a timeout of 200, three calls advance 200, 200 and 100. A
        // negative timeout sets no limit.
        if (timeoutMs >= 0 && static_cast<uint32_t>(timeoutMs) < by) by = static_cast<uint32_t>(timeoutMs);
        // With a timeout of 0 the clock would stand still and the wait would never end.
        if (by == 0) by = 1;
        input_->advanceClock(by);
        waitLeft_ -= by;
        return true;
    }
    while (next_ < lines_.size()) {
        // The position moves on before the line runs. If a command makes the program wait for
        // input itself, onIdle comes back in here and goes on with the following line instead of
        // repeating this one.
        current_ = next_++;
        const std::vector<std::string>& w = lines_[current_].words;
        const std::string& verb = w[0];
        std::string error;
        POINT pt{};
        size_t used = 0;
        if (verb == "move" || verb == "click" || verb == "rclick" || verb == "dblclick") {
            if (!resolvePoint(w, 1, pt, used, error)) return stop(error);
            // The 1 is the verb: "click 10 20" has three words, and its place used two.
            if (1 + used != w.size()) return stop("too many words for " + verb);
            if (verb == "move") {
                mouseMove(pt);
            } else if (verb == "dblclick") {
                click(pt);
                click(pt);
            } else {
                click(pt, verb == "rclick" ? 1 : 0);
            }
            return true;
        }
        if (verb == "drag" && w.size() > 2 && w[2] == "to") {
            // "drag bar:ID to left": a named thing moved somewhere, registered by a later layer.
            auto it = Commands().find("drag to");
            if (it == Commands().end()) return stop("nothing here can be dragged by name");
            if (!it->second(*this, w, error)) return stop(error);
            return true;
        }
        if (verb == "drag") {
            POINT a{}, b{};
            size_t usedA = 0, usedB = 0;
            if (!resolvePoint(w, 1, a, usedA, error)) return stop(error);
            if (!resolvePoint(w, 1 + usedA, b, usedB, error)) return stop(error);
            if (1 + usedA + usedB != w.size()) return stop("too many words for drag");
            mouseMove(a);
            mouseButton(a, 0, true);
            const int steps = 8;
            for (int i = 1; i <= steps; ++i)
                mouseMove(POINT{a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
            mouseButton(b, 0, false);
            return true;
        }
        if (verb == "key") {
            if (w.size() < 2) return stop("key needs a key, e.g. key ctrl+n");
            // The combinations are queued in turn, so those before a bad one are already in the
            // queue when the line fails.
            for (size_t i = 1; i < w.size(); ++i)
                if (!keyCombo(w[i], error)) return stop(error);
            return true;
        }
        if (verb == "type") {
            if (w.size() == 3) {
                // "type dialog:ID text": into a named window.
                if (!typeInto(w[1], w[2], error)) return stop(error);
                return true;
            }
            if (w.size() != 2) return stop("type needs one quoted text");
            typeText(w[1]);
            return true;
        }
        if (verb == "idle") {
            if (w.size() != 1) return stop("idle takes nothing");
            continue; // the program is idle whenever the driver runs
        }
        if (verb == "wait") {
            int ms;
            if (w.size() != 2 || !ParseInt(w[1], ms) || ms < 0) return stop("wait needs milliseconds");
            waitLeft_ = static_cast<uint32_t>(ms);
            if (waitLeft_ == 0) continue;
            // The wait is now set, so this call takes its first slice and returns without reading
            // another line.
            return step(timeoutMs);
        }
        if (verb == "sleep") {
            // Real time, for a program started outside (the one xdg-open runs) to do its part.
            int ms;
            if (w.size() != 2 || !ParseInt(w[1], ms) || ms < 0 || ms > 10000)
                return stop("sleep needs milliseconds from 0 to 10000");
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return true; // what the outside program did has the program's turn before the next line
        }
        if (verb == "screenshot") {
            if (w.size() != 2) return stop("screenshot needs a path");
            EnsureParent(w[1]);
            // Earlier lines that queued input gave the program its turn first, so the picture
            // shows their effect. Taking it queues nothing, so the next line may run at once.
            if (!WritePng(ScreenSurface(), w[1], &error)) return stop(error);
            continue;
        }
        if (verb == "dump") {
            if (w.size() == 2) {
                EnsureParent(w[1]);
                if (!WriteWindowDump(w[1], error)) return stop(error);
                continue;
            }
            if (w.size() == 3) {
                auto it = Dumpers().find(w[1]);
                if (it == Dumpers().end()) return stop("unknown dump kind '" + w[1] + "'");
                EnsureParent(w[2]);
                if (!it->second(w[2], error)) return stop(error);
                continue;
            }
            return stop("dump needs a path, or a kind and a path");
        }
        // Built-in verbs are matched above, so a command registered under one of their names is
        // not reached.
        auto it = Commands().find(verb);
        if (it == Commands().end()) return stop("unknown command '" + verb + "'");
        if (!it->second(*this, w, error)) return stop(error);
        // What the command did (a dialog it ran and ended, a document it opened, a question it
        // answered) has the program's turn before the next line, so that line sees it done and
        // painted.
        return true;
    }
    return false;
}

} // namespace pl::script
