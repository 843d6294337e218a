// Checking WMF and EMF records before a drawing library reads them.
#include "platform/win/gdi/metafile_records.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include <uemf_safe.h>

#include "platform/win/res/dib.h"

namespace pl::gdi {

namespace {

uint16_t U16(std::string_view d, size_t at) {
    return uint16_t(uint8_t(d[at]) | uint8_t(d[at + 1]) << 8);
}
int16_t I16(std::string_view d, size_t at) { return int16_t(U16(d, at)); }
uint32_t U32(std::string_view d, size_t at) { return U16(d, at) | uint32_t(U16(d, at + 2)) << 16; }

void Put16(std::string& out, uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutRecord(std::string& out, uint16_t function, std::initializer_list<int> words) {
    Put32(out, uint32_t(3 + words.size()));
    Put16(out, function);
    for (int w : words) Put16(out, uint32_t(w) & 0xFFFF);
}

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;

// WMF functions the checks below know by name.
enum : uint16_t {
    kEof = 0x0000,
    kSetMapMode = 0x0103,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kSelectPalette = 0x0234,
    kSelectClipRegion = 0x012C,
    kRectangle = 0x041B,
    kCreatePen = 0x02FA,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kPolyPolygon = 0x0538,
    kTextOut = 0x0521,
    kExtTextOut = 0x0A32,
    kEscape = 0x0626,
    kCreatePalette = 0x00F7,
    kSetPalEntries = 0x0037,
    kAnimatePalette = 0x0436,
    kDibBitBlt = 0x0940,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
    kSetDibToDev = 0x0D33,
    kDibPatternBrush = 0x0142,
};

// The EMF record types libuemf checks (the others it lets through unchecked): the known types
// but for a few rare and reserved ones.
bool VouchedEmfType(uint32_t type) {
    if (type < 1 || type > 122) return false;
    switch (type) {
    case 69: case 96: case 97: case 102: case 103: case 105: case 106: case 107: case 109:
    case 110: case 111: case 112: case 113: case 117: case 119: case 120: case 121:
        return false;
    default: return true;
    }
}

// The records that only set up the mapping from logical units to the page.
bool IsMappingRecord(uint16_t f) {
    switch (f) {
    case kSetMapMode: case kSetWindowOrg: case kSetWindowExt:
    case 0x020D: case 0x020E: case 0x020F: case 0x0410: case 0x0211: case 0x0412:
        return true;
    default: return false;
    }
}

// The records that only set the drawing state, which may come before the mapping is set up.
bool IsStateRecord(uint16_t f) {
    switch (f) {
    case 0x001E: case 0x0102: case 0x0104: case 0x0105: case 0x0106: case 0x0107: case 0x0108:
    case 0x0201: case 0x0209: case 0x020A: case 0x012E: case 0x0231: case 0x0415: case 0x0416:
        return true;
    default: return false;
    }
}

// The records that make an object in the table (each takes the lowest free slot).
bool MakesObject(uint16_t f) {
    return f == kCreatePen || f == 0x02FC || f == 0x02FB || f == kCreatePalette ||
           f == kDibPatternBrush || f == 0x06FF || f == 0x01F9;
}

// The fewest parameter words each known record needs; records not listed are left out of the
// copy (the player would skip them anyway).
int MinParams(uint16_t f) {
    switch (f) {
    case 0x001E: case 0x0035: return 0; // SaveDC, RealizePalette
    case kSetMapMode: case 0x0102: case 0x0104: case 0x0105: case 0x0106: case 0x0107:
    case 0x0108: case kSelectObject: case kDeleteObject: case kSelectPalette:
    case kSelectClipRegion: case 0x0127: case 0x012E: case 0x0139: case 0x012A: case 0x012B:
        return 1;
    case 0x0201: case 0x0209: case 0x020A: case kSetWindowOrg: case kSetWindowExt: case 0x020D:
    case 0x020E: case 0x020F: case 0x0211: case 0x0213: case 0x0214: case 0x0220: case 0x0231:
    case 0x0228: case 0x0149:
        return 2;
    case 0x0410: case 0x0412: case 0x0415: case 0x0416: case 0x0418: case 0x0419:
    case kRectangle: case 0x041F: case 0x0429: case 0x02FC:
        return 4;
    case kCreatePen: case 0x0548: return 5;
    case 0x061C: case 0x061D: return 6;
    case 0x0817: case 0x081A: case 0x0830: return 8;
    case 0x02FB: return 9; // CreateFontIndirect: the LOGFONT before its face name
    case kPolygon: case kPolyline: case kPolyPolygon: case kTextOut: case kExtTextOut:
    case kEscape: case kCreatePalette: case kSetPalEntries: case kAnimatePalette:
    case kDibBitBlt: case kDibStretchBlt: case kStretchDib: case kSetDibToDev:
    case kDibPatternBrush:
        return 1; // checked in full below
    default: return -1;
    }
}

// A device-independent bitmap the player may decode, made again as a plain 24-bit one: the
// resource layer's reader (bounded in size, and fuzzed) decodes it, so the player only ever
// reads bitmaps of the one simplest form, which it decodes correctly. Nothing when the bitmap
// does not decode.
std::optional<std::string> PlainDib(std::string_view dib) {
    std::string why;
    const auto image = res::DecodeDib(
        std::span<const BYTE>(reinterpret_cast<const BYTE*>(dib.data()), dib.size()), &why);
    if (!image) return std::nullopt;
    const size_t stride = (size_t(image->width) * 3 + 3) / 4 * 4;
    std::string out;
    out.reserve(40 + stride * size_t(image->height));
    Put32(out, 40);
    Put32(out, uint32_t(image->width));
    Put32(out, uint32_t(image->height));
    Put16(out, 1);
    Put16(out, 24);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    for (int y = image->height - 1; y >= 0; --y) {
        for (int x = 0; x < image->width; ++x) {
            const COLORREF c = image->at(x, y);
            out.push_back(char(GetBValue(c)));
            out.push_back(char(GetGValue(c)));
            out.push_back(char(GetRValue(c)));
        }
        out.append(stride - size_t(image->width) * 3, '\0');
    }
    return out;
}

// Where a record's bitmap starts, in words of its parameters; 0 for records without one.
size_t DibWord(uint16_t f, size_t words) {
    switch (f) {
    case kDibPatternBrush: return 2;
    case kSetDibToDev: return 9;
    case kStretchDib: return 11;
    case kDibBitBlt: return words == 9 ? 0 : 8; // without a bitmap: a pattern blit
    case kDibStretchBlt: return words == 11 ? 0 : 10;
    default: return 0;
    }
}

// Whether a record's parameters (`p`, whole words) hold what their counts say.
bool ParamsHold(uint16_t f, std::string_view p) {
    const size_t words = p.size() / 2;
    const int min = MinParams(f);
    if (min < 0 || words < size_t(min)) return false;
    switch (f) {
    case kPolygon: case kPolyline: {
        const size_t n = U16(p, 0);
        return n >= 1 && 1 + 2 * n <= words;
    }
    case kPolyPolygon: {
        const size_t polys = U16(p, 0);
        if (polys == 0 || 1 + polys > words) return false;
        size_t points = 0;
        for (size_t i = 0; i < polys; ++i) points += U16(p, 2 + 2 * i);
        return 1 + polys + 2 * points <= words;
    }
    case kTextOut: {
        const size_t len = U16(p, 0);
        return 1 + (len + 1) / 2 + 2 <= words;
    }
    case kExtTextOut: {
        if (words < 4) return false;
        const size_t len = U16(p, 4), options = U16(p, 6);
        const size_t rect = (options & 0x0006) ? 4 : 0;
        return 4 + rect + (len + 1) / 2 <= words;
    }
    case kEscape: return words >= 2 && 2 + (size_t(U16(p, 2)) + 1) / 2 <= words;
    case kCreatePalette: case kSetPalEntries: case kAnimatePalette:
        return words >= 2 && 2 + 2 * size_t(U16(p, 2)) <= words;
    case kDibPatternBrush: case kSetDibToDev: case kStretchDib: case kDibBitBlt:
    case kDibStretchBlt:
        return DibWord(f, words) * 2 <= p.size();
    default: return true;
    }
}

struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left == right || top == bottom; }
};

std::string PlaceableHeader(const Frame& f) {
    std::string h;
    Put32(h, kPlaceableKey);
    Put16(h, 0);
    for (int v : {f.left, f.top, f.right, f.bottom}) Put16(h, uint32_t(v) & 0xFFFF);
    Put16(h, 1440);
    Put32(h, 0);
    uint16_t sum = 0;
    for (size_t i = 0; i < h.size(); i += 2) sum ^= U16(h, i);
    Put16(h, sum);
    return h;
}

std::string MetaHeader(size_t bodyBytes, uint32_t objects, uint32_t largest) {
    std::string h;
    Put16(h, 1);
    Put16(h, 9);
    Put16(h, 0x0300);
    Put32(h, uint32_t(9 + bodyBytes / 2));
    Put16(h, objects);
    Put32(h, std::max<uint32_t>(largest, 5));
    Put16(h, 0);
    return h;
}

} // namespace

std::optional<CheckedWmf> CheckWmf(std::string_view data, const MetafileHints& hints) {
    if (data.size() > kMaxMetafileBytes) return std::nullopt;
    size_t at = 0;
    Frame frame;
    bool placeable = false;
    if (data.size() >= 22 && U32(data, 0) == kPlaceableKey) {
        frame = {I16(data, 6), I16(data, 8), I16(data, 10), I16(data, 12)};
        placeable = !frame.Empty();
        at = 22;
    }
    if (data.size() < at + 18) return std::nullopt;
    const uint16_t type = U16(data, at), headerWords = U16(data, at + 2);
    if ((type != 1 && type != 2) || headerWords != 9) return std::nullopt;
    uint32_t objects = U16(data, at + 12);
    at += 18;

    // The records up to the end record (or the end of the data), each inside the data and
    // holding what it says; an object the player could not make safely becomes a null pen so
    // that the slots of the objects after it stay where the file put them.
    std::string body, setup;
    bool drawn = false, mapModeSet = false;
    int mapMode = hints.mapMode >= 1 && hints.mapMode <= 8 ? hints.mapMode : 8;
    Frame window;
    bool windowOrg = false, windowExt = false;
    uint32_t largest = 0, made = 0;
    size_t records = 0;
    while (at + 6 <= data.size()) {
        const uint32_t size = U32(data, at);
        const uint16_t f = U16(data, at + 4);
        if (f == kEof) break;
        if (size < 3 || size > (data.size() - at) / 2) break; // a record that lies ends the picture
        if (++records > kMaxMetafileRecords) return std::nullopt;
        const std::string_view rec = data.substr(at, size_t(size) * 2);
        const std::string_view params = rec.substr(6);
        at += rec.size();
        const bool holds = ParamsHold(f, params);
        if (MakesObject(f)) {
            if (++made > kMaxMetafileObjects) return std::nullopt;
            if (!holds) {
                PutRecord(body, kCreatePen, {5, 0, 0, 0, 0});
                drawn = true;
                continue;
            }
        }
        // A record with a bitmap goes in with the bitmap made plain, or not at all.
        std::string remade;
        if (holds && DibWord(f, params.size() / 2) > 0) {
            const size_t word = DibWord(f, params.size() / 2);
            std::optional<std::string> dib = PlainDib(params.substr(word * 2));
            if (dib && body.size() + dib->size() < kMaxMetafileBytes) {
                Put32(remade, uint32_t(3 + word + dib->size() / 2));
                Put16(remade, f);
                remade.append(params.substr(0, word * 2));
                remade.append(*dib);
            } else if (MakesObject(f)) {
                PutRecord(body, kCreatePen, {5, 0, 0, 0, 0});
                drawn = true;
                continue;
            } else {
                continue;
            }
        }
        if (!holds) continue;
        if ((f == kSelectObject || f == kDeleteObject || f == kSelectPalette ||
             f == kSelectClipRegion) &&
            U16(params, 0) >= std::max(objects, made) && !(U16(params, 0) & 0x8000))
            continue;
        if (IsMappingRecord(f) && !drawn) {
            setup.append(rec);
            if (f == kSetMapMode) {
                mapModeSet = true;
                mapMode = U16(params, 0);
            } else if (f == kSetWindowOrg) {
                window.left = I16(params, 2);
                window.top = I16(params, 0);
                windowOrg = true;
            } else if (f == kSetWindowExt) {
                window.right = I16(params, 2);
                window.bottom = I16(params, 0);
                windowExt = true;
            }
        } else if (!IsStateRecord(f)) {
            drawn = true;
        }
        if (!remade.empty()) {
            largest = std::max(largest, uint32_t(remade.size() / 2));
            body.append(remade);
            continue;
        }
        largest = std::max(largest, size);
        body.append(rec);
    }
    if (records == 0) return std::nullopt;
    objects = std::min(std::max(objects, made), kMaxMetafileObjects);

    // The frame in logical units: the window the file sets (which a placeable header's box,
    // in units of its own, shows), else the placeable header's box, else the extent the
    // document gives in the mapping mode's units (whose y axis points up, but for pixels).
    if (windowExt) {
        const int left = windowOrg ? window.left : 0, top = windowOrg ? window.top : 0;
        frame = {left, top, left + window.right, top + window.bottom};
    } else if (!placeable && mapMode >= 1 && mapMode <= 6 && hints.width > 0 &&
               hints.height > 0) {
        const int w = std::min(hints.width, 32767), h = std::min(hints.height, 32767);
        frame = {0, 0, w, mapMode == 1 ? h : -h};
    }
    frame = {std::clamp(frame.left, -32768, 32767), std::clamp(frame.top, -32768, 32767),
             std::clamp(frame.right, -32768, 32767), std::clamp(frame.bottom, -32768, 32767)};
    if (frame.Empty()) return std::nullopt;

    std::string mode;
    if (!mapModeSet && !placeable) PutRecord(mode, kSetMapMode, {mapMode});
    std::string end;
    PutRecord(end, kEof, {});

    CheckedWmf out;
    const std::string placeableHeader = PlaceableHeader(frame);
    const std::string all = mode + body + end;
    out.file = placeableHeader + MetaHeader(all.size(), objects, largest) + all;
    std::string box;
    PutRecord(box, kRectangle, {frame.bottom, frame.right, frame.top, frame.left});
    const std::string measured = mode + setup + box + end;
    out.frame = placeableHeader + MetaHeader(measured.size(), 0, largest) + measured;
    return out;
}

std::optional<std::string> CheckEmf(std::string_view data) {
    if (data.size() > kMaxMetafileBytes || data.size() < 88) return std::nullopt;
    if (U32(data, 0) != 1 || U32(data, 40) != 0x464D4520) return std::nullopt;
    // U_emf_record_safe reads each record as aligned 32-bit words; a copy keeps them aligned.
    std::vector<uint32_t> aligned((data.size() + 3) / 4);
    std::copy(data.begin(), data.end(), reinterpret_cast<char*>(aligned.data()));
    const char* base = reinterpret_cast<const char*>(aligned.data());
    std::string out;
    size_t at = 0, records = 0, copied = 0;
    bool ended = false;
    while (at + 8 <= data.size()) {
        const uint32_t type = U32(data, at), size = U32(data, at + 4);
        if (size < 8 || size % 4 != 0 || size > data.size() - at) return std::nullopt;
        if (++records > kMaxMetafileRecords) return std::nullopt;
        if (at == 0 ? size < 88 : type == 1) return std::nullopt;
        // Records libuemf has no check for are left out: nothing vouches for them.
        if (VouchedEmfType(type)) {
            if (!U_emf_record_safe(base + at)) return std::nullopt;
            out.append(data.substr(at, size));
            ++copied;
        }
        at += size;
        if (type == 14) {
            ended = true;
            break;
        }
    }
    if (!ended) return std::nullopt;
    // The header's own counts agree with the copy, and its bounds (device pixels, which the
    // library takes for the picture's box) are the frame (hundredths of a millimetre) on the
    // reference device, for a picture drawn only inside its frame still fills it.
    auto put = [&out](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) out[offset + i] = char((value >> (8 * i)) & 0xFF);
    };
    put(48, uint32_t(out.size()));
    put(52, uint32_t(copied));
    const int64_t frame[4] = {int32_t(U32(data, 24)), int32_t(U32(data, 28)),
                              int32_t(U32(data, 32)), int32_t(U32(data, 36))};
    const int64_t devW = int32_t(U32(data, 72)), devH = int32_t(U32(data, 76));
    const int64_t mmW = int32_t(U32(data, 80)), mmH = int32_t(U32(data, 84));
    const int64_t limit = 1 << 24;
    bool sane = devW > 0 && devH > 0 && mmW > 0 && mmH > 0 && devW < limit && devH < limit &&
                frame[2] > frame[0] && frame[3] > frame[1];
    for (int64_t v : frame) sane = sane && v > -limit && v < limit;
    if (sane) {
        put(8, uint32_t(frame[0] * devW / (mmW * 100)));
        put(12, uint32_t(frame[1] * devH / (mmH * 100)));
        put(16, uint32_t((frame[2] * devW + mmW * 50) / (mmW * 100)));
        put(20, uint32_t((frame[3] * devH + mmH * 50) / (mmH * 100)));
    }
    return out;
}

} // namespace pl::gdi
