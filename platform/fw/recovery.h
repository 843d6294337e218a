// Recovery copies: modified documents written, every minute and when a signal ends the program,
// to a folder of the user's state ($XDG_STATE_HOME/<key>/<app>/recovery, ~/.local/state by
// default), each with the path, title and file stamp it had; a clean close or save removes the
// document's copy. Each running instance holds a lock in the folder, so the copies that no running
// instance holds are those of a run that ended without cleaning up, which the next start offers
// to reopen.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fw/regular_file.h"

class CDocument;

// A copy left by a run that ended.
struct AfxRecoveredDocument {
    std::string copy;  // the copy's contents file
    std::string about; // the file naming its path and title
    std::string path;  // the document's file ("" for one never saved)
    std::string title;
    std::optional<AfxFileStamp> stamp; // of the document's file when the copy was written
};

class CRecoveryStore {
public:
    explicit CRecoveryStore(std::string folder);
    ~CRecoveryStore();

    // The folder for the program `app` of `key`, or "" when there is no home to keep it in.
    static std::string FolderFor(const std::string& key, const std::string& app);

    // Makes the folder and takes this instance's lock; false (the copies are not kept) when the
    // folder cannot be made.
    bool Start();
    // Writes a copy of each modified document whose contents changed since its last copy.
    void WriteModified(const std::vector<CDocument*>& documents);
    // Removes the document's copy (it was closed cleanly or saved).
    void Forget(CDocument* document);
    // While ending on a signal, closing documents keeps their copies.
    void KeepCopiesFromNowOn() { m_keep = true; }

    // The copies no running instance holds, oldest first.
    std::vector<AfxRecoveredDocument> Abandoned() const;
    static void Discard(const AfxRecoveredDocument& recovered);
    // Removes the lock files of instances that ended and left no copies.
    void RemoveEndedLocks() const;

private:
    struct Copy {
        std::string base; // the copy's files without their extension
        size_t hash = 0;  // of the contents last written
    };
    std::string m_folder;
    std::string m_instance; // this instance's name in the folder
    int m_lock = -1;
    int m_next = 0;
    bool m_keep = false;
    std::map<CDocument*, Copy> m_copies;
};

// The store of this run (made by the application at start-up), or nullptr.
CRecoveryStore* AfxGetRecoveryStore();
void AfxSetRecoveryStore(CRecoveryStore* store);
