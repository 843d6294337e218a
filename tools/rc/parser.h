// Reads the statements of a preprocessed script and builds its resources.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/rc/bytes.h"
#include "tools/rc/expr.h"
#include "tools/rc/model.h"

namespace rc {

// Reads one script by recursive descent. run() calls statement() until the tokens end; the method
// for a resource kind reads its syntax with the small helpers below, which advance the shared
// cursor c_, packs the data into Bytes and hands it to add(), which stores it in out_. Strings are
// held in strings_ first. Errors are thrown, so no partial result is returned.
class Parser {
public:
    // `baseDir` and `includeDirs` are where files named by BITMAP and ICON are looked for.
    Parser(const std::vector<Token>& tokens, std::string baseDir,
           std::vector<std::string> includeDirs);

    // Call it once: it uses up the cursor and moves the result out.
    Compiled run();

private:
    // Statements.
    void statement();
    void stringTable();
    void menu(const ResId& name, const SourceLoc& loc);
    void menuItems(Bytes& out, int depth);
    void accelerators(const ResId& name, const SourceLoc& loc);
    void toolbar(const ResId& name, const SourceLoc& loc);
    void dialog(const ResId& name, const SourceLoc& loc, bool extended);
    void control(Bytes& out, bool extended);
    void versionInfo(const ResId& name, const SourceLoc& loc);
    void versionBlock(Bytes& out, const std::string& key, const SourceLoc& loc);
    void rawData(Bytes& out);
    void dlgInit(const ResId& name, const SourceLoc& loc);
    void bitmap(const ResId& name, const SourceLoc& loc);
    void icon(const ResId& name, const SourceLoc& loc);
    void userData(const ResId& type, const ResId& name, const SourceLoc& loc);

    // Pieces.
    const Token& expectPunct(const char* p, const char* context);
    bool acceptPunct(const char* p);
    void comma(const char* context);
    bool acceptKeyword(const char* k);
    void begin(const char* context);
    bool atEndOfBlock();
    void endOfBlock();
    int64_t number(const char* what);
    uint16_t word(const char* what);
    int16_t shortValue(const char* what);
    uint32_t dword(const char* what);
    std::string string(const char* what);
    ResId nameOrOrdinal(const char* what);
    uint32_t style(uint32_t initial, uint32_t kindMask, const char* what);
    void memoryOptions();
    uint16_t resourceOptions();
    std::string resolveFile(const std::string& file, const SourceLoc& loc);
    std::vector<uint8_t> readFile(const std::string& file, const SourceLoc& loc);
    void add(ResId type, ResId name, uint16_t language, std::vector<uint8_t> data,
             const SourceLoc& loc);

    Cursor c_;
    std::string baseDir_;
    std::vector<std::string> includeDirs_;
    // Set by a LANGUAGE statement for what follows it; 0 until then.
    uint16_t language_ = 0;
    uint16_t nextIconOrdinal_ = 1;
    // The location is kept so that a duplicate can be reported with the place of the first
    // definition.
    struct StringEntry {
        std::string text;
        SourceLoc loc;
    };
    // The sorted key puts string blocks in the output by language and then by identifier, not by
    // place in the script.
    std::map<std::pair<uint16_t, uint16_t>, StringEntry> strings_; // (language, id)
    Compiled out_;
};

} // namespace rc
