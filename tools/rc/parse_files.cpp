// Resources made from files (BITMAP, ICON) and DLGINIT, each checked with the platform's own
// decoders so that what the program cannot read fails the build instead.

#include "platform/win/res/dib.h"
#include "platform/win/res/dlginit.h"
#include "tools/rc/parser.h"

namespace rc {
namespace {

uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (uint32_t(d[at + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}

} // namespace

void Parser::dlgInit(const ResId& name, const SourceLoc& loc) {
    memoryOptions();
    const uint16_t lang = resourceOptions();
    Bytes b;
    rawData(b);
    std::string why;
    if (!pl::res::ParseDlgInit(b.data(), &why))
        throw Error(loc, "DLGINIT " + name.str() + ": " + why);
    add({type::DlgInit, {}}, name, lang, std::move(b.data()), loc);
}

// A .bmp file is a file header and a DIB; the resource is the DIB with its bits right after the
// colour table.
void Parser::bitmap(const ResId& name, const SourceLoc& loc) {
    memoryOptions();
    const uint16_t lang = resourceOptions();
    const SourceLoc fileLoc = c_.peek().loc;
    const std::string file = string("the bitmap's file name");
    const std::vector<uint8_t> d = readFile(file, fileLoc);
    if (d.size() < 14 + 40 || d[0] != 'B' || d[1] != 'M')
        throw Error(fileLoc, "'" + file + "' is not a bitmap file (no BM header)");
    const uint32_t offBits = le32(d, 10);
    const uint32_t headerSize = le32(d, 14);
    const uint16_t bpp = le16(d, 14 + 14);
    const uint32_t compression = le32(d, 14 + 16);
    const uint32_t clrUsed = le32(d, 14 + 32);
    size_t tableSize = (bpp <= 8 ? (clrUsed ? clrUsed : 1u << bpp) * 4 : 0);
    if (compression == 3 && headerSize == 40) tableSize += 12;
    const size_t infoEnd = 14 + size_t(headerSize) + tableSize;
    if (headerSize < 40 || infoEnd > d.size() || offBits < infoEnd || offBits > d.size())
        throw Error(fileLoc, "'" + file + "' has a damaged bitmap header");
    std::vector<uint8_t> dib(d.begin() + 14, d.begin() + static_cast<long>(infoEnd));
    dib.insert(dib.end(), d.begin() + offBits, d.end());
    std::string why;
    if (!pl::res::DecodeDib(dib, &why)) throw Error(fileLoc, "'" + file + "': " + why);
    add({type::Bitmap, {}}, name, lang, std::move(dib), loc);
}

// An .ico file holds a directory and its images; each image becomes an icon resource of its own
// and the directory an icon group naming them by ordinal.
void Parser::icon(const ResId& name, const SourceLoc& loc) {
    memoryOptions();
    const uint16_t lang = resourceOptions();
    const SourceLoc fileLoc = c_.peek().loc;
    const std::string file = string("the icon's file name");
    const std::vector<uint8_t> d = readFile(file, fileLoc);
    if (d.size() < 6 || le16(d, 0) != 0 || le16(d, 2) != 1)
        throw Error(fileLoc, "'" + file + "' is not an icon file");
    const uint16_t count = le16(d, 4);
    if (count == 0) throw Error(fileLoc, "'" + file + "' holds no images");
    if (6 + size_t(count) * 16 > d.size())
        throw Error(fileLoc, "'" + file + "' has a damaged directory");
    Bytes group;
    group.u16(0);
    group.u16(1);
    group.u16(count);
    for (uint16_t i = 0; i < count; ++i) {
        const size_t e = 6 + size_t(i) * 16;
        const uint32_t size = le32(d, e + 8), offset = le32(d, e + 12);
        if (offset > d.size() || size > d.size() - offset || size < 40)
            throw Error(fileLoc, "image " + std::to_string(i + 1) + " of '" + file +
                                     "' lies outside the file");
        std::vector<uint8_t> image(d.begin() + offset, d.begin() + offset + size);
        std::string why;
        const auto decoded = pl::res::DecodeIconImage(image, &why);
        if (!decoded)
            throw Error(fileLoc, "image " + std::to_string(i + 1) + " of '" + file + "': " + why);
        uint16_t planes = le16(d, e + 4), bitCount = le16(d, e + 6);
        if (!planes) planes = 1;
        if (!bitCount) bitCount = static_cast<uint16_t>(decoded->bitsPerPixel);
        if (nextIconOrdinal_ == 0xFFFF) throw Error(loc, "too many icon images");
        const uint16_t ordinal = nextIconOrdinal_++;
        group.u8(d[e]);     // width (0 = 256)
        group.u8(d[e + 1]); // height
        group.u8(d[e + 2]); // colours
        group.u8(0);
        group.u16(planes);
        group.u16(bitCount);
        group.u32(size);
        group.u16(ordinal);
        add({type::Icon, {}}, {ordinal, {}}, lang, std::move(image), loc);
    }
    add({type::GroupIcon, {}}, name, lang, std::move(group.data()), loc);
}

} // namespace rc
