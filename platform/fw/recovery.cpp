/*
 * Keeps a folder where a running instance holds a locked .lock file and writes a pair of files for
 * a changed document: a .copy with the serialized contents and a .json with the path, title and
 * stamp. Start has to succeed before WriteModified writes anything, since the lock and the
 * instance name inside the file names come from it. Abandoned works from the folder alone: it
 * takes the instance out of a file name and tries its lock, which the system releases when a
 * process ends, however it ends.
 */
#include "platform/fw/recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/fw/atomic_file.h"
#include "platform/fw/carchive.h"
#include "platform/fw/cfile.h"
#include "platform/fw/document.h"

namespace {

// Not owned here: setting another store does not delete the one before.
CRecoveryStore* g_store = nullptr;

constexpr const char* kLockSuffix = ".lock";
constexpr const char* kAboutSuffix = ".json";
constexpr const char* kCopySuffix = ".copy";

// A name without slashes or dots at its start, for a folder below the state folder.
std::string SafeComponent(std::string s) {
    // Slashes go before the leading dots: "../x" becomes ".._x" and then "_x", so the result
    // cannot climb out of the state folder. A name of nothing but dots ends up empty and becomes
    // "_".
    std::replace(s.begin(), s.end(), '/', '_');
    while (!s.empty() && s[0] == '.') s.erase(0, 1);
    return s.empty() ? std::string("_") : s;
}

// The document's contents as saving writes them.
bool ContentsOf(CDocument* document, std::string& out) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    document->Serialize(ar);
    // Closed before the failure check and before the bytes are taken, so both see the finished
    // archive.
    ar.Close();
    if (ar.IsFailed()) return false;
    const std::vector<BYTE>& data = file.GetData();
    out.assign(data.begin(), data.end());
    return true;
}

// True when a running instance holds the lock file.
bool LockHeld(const std::string& lockFile) {
    // Opened without O_CREAT, so a lock file that is not there counts as not held and is not made
    // by asking.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // A lock won here is given back by the close below; a refused one means that another open
    // descriptor has it.
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The instance a copy's base name belongs to: what comes before its last '-'.
std::string InstanceOf(const std::string& base) {
    // "4711.1700000000-3" gives "4711.1700000000", the name its lock file has before ".lock".
    size_t dash = base.rfind('-');
    return dash == std::string::npos ? base : base.substr(0, dash);
}

} // namespace

CRecoveryStore::CRecoveryStore(std::string folder) : m_folder(std::move(folder)) {}

CRecoveryStore::~CRecoveryStore() {
    // Without a lock there is no lock file to remove. Copies still in the folder stay, and with
    // the lock file gone a later run finds them free.
    if (m_lock >= 0) {
        ::close(m_lock);
        ::unlink((m_folder + "/" + m_instance + kLockSuffix).c_str());
    }
}

std::string CRecoveryStore::FolderFor(const std::string& key, const std::string& app) {
    std::string home;
    // A relative value is passed over, as the folder would then depend on the current directory.
    // With only HOME=/home/u, key "k" and app "a" give /home/u/.local/state/k/a/recovery.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        home = state;
    else if (const char* user = std::getenv("HOME"); user && *user == '/')
        home = std::string(user) + "/.local/state";
    if (home.empty()) return {};
    return home + "/" + SafeComponent(key) + "/" + SafeComponent(app) + "/recovery";
}

bool CRecoveryStore::Start() {
    if (m_folder.empty()) return false;
    std::error_code ec;
    // Errors here are not looked at by themselves: a folder that could not be made shows when the
    // lock file fails to open.
    std::filesystem::create_directories(m_folder, ec);
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ec);
    // The process and the time it started: a process number used again later is another name.
    m_instance = std::to_string(::getpid()) + "." + std::to_string(std::time(nullptr));
    std::string lock = m_folder + "/" + m_instance + kLockSuffix;
    // O_CLOEXEC matters: a started program that inherited the descriptor would keep the lock held
    // after this process ended.
    m_lock = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock < 0) return false;
    ::flock(m_lock, LOCK_EX);
    return true;
}

void CRecoveryStore::WriteModified(const std::vector<CDocument*>& documents) {
    if (m_lock < 0) return;
    for (CDocument* document : documents) {
        if (!document->IsModified()) continue;
        std::string contents;
        // A document that cannot be serialized now keeps the copy written earlier.
        if (!ContentsOf(document, contents)) continue;
        // The hash is stored after both files are written, so a failed write is tried again on the
        // next call even when the text has not changed.
        size_t hash = std::hash<std::string>{}(contents);
        auto [it, added] = m_copies.try_emplace(document);
        Copy& copy = it->second;
        // The number only goes up, so a document forgotten and changed again gets new file names.
        // The first copy of a run ends in "-1".
        if (added) copy.base = m_folder + "/" + m_instance + "-" + std::to_string(++m_next);
        else if (copy.hash == hash) continue;
        nlohmann::json about = {{"path", std::string(document->GetPathName())},
                                {"title", std::string(document->GetTitle())}};
        // Abandoned reads these five values back by position, so their order must stay the same in
        // both places.
        if (std::optional<AfxFileStamp> stamp = document->GetFileStamp())
            about["stamp"] = {stamp->device, stamp->inode, stamp->size, stamp->modifiedSeconds,
                              stamp->modifiedNanoseconds};
        CString reason;
        // The contents first: a description always names a whole copy.
        if (AfxWriteFileAtomically(CString((copy.base + kCopySuffix).c_str()), contents, reason) &&
            AfxWriteFileAtomically(CString((copy.base + kAboutSuffix).c_str()), about.dump(), reason))
            copy.hash = hash;
    }
}

void CRecoveryStore::Forget(CDocument* document) {
    auto it = m_copies.find(document);
    // With m_keep set, the files and the entry both stay. Otherwise the description goes first, so
    // that none is left naming a copy already removed.
    if (it == m_copies.end() || m_keep) return;
    ::unlink((it->second.base + kAboutSuffix).c_str());
    ::unlink((it->second.base + kCopySuffix).c_str());
    m_copies.erase(it);
}

std::vector<AfxRecoveredDocument> CRecoveryStore::Abandoned() const {
    std::vector<AfxRecoveredDocument> out;
    DIR* d = m_folder.empty() ? nullptr : ::opendir(m_folder.c_str());
    if (!d) return out;
    std::vector<std::pair<long long, AfxRecoveredDocument>> found;
    // Remembers each answer, so an instance with several copies has its lock tried once per call.
    std::map<std::string, bool> held; // instance: its lock is held by a running process
    auto running = [&](const std::string& instance) {
        auto it = held.find(instance);
        if (it != held.end()) return it->second;
        return held[instance] = LockHeld(m_folder + "/" + instance + kLockSuffix);
    };
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (!EndsWith(name, kAboutSuffix)) continue;
        std::string base = name.substr(0, name.size() - std::strlen(kAboutSuffix));
        if (base.rfind(m_instance + "-", 0) == 0 || running(InstanceOf(base))) continue;
        AfxRecoveredDocument r;
        r.about = m_folder + "/" + name;
        r.copy = m_folder + "/" + base + kCopySuffix;
        std::string text, why;
        struct stat st {};
        // The description may have at most 1 MiB, and its copy must be readable. The stat filled
        // in here gives the time for the sorting below.
        if (!AfxReadRegularFile(r.about, text, why, 1 << 20, &st) || ::access(r.copy.c_str(), R_OK) != 0) continue;
        try {
            nlohmann::json about = nlohmann::json::parse(text);
            r.path = about.at("path").get<std::string>();
            r.title = about.at("title").get<std::string>();
            if (about.contains("stamp")) {
                const auto& s = about["stamp"];
                // A stamp can be built from a struct stat alone, so the five saved values are put
                // back into one.
                struct stat seen {};
                seen.st_dev = s.at(0).get<dev_t>();
                seen.st_ino = s.at(1).get<ino_t>();
                seen.st_size = s.at(2).get<off_t>();
                seen.st_mtim.tv_sec = s.at(3).get<time_t>();
                seen.st_mtim.tv_nsec = s.at(4).get<long>();
                r.stamp = AfxFileStamp(seen);
            }
        } catch (const nlohmann::json::exception&) {
            continue; // not a description this program wrote: left alone
        }
        // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
        found.emplace_back(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec, r);
    }
    ::closedir(d);
    // Compares the times alone, as AfxRecoveredDocument has no ordering of its own.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

void CRecoveryStore::RemoveEndedLocks() const {
    std::error_code ec;
    std::vector<std::string> names;
    // The names are gathered first, so that the search for copies sees the whole folder and
    // nothing is unlinked while it is being walked.
    for (const auto& e : std::filesystem::directory_iterator(m_folder, ec)) names.push_back(e.path().filename().string());
    for (const std::string& name : names) {
        if (!EndsWith(name, kLockSuffix)) continue;
        std::string instance = name.substr(0, name.size() - std::strlen(kLockSuffix));
        if (instance == m_instance || LockHeld(m_folder + "/" + name)) continue;
        // The '-' belongs to the prefix: without it, instance "47.1" would seem to own
        // "47.12-1.copy".
        bool hasCopies = std::any_of(names.begin(), names.end(),
                                     [&](const std::string& n) { return n.rfind(instance + "-", 0) == 0; });
        if (!hasCopies) ::unlink((m_folder + "/" + name).c_str());
    }
}

void CRecoveryStore::Discard(const AfxRecoveredDocument& recovered) {
    ::unlink(recovered.copy.c_str());
    ::unlink(recovered.about.c_str());
}

CRecoveryStore* AfxGetRecoveryStore() { return g_store; }
void AfxSetRecoveryStore(CRecoveryStore* store) { g_store = store; }
