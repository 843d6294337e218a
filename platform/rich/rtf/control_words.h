// The control words the RTF reader acts on, looked up by name, and how it files the words it
// only keeps (paragraph, section and table-row words).
#pragma once

#include <cstdint>
#include <string_view>

namespace pl::rich::rtf {

enum class Cw : uint16_t {
    Unknown,
    // document
    Rtf, Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Upr, Ud,
    // destinations
    FontTbl, ColorTbl, Pict, Object, Field, FldInst, FldRslt, ShpPict, ListText, PnText, Result,
    ObjData, ObjClass, KeptDest, NestTableProps, NoNestTables,
    // font table entries and colours
    F, FontFamily, Fcharset, Fprq, Cpg, Red, Green, Blue,
    // character formatting
    Plain, Fs, B, I, Ul, Uld, Uldb, Ulw, Uldash, Ulwave, Ulth, Ulnone, Strike, Striked, V, Cf, Cb,
    Highlight, Chcbpat, Super, Sub, Nosupersub, Up, Dn,
    // associated fonts
    Rtlch, Ltrch, Loch, Hich, Dbch, Af, Afs, Ab, Ai, Fcs,
    // paragraph formatting
    Pard, Ql, Qc, Qr, Qj, Qd, Li, Ri, Fi, Lin, Rin, Sb, Sa, Sl, Slmult, Tx, Tb, Tqr, Tqc, Tqdec,
    Tldot, Tlhyph, Tlul, Tlth, Tleq, Intbl, Itap,
    // breaks and special characters
    Par, Sect, Sectd, Line, Page, Tab, Cell, Row, NestCell, NestRow, Trowd, Cellx, Emdash, Endash,
    Emspace, Enspace, Qmspace, Bullet, Lquote, Rquote, Ldblquote, Rdblquote, Zwj, Zwnj, Ltrmark,
    Rtlmark, Bin, KeptInline,
    // style references, kept as words (character, section, table)
    StyleRef,
    // pictures
    Pngblip, Jpegblip, Emfblip, Wmetafile, Dibitmap, Wbitmap, Macpict, Picw, Pich, Picwgoal,
    Pichgoal, Picscalex, Picscaley, Piccropl, Piccropt, Piccropr, Piccropb,
    Wbmbitspixel, Wbmwidthbytes,
    // objects
    ObjEmb, ObjLink, ObjOther, Objw, Objh, Objscalex, Objscaley,
};

Cw LookupWord(std::string_view word);
// The same for a word whose WordHash (tokenizer.h) is known.
Cw LookupWord(std::string_view word, uint32_t hash);

// Words the model keeps without understanding them, by what resets them.
enum class KeptClass : uint8_t { Char, Para, Section, Row, Border };
KeptClass ClassifyKeptWord(std::string_view word);

} // namespace pl::rich::rtf
