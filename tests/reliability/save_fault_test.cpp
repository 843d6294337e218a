// Saving when a step of the atomic write fails: creating the temporary file, writing it (a full
// disk), flushing, closing, renaming; and targets that cannot take a save (a folder, a read-only
// file, a missing folder). Every time the old file stays as it was, no temporary file is left
// behind, the document keeps its name and its modified flag, and the failure is reported once,
// naming the file and the reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fw/atomic_file.h"
#include "platform/fw/carchive.h"
#include "platform/fw/document.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// A document whose contents are a fixed text, and which records its error reports instead of
// showing a message box.
class SavedDocument : public CDocument {
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar.WriteString("new contents");
    }
    void ReportFileError(LPCSTR lpszPathName, BOOL bSaving, const CString& reason) override {
        reports.push_back({lpszPathName ? lpszPathName : "", bSaving != FALSE, reason.str()});
    }
    struct Report {
        std::string path;
        bool saving;
        std::string reason;
    };
    std::vector<Report> reports;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What lies in the folder besides the files the test made: a temporary file left behind.
std::vector<std::string> Leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".pellorin-") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir);
    }
    void TearDown() override {
        AfxFailAtomicWriteStep(AfxAtomicWriteStep::None, 0);
        std::error_code ec;
        fs::permissions(dir / "letter.rtf", fs::perms::owner_all, ec);
    }
    // A document that was opened from letter.rtf ("old contents") and then edited.
    void OpenEdited(SavedDocument& doc) {
        std::ofstream(dir / "letter.rtf") << "old contents";
        doc.SetPathName((dir / "letter.rtf").c_str(), FALSE);
        doc.SetModifiedFlag(TRUE);
    }

    pellorin::test::ScratchDir scratch{"pellorin-save-fault"};

    fs::path dir;
};

struct StepFault {
    const char* what;
    AfxAtomicWriteStep step;
    int error;
};

class InjectedStepFault : public SaveFaultTest, public ::testing::WithParamInterface<StepFault> {};

TEST_P(InjectedStepFault, LeavesTheOldFileAndTheModifiedDocument) {
    const StepFault& f = GetParam();
    SavedDocument doc;
    OpenEdited(doc);
    std::string target = (dir / "letter.rtf").string();
    AfxFailAtomicWriteStep(f.step, f.error);

    EXPECT_FALSE(doc.DoSave(target.c_str()));

    EXPECT_EQ(ReadFile(target), "old contents") << f.what;
    EXPECT_TRUE(Leftovers(dir).empty()) << f.what << ": " << Leftovers(dir).front();
    EXPECT_TRUE(doc.IsModified()) << f.what;
    EXPECT_EQ(doc.GetPathName().str(), target);
    ASSERT_EQ(doc.reports.size(), 1u) << f.what;
    EXPECT_EQ(doc.reports[0].path, target);
    EXPECT_TRUE(doc.reports[0].saving);
    EXPECT_EQ(doc.reports[0].reason, std::strerror(f.error)) << f.what;
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, InjectedStepFault,
    ::testing::Values(StepFault{"create: permission denied", AfxAtomicWriteStep::Create, EACCES},
                      StepFault{"create: disk full", AfxAtomicWriteStep::Create, ENOSPC},
                      StepFault{"create: read-only file system", AfxAtomicWriteStep::Create, EROFS},
                      StepFault{"write: disk full", AfxAtomicWriteStep::Write, ENOSPC},
                      StepFault{"write: quota exceeded", AfxAtomicWriteStep::Write, EDQUOT},
                      StepFault{"write: input/output error", AfxAtomicWriteStep::Write, EIO},
                      StepFault{"flush: input/output error", AfxAtomicWriteStep::Flush, EIO},
                      StepFault{"flush: disk full", AfxAtomicWriteStep::Flush, ENOSPC},
                      StepFault{"close: quota exceeded", AfxAtomicWriteStep::Close, EDQUOT},
                      StepFault{"rename: permission denied", AfxAtomicWriteStep::Rename, EACCES},
                      StepFault{"rename: busy", AfxAtomicWriteStep::Rename, EBUSY},
                      StepFault{"rename: read-only file system", AfxAtomicWriteStep::Rename,
                                EROFS}),
    [](const ::testing::TestParamInfo<StepFault>& info) {
        std::string n;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
        return n;
    });

TEST_F(SaveFaultTest, WithoutAFaultTheSameSaveReplacesTheFileAndClearsTheFlag) {
    SavedDocument doc;
    OpenEdited(doc);
    ::chmod((dir / "letter.rtf").c_str(), 0640);
    std::string target = (dir / "letter.rtf").string();

    EXPECT_TRUE(doc.DoSave(target.c_str()));

    EXPECT_EQ(ReadFile(target), "new contents");
    EXPECT_TRUE(Leftovers(dir).empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.reports.empty());
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the old file's permissions are kept";
}

TEST_F(SaveFaultTest, AFaultThatIsTurnedOffAgainNoLongerFails) {
    SavedDocument doc;
    OpenEdited(doc);
    std::string target = (dir / "letter.rtf").string();
    AfxFailAtomicWriteStep(AfxAtomicWriteStep::Rename, EIO);
    EXPECT_FALSE(doc.DoSave(target.c_str()));
    AfxFailAtomicWriteStep(AfxAtomicWriteStep::None, 0);
    EXPECT_TRUE(doc.DoSave(target.c_str()));
    EXPECT_EQ(ReadFile(target), "new contents");
}

// Targets that cannot take a save, without any injected fault. Save As to them keeps the
// document's old name.
struct BadTarget {
    const char* what;
    const char* target; // relative to the test folder
    const char* reason; // the reason reported
};

class SaveToBadTarget : public SaveFaultTest, public ::testing::WithParamInterface<BadTarget> {};

TEST_P(SaveToBadTarget, IsRefusedWithItsReasonAndLosesNothing) {
    const BadTarget& b = GetParam();
    fs::create_directories(dir / "folder.rtf");
    std::ofstream(dir / "folder.rtf" / "inside.txt") << "kept";
    std::ofstream(dir / "locked.rtf") << "locked contents";
    ::chmod((dir / "locked.rtf").c_str(), 0444);
    SavedDocument doc;
    OpenEdited(doc);
    std::string target = (dir / b.target).string();

    EXPECT_FALSE(doc.DoSave(target.c_str()));

    EXPECT_EQ(ReadFile(dir / "letter.rtf"), "old contents");
    EXPECT_TRUE(fs::is_directory(dir / "folder.rtf"));
    EXPECT_EQ(ReadFile(dir / "folder.rtf" / "inside.txt"), "kept");
    EXPECT_EQ(ReadFile(dir / "locked.rtf"), "locked contents");
    EXPECT_TRUE(Leftovers(dir).empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName().str(), (dir / "letter.rtf").string())
        << "a failed Save As keeps the old name";
    ASSERT_EQ(doc.reports.size(), 1u);
    EXPECT_EQ(doc.reports[0].path, target);
    EXPECT_EQ(doc.reports[0].reason, b.reason);
    ::chmod((dir / "locked.rtf").c_str(), 0644);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveToBadTarget,
    ::testing::Values(BadTarget{"a folder", "folder.rtf", "it is a folder"},
                      BadTarget{"a read-only file", "locked.rtf", "the file is read-only"},
                      BadTarget{"a folder that does not exist", "gone/letter.rtf",
                                "No such file or directory"}),
    [](const ::testing::TestParamInfo<BadTarget>& info) {
        return "Row" + std::to_string(info.index);
    });

} // namespace
