// The RTF files of the shared corpus (real files from other projects): each opens or is refused
// with a clear error, a round trip keeps the model, and the text matches striprtf's expected
// outputs where they exist.
#include "dump.h"

#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>
#include <set>

namespace pl::rich {
namespace {

namespace fs = std::filesystem;

const std::string kCorpus = std::string(PELLORIN_SHARED_DIR) + "/rtf-corpus";

std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    if (!fs::is_directory(kCorpus)) return files;
    for (const auto& e : fs::recursive_directory_iterator(kCorpus)) {
        std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".rtf" || ext == ".RTF")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Relative(const fs::path& p) { return fs::relative(p, kCorpus).string(); }

TEST(Corpus, EveryFileOpensOrIsRefusedAndRoundTrips) {
    std::vector<fs::path> files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << kCorpus;
    int clean = 0, recovered = 0, refused = 0, same = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(Relative(path));
        std::string bytes = test::ReadFile(path.string());
        ReadResult r = ReadDocument(bytes);
        if (!r.document) {
            ++refused;
            EXPECT_FALSE(r.error.empty());
            continue;
        }
        (r.error.empty() && r.warnings.empty() ? clean : recovered)++;
        ReadResult again = ReadDocument(WriteDocument(*r.document));
        ASSERT_TRUE(again.document);
        if (test::Dump(*again.document) == test::Dump(*r.document))
            ++same;
        else
            ADD_FAILURE() << "a round trip changed the model";
    }
    std::cout << "corpus: " << files.size() << " files, " << clean << " clean, " << recovered
              << " recovered with a warning or error, " << refused << " refused; " << same
              << " keep their model through a round trip\n";
    EXPECT_EQ(same, static_cast<int>(files.size() - refused));
}

// striprtf's text: cells end with '|', links are followed by ("url"), pictures are dropped.
// Comparing without white space, cell marks and those additions leaves the text itself.
std::string Squeeze(std::string s) {
    s = std::regex_replace(s, std::regex("\\(\"[^\"]*\"\\)"), "");
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '|' || c == '\v' ||
            c == '\f' || c == 7)
            continue;
        if (s.compare(i, 2, "\xC2\xA0") == 0) { // no-break space
            i += 1;
            continue;
        }
        if (s.compare(i, 3, "\xEF\xBF\xBC") == 0) { // object
            i += 2;
            continue;
        }
        out += s[i];
    }
    return out;
}

TEST(Corpus, TextMatchesStriprtf) {
    const std::string dir = kCorpus + "/striprtf/tests/";
    if (!fs::is_directory(dir + "text")) GTEST_SKIP() << "no striprtf outputs";
    // encoding.rtf lost the backslashes before its \* and \' (so "{*\generator" and "'e9" are
    // text); striprtf skips some of that text by its own rules, so the outputs part there.
    // sample_3 holds text after a brace too many: this reader reads on into it.
    const std::set<std::string> exceptions = {"encoding", "sample_3"};
    int same = 0, total = 0;
    for (const auto& e : fs::directory_iterator(dir + "text")) {
        std::string stem = e.path().stem().string();
        std::string rtf = test::ReadFile(dir + "rtf/" + stem + ".rtf");
        if (rtf.empty()) continue;
        ++total;
        ReadResult r = ReadDocument(rtf);
        ASSERT_TRUE(r.document) << stem;
        std::string got = Squeeze(r.document->GetText({.newlines = true}));
        std::string want = Squeeze(test::ReadFile(e.path().string()));
        if (got == want)
            ++same;
        else
            EXPECT_TRUE(exceptions.count(stem)) << stem << "\n got: " << got.substr(0, 200)
                                                << "\nwant: " << want.substr(0, 200);
    }
    std::cout << "striprtf: " << same << " of " << total << " texts match\n";
    EXPECT_GT(total, 0);
}

} // namespace
} // namespace pl::rich
