/*
 * Turns a control word's name into an id through a hash table, and sorts words into keeping
 * classes by prefix, suffix and word list. The table is filled from kWords at the first lookup and
 * only read afterwards. It uses open addressing, so a lookup walks from the hash's slot until it
 * meets the word or an empty slot. ClassifyKeptWord does not use the table: its tests run in a
 * fixed order and the first match decides. Both functions answer for words they do not know, with
 * Cw::Unknown and KeptClass::Char.
 */
#include "platform/rich/rtf/control_words.h"

#include "platform/rich/rtf/tokenizer.h"

#include <array>

namespace pl::rich::rtf {

namespace {

// The name is the bare word, without backslash or numeric parameter, so \fs24 has to be looked up
// as "fs".
struct Entry {
    std::string_view name;
    Cw id;
};

// Several words may share one id, as the header and footer words do with KeptDest. The id then no
// longer tells which word it was, so code that needs the exact word must hold on to the name. The
// order of the entries does not affect which id a distinct name gets.
constexpr Entry kWords[] = {
    {"rtf", Cw::Rtf}, {"ansi", Cw::Ansi}, {"mac", Cw::Mac}, {"pc", Cw::Pc}, {"pca", Cw::Pca},
    {"ansicpg", Cw::AnsiCpg}, {"deff", Cw::Deff}, {"uc", Cw::Uc}, {"u", Cw::U}, {"upr", Cw::Upr},
    {"ud", Cw::Ud},
    {"fonttbl", Cw::FontTbl}, {"colortbl", Cw::ColorTbl}, {"pict", Cw::Pict},
    {"object", Cw::Object}, {"field", Cw::Field}, {"fldinst", Cw::FldInst},
    {"fldrslt", Cw::FldRslt}, {"shppict", Cw::ShpPict}, {"listtext", Cw::ListText},
    {"pntext", Cw::PnText}, {"result", Cw::Result}, {"objdata", Cw::ObjData},
    {"objclass", Cw::ObjClass}, {"nesttableprops", Cw::NestTableProps},
    {"nonesttables", Cw::NoNestTables},
    {"header", Cw::KeptDest}, {"headerl", Cw::KeptDest}, {"headerr", Cw::KeptDest},
    {"headerf", Cw::KeptDest}, {"footer", Cw::KeptDest}, {"footerl", Cw::KeptDest},
    {"footerr", Cw::KeptDest}, {"footerf", Cw::KeptDest}, {"footnote", Cw::KeptDest},
    {"annotation", Cw::KeptDest}, {"stylesheet", Cw::KeptDest}, {"info", Cw::KeptDest},
    {"xe", Cw::KeptDest}, {"tc", Cw::KeptDest}, {"txe", Cw::KeptDest}, {"shp", Cw::KeptDest},
    {"shpgrp", Cw::KeptDest}, {"nonshppict", Cw::KeptDest}, {"filetbl", Cw::KeptDest},
    {"revtbl", Cw::KeptDest}, {"listtable", Cw::KeptDest}, {"listoverridetable", Cw::KeptDest},
    {"rsidtbl", Cw::KeptDest}, {"pn", Cw::KeptDest}, {"do", Cw::KeptDest},
    {"pgdsctbl", Cw::KeptDest}, {"private", Cw::KeptDest}, {"atnid", Cw::KeptDest},
    {"atnauthor", Cw::KeptDest}, {"atndate", Cw::KeptDest}, {"atnref", Cw::KeptDest},
    {"fchars", Cw::KeptDest}, {"lchars", Cw::KeptDest}, {"template", Cw::KeptDest},
    {"generator", Cw::KeptDest},
    {"f", Cw::F}, {"fnil", Cw::FontFamily}, {"froman", Cw::FontFamily},
    {"fswiss", Cw::FontFamily}, {"fmodern", Cw::FontFamily}, {"fscript", Cw::FontFamily},
    {"fdecor", Cw::FontFamily}, {"ftech", Cw::FontFamily}, {"fbidi", Cw::FontFamily},
    {"fcharset", Cw::Fcharset}, {"fprq", Cw::Fprq}, {"cpg", Cw::Cpg}, {"red", Cw::Red},
    {"green", Cw::Green}, {"blue", Cw::Blue},
    {"plain", Cw::Plain}, {"fs", Cw::Fs}, {"b", Cw::B}, {"i", Cw::I}, {"ul", Cw::Ul},
    {"uld", Cw::Uld}, {"uldb", Cw::Uldb}, {"ulw", Cw::Ulw}, {"uldash", Cw::Uldash},
    {"ulwave", Cw::Ulwave}, {"ulth", Cw::Ulth}, {"ulnone", Cw::Ulnone}, {"strike", Cw::Strike},
    {"striked", Cw::Striked}, {"v", Cw::V}, {"cf", Cw::Cf}, {"cb", Cw::Cb},
    {"highlight", Cw::Highlight}, {"chcbpat", Cw::Chcbpat}, {"super", Cw::Super},
    {"sub", Cw::Sub}, {"nosupersub", Cw::Nosupersub}, {"up", Cw::Up}, {"dn", Cw::Dn},
    {"rtlch", Cw::Rtlch}, {"ltrch", Cw::Ltrch}, {"loch", Cw::Loch}, {"hich", Cw::Hich},
    {"dbch", Cw::Dbch}, {"af", Cw::Af}, {"afs", Cw::Afs}, {"ab", Cw::Ab}, {"ai", Cw::Ai},
    {"fcs", Cw::Fcs},
    {"pard", Cw::Pard}, {"ql", Cw::Ql}, {"qc", Cw::Qc}, {"qr", Cw::Qr}, {"qj", Cw::Qj},
    {"qd", Cw::Qd}, {"li", Cw::Li}, {"ri", Cw::Ri}, {"fi", Cw::Fi}, {"lin", Cw::Lin},
    {"rin", Cw::Rin}, {"sb", Cw::Sb}, {"sa", Cw::Sa}, {"sl", Cw::Sl}, {"slmult", Cw::Slmult},
    {"tx", Cw::Tx}, {"tb", Cw::Tb}, {"tqr", Cw::Tqr}, {"tqc", Cw::Tqc}, {"tqdec", Cw::Tqdec},
    {"tldot", Cw::Tldot}, {"tlhyph", Cw::Tlhyph}, {"tlul", Cw::Tlul}, {"tlth", Cw::Tlth},
    {"tleq", Cw::Tleq}, {"intbl", Cw::Intbl}, {"itap", Cw::Itap},
    {"par", Cw::Par}, {"sect", Cw::Sect}, {"sectd", Cw::Sectd}, {"line", Cw::Line},
    {"page", Cw::Page}, {"tab", Cw::Tab}, {"cell", Cw::Cell}, {"row", Cw::Row},
    {"nestcell", Cw::NestCell}, {"nestrow", Cw::NestRow}, {"trowd", Cw::Trowd},
    {"cellx", Cw::Cellx}, {"emdash", Cw::Emdash}, {"endash", Cw::Endash},
    {"emspace", Cw::Emspace}, {"enspace", Cw::Enspace}, {"qmspace", Cw::Qmspace},
    {"bullet", Cw::Bullet}, {"lquote", Cw::Lquote}, {"rquote", Cw::Rquote},
    {"ldblquote", Cw::Ldblquote}, {"rdblquote", Cw::Rdblquote}, {"zwj", Cw::Zwj},
    {"zwnj", Cw::Zwnj}, {"ltrmark", Cw::Ltrmark}, {"rtlmark", Cw::Rtlmark}, {"bin", Cw::Bin},
    {"chftn", Cw::KeptInline}, {"chdate", Cw::KeptInline}, {"chtime", Cw::KeptInline},
    {"chpgn", Cw::KeptInline}, {"chatn", Cw::KeptInline}, {"chftnsep", Cw::KeptInline},
    {"chftnsepc", Cw::KeptInline}, {"sectnum", Cw::KeptInline}, {"chdpl", Cw::KeptInline},
    {"chdpa", Cw::KeptInline},
    {"cs", Cw::StyleRef}, {"ds", Cw::StyleRef}, {"ts", Cw::StyleRef},
    {"pngblip", Cw::Pngblip}, {"jpegblip", Cw::Jpegblip}, {"emfblip", Cw::Emfblip},
    {"wmetafile", Cw::Wmetafile}, {"dibitmap", Cw::Dibitmap}, {"wbitmap", Cw::Wbitmap},
    {"macpict", Cw::Macpict}, {"picw", Cw::Picw}, {"pich", Cw::Pich},
    {"picwgoal", Cw::Picwgoal}, {"pichgoal", Cw::Pichgoal}, {"picscalex", Cw::Picscalex},
    {"picscaley", Cw::Picscaley}, {"piccropl", Cw::Piccropl}, {"piccropt", Cw::Piccropt},
    {"piccropr", Cw::Piccropr}, {"piccropb", Cw::Piccropb}, {"wbmbitspixel", Cw::Wbmbitspixel},
    {"wbmwidthbytes", Cw::Wbmwidthbytes},
    {"objemb", Cw::ObjEmb}, {"objlink", Cw::ObjLink}, {"objautlink", Cw::ObjLink},
    {"objsub", Cw::ObjOther}, {"objpub", Cw::ObjOther}, {"objicemb", Cw::ObjOther},
    {"objhtml", Cw::ObjOther}, {"objocx", Cw::ObjOther}, {"objw", Cw::Objw},
    {"objh", Cw::Objh}, {"objscalex", Cw::Objscalex}, {"objscaley", Cw::Objscaley},
};

// The power of two lets a bit mask stand in for a modulo. Free slots must remain after filling:
// they end the search for a missing word, and a full table would keep the probing loops running
// forever.
constexpr size_t kSlots = 1024; // a power of two well above the number of words

// The slots point into kWords, which lives as long as the program, so the table owns no strings. A
// null slot is empty, and its entry in hashes means nothing.
struct Table {
    std::array<const Entry*, kSlots> slots{};
    std::array<uint32_t, kSlots> hashes{}; // each slot's word's hash: most misses stop there
    Table() {
        // A word whose slot is taken moves to the next free one, wrapping from 1023 to 0. If a
        // name were listed twice, the first entry would win, because it sits earlier on the same
        // path.
        for (const Entry& e : kWords) {
            uint32_t h = WordHash(e.name);
            // Keeps the low ten bits: a hash of 0x1403 starts at slot 3.
            size_t i = h & (kSlots - 1);
            while (slots[i]) i = (i + 1) & (kSlots - 1);
            slots[i] = &e;
            hashes[i] = h;
        }
    }
};

const Table& TheTable() {
    // Built when first needed, so it does not depend on the order in which static objects of other
    // files are set up. The language makes this initialisation safe between threads.
    static const Table table;
    return table;
}

// substr shortens the piece when s is shorter than p, so the comparison simply fails and no length
// check is needed.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
    // The length check has to come first: without it the subtraction would wrap around for a short
    // s, and substr would throw.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Matched as whole words, after the prefix tests in ClassifyKeptWord. The six brdr words here are
// the ones its border test lets through.
constexpr std::string_view kParaWords[] = {
    "keep", "keepn", "widctlpar", "nowidctlpar", "hyphpar", "pagebb", "noline", "sbauto",
    "saauto", "s", "outlinelevel", "ls", "ilvl", "aspalpha", "aspnum", "faauto", "fahang",
    "facenter", "faroman", "favar", "fafixed", "adjustright", "nosnaplinegrid",
    "contextualspace", "ltrpar", "rtlpar", "shading", "cbpat", "cfpat", "lisa", "lisb", "level",
    "yts", "wrapdefault", "nooverflow", "nowwrap", "overlay", "absw", "absh", "dxfrtext",
    "dfrmtxtx", "dfrmtxty", "phmrg", "phpg", "phcol", "pvmrg", "pvpg", "pvpara", "posx",
    "posy", "posxc", "posxl", "posxr", "posxi", "posxo", "posyc", "posyt", "posyb", "posyil",
    "posyin", "posyout", "abslock", "dropcapli", "dropcapt", "frmtxlrtb", "frmtxtbrl",
    "pararsid", "box", "brdrt", "brdrb", "brdrl", "brdrr", "brdrbtw", "brdrbar", "qk", "qt",
    "sbys", "hyphpar", "lvlthrough", "ilfomacatclnup", "indmirror", "nowwrap", "pnrnot"};

// Searched before kParaWords, so a word entered in both lists would count as a section word.
constexpr std::string_view kSectionWords[] = {
    "sbknone", "sbkcol", "sbkpage", "sbkeven", "sbkodd", "cols", "colsx", "colno", "colsr",
    "colw", "linebetcol", "titlepg", "headery", "footery", "pgnstarts", "pgncont", "pgnrestart",
    "pgndec", "pgnucrm", "pgnlcrm", "pgnucltr", "pgnlcltr", "pgnx", "pgny", "linemod", "linex",
    "linestarts", "linerestart", "lineppage", "linecont", "vertalt", "vertalb", "vertalc",
    "vertalj", "sectunlocked", "sectlinegrid", "sectdefaultcl", "sftnbj", "endnhere", "ds",
    "stextflow", "srtlsect", "sectrsid", "sectspecifycl", "sectspecifyl", "sectspecifygenN",
    "ltrsect", "rtlsect", "pgbrdropt", "pgbrdrt", "pgbrdrb", "pgbrdrl", "pgbrdrr", "pgbrdrsnap"};

} // namespace

// Words are a few letters: comparing them here beats a call to memcmp for each.
static bool SameWord(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range below. The match is exact, including case.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

Cw LookupWord(std::string_view word) { return LookupWord(word, WordHash(word)); }

// hash must be WordHash(word), the function that filled the table. With any other value the walk
// starts at the wrong slot or fails the hash comparison, and a known word comes back as Unknown.
Cw LookupWord(std::string_view word, uint32_t hash) {
    static const Table& t = TheTable();
    size_t i = hash & (kSlots - 1);
    while (const Entry* e = t.slots[i]) {
        // Comparing the full hash first passes over words that merely share a slot. Equal hashes
        // can still belong to different words, so the letters decide.
        if (t.hashes[i] == hash && SameWord(e->name, word)) return e->id;
        i = (i + 1) & (kSlots - 1);
    }
    return Cw::Unknown;
}

KeptClass ClassifyKeptWord(std::string_view w) {
    // Prefixes cover whole families here, so a border word of a cell or row, such as clbrdrt or
    // trbrdrt, is filed under Row before the border test sees it.
    if (StartsWith(w, "tr") || StartsWith(w, "cl") || StartsWith(w, "tbl") ||
        StartsWith(w, "irow") || w == "lastrow" || w == "ts" || w == "rtlrow" || w == "ltrrow" ||
        w == "taprtl" || StartsWith(w, "tdfrmtxt") || StartsWith(w, "tph") ||
        StartsWith(w, "tpv") || StartsWith(w, "tpos") || w == "tabsnoovrlp")
        return KeptClass::Row;
    // The excluded words name a paragraph's edge and fall through to kParaWords. Other brdr words,
    // such as brdrs, describe the border itself.
    if ((StartsWith(w, "brdr") && w != "brdrt" && w != "brdrb" && w != "brdrl" && w != "brdrr" &&
         w != "brdrbtw" && w != "brdrbar") ||
        w == "brsp")
        return KeptClass::Border;
    // The suffix catches section page sizes and margins such as pgwsxn and marglsxn without
    // listing them.
    if (EndsWith(w, "sxn")) return KeptClass::Section;
    for (std::string_view s : kSectionWords)
        if (s == w) return KeptClass::Section;
    for (std::string_view s : kParaWords)
        if (s == w) return KeptClass::Para;
    // Whatever matched nothing counts as character formatting, including words never seen before.
    // A new paragraph, section or row word therefore has to be added above to be filed elsewhere.
    return KeptClass::Char;
}

} // namespace pl::rich::rtf
