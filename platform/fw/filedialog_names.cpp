// Paths for the file dialogs and the meaning of a typed file name: a folder to enter, a pattern,
// a file to choose (with the default extension), or a refusal.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/fw/filedialog_listing.h"
#include "platform/win/commdlg.h"

namespace pl::fw::filedlg {

// Works on the text alone and never asks the disk, so links are not resolved: "/a/./b/../c/"
// pushes a and b, pops b at "..", then pushes c, giving "/a/c". A relative path comes out absolute
// too ("x" becomes "/x"), so ResolveTypedName joins the folder on first.
std::string NormalFolder(const std::string& path) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(i, slash - i);
        if (part == "..") {
            // At the root there is nothing to drop, so "/.." stays "/".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

std::string ParentFolder(const std::string& folder) {
    return NormalFolder(folder + "/..");
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An absolute name replaces the folder altogether.
    if (!name.empty() && name[0] == '/') return name;
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string FileNamePart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionPart(const std::string& path) {
    std::string name = FileNamePart(path);
    size_t dot = name.rfind('.');
    // A leading dot belongs to a name such as ".profile" and starts no extension. "x.tar.gz" gives
    // "gz"; "x." gives an empty result.
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string ExpandHome(const std::string& typed) {
    if (typed.empty() || typed[0] != '~') return typed;
    size_t slash = typed.find('/');
    // In "~user/x" the slash is at 5, so four characters from index 1 give "user", and rest keeps
    // "/x".
    std::string user = typed.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::string rest = slash == std::string::npos ? std::string() : typed.substr(slash);
    if (user.empty()) return HomeFolder() + rest;
    if (passwd* pw = getpwnam(user.c_str()); pw && pw->pw_dir) return pw->pw_dir + rest;
    return typed; // "~name" of no user is a file name like any other
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st {};
    // stat fails on a link whose target is gone; lstat still finds the link itself, so its name
    // counts as taken.
    return stat(path.c_str(), &st) == 0 || lstat(path.c_str(), &st) == 0;
}

std::string FileNotFoundMessage(const std::string& name) {
    return DisplayName(name) + "\nFile not found.\nCheck the file name and try again.";
}

std::string PathNotFoundMessage(const std::string& name) {
    return DisplayName(name) + "\nPath does not exist.\nCheck the path and try again.";
}

std::string ReplacePromptMessage(const std::string& name) {
    return DisplayName(name) + " already exists.\nDo you want to replace it?";
}

// The order of the checks decides the meaning: an existing folder first, then a trailing slash,
// wildcards, the required path, and last the default extension. Saving "letter" in "/docs" with
// "rtf" yields "/docs/letter.rtf", unless "/docs/letter" is a folder, which is entered instead.
Resolution ResolveTypedName(const std::string& folder, const std::string& typed,
                            const ResolveOptions& options) {
    Resolution r;
    std::string text = typed;
    // Blanks around a typed name are never meant; blanks inside it are kept.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    size_t lead = text.find_first_not_of(" \t");
    text = lead == std::string::npos ? std::string() : text.substr(lead);
    if (text.empty()) return r;

    std::string expanded = ExpandHome(text);
    // Noted here because NormalFolder drops the trailing slash. It tells that a folder was meant,
    // so a path that is none gets refused, not chosen as a file.
    bool wantsFolder = expanded.back() == '/';
    std::string path = expanded[0] == '/' ? expanded : JoinPath(folder, expanded);
    std::string normal = NormalFolder(path);
    if (IsFolder(normal)) {
        r.action = Resolution::Action::Navigate;
        r.path = normal;
        return r;
    }
    std::string parent = ParentFolder(normal);
    std::string name = FileNamePart(normal);
    if (wantsFolder) {
        r.action = Resolution::Action::Refuse;
        r.message = PathNotFoundMessage(text);
        return r;
    }
    // Only the last component can be a pattern; in the parent part these characters are taken
    // literally.
    if (name.find_first_of("*?") != std::string::npos) {
        if (!IsFolder(parent)) {
            r.action = Resolution::Action::Refuse;
            r.message = PathNotFoundMessage(text);
            return r;
        }
        r.action = Resolution::Action::Filter;
        r.path = parent;
        r.pattern = name;
        return r;
    }
    bool mustExist = options.open && (options.flags & OFN_FILEMUSTEXIST);
    // A file that must exist needs its folder too, so either flag turns on the folder check.
    bool pathMustExist = options.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    if (pathMustExist && !IsFolder(parent)) {
        r.action = Resolution::Action::Refuse;
        r.message = PathNotFoundMessage(text);
        return r;
    }
    // Starting at 1 leaves ".profile" without an extension, while "x." counts as having one, so a
    // final dot keeps the default from being added.
    bool hasExt = name.find('.', 1) != std::string::npos;
    std::string chosen = normal;
    if (!hasExt && !options.defExt.empty()) {
        std::string longer = normal + "." + options.defExt;
        // Open prefers the name as typed and takes the longer one only when that alone exists;
        // Save adds the extension without looking at the disk.
        if (!options.open || (!Exists(normal) && Exists(longer))) chosen = longer;
    }
    // Tested on the final name, so exists describes the file in path and not the shorter text that
    // was typed.
    r.exists = Exists(chosen);
    if (mustExist && !r.exists) {
        r.action = Resolution::Action::Refuse;
        r.message = FileNotFoundMessage(text);
        return r;
    }
    r.action = Resolution::Action::Choose;
    r.path = chosen;
    return r;
}

} // namespace pl::fw::filedlg
