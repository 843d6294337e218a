// Prints the text the rich-text library reads from each file named on the command line, for
// comparing it with other readers (tools/rtf_corpus_compare.py builds and runs it).
//   rtf_text OUTDIR FILE...   writes OUTDIR/<n>.txt for the n-th file (UTF-8, paragraph breaks
//                             as "\n") and prints one line per file: n, status, warnings, path
#include "platform/rich/rtf/reader.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: rtf_text OUTDIR FILE...\n";
        return 2;
    }
    const std::string out = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        pl::rich::ReadResult r = pl::rich::ReadDocument(bytes.str());
        const char* status = !r.document          ? "refused"
                             : !r.error.empty()   ? "recovered"
                             : r.warnings.empty() ? "ok"
                                                  : "warned";
        if (r.document) {
            std::ofstream text(out + "/" + std::to_string(i - 2) + ".txt", std::ios::binary);
            text << r.document->GetText({.newlines = true});
        }
        std::cout << i - 2 << '\t' << status << '\t' << r.warnings.size() << '\t' << argv[i]
                  << '\n';
    }
    return 0;
}
