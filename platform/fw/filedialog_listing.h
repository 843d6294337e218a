// What the file dialogs list and how they read what the user typed: filters, a folder's entries
// (sub-folders first, then matching files, case-insensitive order), names shown as UTF-8 with
// U+FFFD for bad bytes while the real bytes are kept, and typed names resolved to a folder to
// enter, a pattern to list by, a file to choose or a refusal with its message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace pl::fw::filedlg {

// One entry of a filter: the text shown ("Document Files (*.rtf)") and its patterns ("*.rtf";
// several are separated by ';' in the filter).
struct FilterEntry {
    std::string name;
    std::vector<std::string> patterns;
};

// Reads "Name|*.a;*.b|Other|*.*||". A missing last pattern counts as "*.*"; empty names end it.
std::vector<FilterEntry> ParseFilter(std::string_view filter, char separator = '|');

// Case-insensitive match of a name (its bytes) against '*' and '?' patterns. "*.*" and "*" match
// every name, also one without a dot.
bool MatchPattern(std::string_view pattern, std::string_view name);
bool MatchesAny(const std::vector<std::string>& patterns, std::string_view name);

// The name as valid UTF-8: every byte that does not belong to a well-formed sequence becomes
// U+FFFD.
std::string DisplayName(std::string_view raw);
bool IsValidUtf8(std::string_view text);

struct Entry {
    enum class Kind { Parent, Folder, File };
    Kind kind = Kind::File;
    std::string raw;   // the name's bytes on disk (".." for the parent)
    std::string shown; // what the list shows: "[..]", "[name]", or the file's display name
};

// The entries of folder: ".." first (not at "/"), then the sub-folders, then the files matching
// one of the patterns, each group in case-insensitive order. Names beginning with '.' are left
// out (typing them still reaches them). False with a message when the folder cannot be read.
bool ReadFolder(const std::string& folder, const std::vector<std::string>& patterns,
                std::vector<Entry>& entries, std::string& error);

// Case-insensitive order of display names; equal ones by their bytes.
bool NameLess(const std::string& a, const std::string& b);

// ---- paths ----------------------------------------------------------------------------------
// An absolute, lexically normal path: "." and ".." removed, no trailing '/', "/" for the root.
std::string NormalFolder(const std::string& path);
std::string ParentFolder(const std::string& folder);
std::string JoinPath(const std::string& folder, const std::string& name);
// The last component of a path, and its extension (after the last dot that does not begin the
// name; empty when none).
std::string FileNamePart(const std::string& path);
std::string ExtensionPart(const std::string& path);
// "~" and "~/x" to the home folder, "~user/x" to that user's; other text unchanged.
std::string ExpandHome(const std::string& typed);
std::string HomeFolder();
bool IsFolder(const std::string& path);
bool Exists(const std::string& path);

// ---- typed names ----------------------------------------------------------------------------
struct ResolveOptions {
    bool open = true;
    std::string defExt; // without the dot; empty: none
    DWORD flags = 0;    // OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST
};

struct Resolution {
    enum class Action {
        Nothing,  // empty text
        Navigate, // path is a folder to enter
        Filter,   // enter path and list by pattern
        Choose,   // path is the file; exists says whether it is there already
        Refuse,   // message says why
    };
    Action action = Action::Nothing;
    std::string path;
    std::string pattern;
    std::string message;
    bool exists = false;
};

// What the text typed into the file-name field means in folder: a path absolute or relative to
// it, "~" for home, wildcards for a pattern. A name without an extension gets the default one
// (Save always; Open when only the longer name exists).
Resolution ResolveTypedName(const std::string& folder, const std::string& typed,
                            const ResolveOptions& options);

// The messages the dialogs show.
std::string FileNotFoundMessage(const std::string& name);
std::string PathNotFoundMessage(const std::string& name);
std::string ReplacePromptMessage(const std::string& name);

} // namespace pl::fw::filedlg
