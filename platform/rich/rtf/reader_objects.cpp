// The RTF reader's destinations: pictures, objects, fields, list text and the groups it keeps
// as they were read.
#include "platform/rich/rtf/reader_impl.h"

#include <algorithm>

namespace pl::rich::rtf {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct HexTable {
    int8_t v[256];
    HexTable() {
        for (int i = 0; i < 256; ++i) v[i] = static_cast<int8_t>(HexValue(static_cast<char>(i)));
    }
};

int32_t Scaled(int64_t v, int32_t percent) {
    return static_cast<int32_t>(std::clamp<int64_t>(v * percent / 100, 0, 10'000'000));
}

// How much of a group cut off by the end to keep: not a backslash at its end that is not itself
// escaped, which would take the brace added after it as an escaped brace. (An unfinished \'
// stays: a brace is no hex digit, so it ends the control, and what came after the mark, which
// a picture may have read as data, is read the same way again.)
size_t WithoutUnfinishedControl(std::string_view b) {
    size_t run = 0;
    while (run < b.size() && b[b.size() - 1 - run] == '\\') ++run;
    return run % 2 == 1 ? b.size() - 1 : b.size();
}

} // namespace

void Reader::AppendHex(std::string& data, int& nibble, std::string_view text) {
    static const HexTable table;
    size_t i = 0;
    const size_t n = text.size();
    if (nibble >= 0) {
        while (i < n && table.v[static_cast<unsigned char>(text[i])] < 0) ++i;
        if (i == n) return;
        data.push_back(static_cast<char>((nibble << 4) | table.v[static_cast<unsigned char>(text[i++])]));
        nibble = -1;
    }
    size_t at = data.size();
    data.resize(at + (n - i) / 2 + 1);
    char* out = data.data() + at;
    while (i + 1 < n) {
        int hi = table.v[static_cast<unsigned char>(text[i])];
        int lo = table.v[static_cast<unsigned char>(text[i + 1])];
        if ((hi | lo) >= 0) {
            *out++ = static_cast<char>((hi << 4) | lo);
            i += 2;
            continue;
        }
        // Spaces or stray characters between the digits: take digits one at a time.
        if (hi < 0) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < n && table.v[static_cast<unsigned char>(text[j])] < 0) ++j;
        if (j == n) {
            nibble = hi;
            i = n;
            break;
        }
        *out++ = static_cast<char>((hi << 4) | table.v[static_cast<unsigned char>(text[j])]);
        i = j + 1;
    }
    if (i < n) {
        int v = table.v[static_cast<unsigned char>(text[i])];
        if (v >= 0) nibble = v;
    }
    data.resize(static_cast<size_t>(out - data.data()));
}

// A field, object or picture outside the text is kept with the font entry or field it stands in. In a
// table's own group or the like its bytes would be kept from the word on, where they would read
// as a field or object of the text: it goes.
Dest Reader::KeptOrSkipped(Dest d) {
    return d == Dest::FontEntry || d == Dest::Field ? Dest::Keep : Dest::Skip;
}

void Reader::StartDestination(Cw id, const Token& t) {
    Group& g = Top();
    // In the group that started a picture, an object or a field, a destination word starts
    // nothing new (but a field's result): the group's bytes are kept with what it started.
    if (g.owner && !(g.dest == Dest::Field && id == Cw::FldRslt)) {
        if (g.dest == Dest::Field) FieldWord(t);
        g.star = false;
        return;
    }
    // Nor in a table's own group: kept, it would read as the table again.
    if (IsTable(g.dest)) {
        g.star = false;
        return;
    }
    // Text the group showed before the destination word stays text; what is kept of the group
    // starts at the word (or its \*).
    const size_t from = g.star ? g.starAt : t.offset;
    const bool field = g.owner; // a field's result: what the field keeps starts with it
    g.star = false;
    const Dest d = g.dest;
    switch (id) {
    // The tables belong to the document: inside a picture, an object or any other destination
    // they are part of that group's bytes, kept with it, and name no font or colour of the text.
    case Cw::FontTbl:
    case Cw::ColorTbl:
        if (d == Dest::Body)
            g.dest = id == Cw::FontTbl ? Dest::FontTable : Dest::ColorTable;
        else
            g.dest = Dest::Skip;
        break;
    case Cw::Pict:
        if (d == Dest::Body || d == Dest::ShpPict || d == Dest::ObjResult) {
            g.dest = Dest::Pict;
            g.owner = true;
            picts_.emplace_back();
        } else {
            g.dest = KeptOrSkipped(d);
        }
        break;
    case Cw::ShpPict:
        if (d == Dest::Body || d == Dest::ObjResult) {
            g.dest = Dest::ShpPict;
            g.owner = true;
            shppicts_.emplace_back();
        } else {
            g.dest = KeptOrSkipped(d);
        }
        break;
    case Cw::Object:
        if (d == Dest::Body) {
            g.dest = Dest::Object;
            g.owner = true;
            objects_.emplace_back();
            objects_.back().object.kind = ObjectKind::Object;
        } else {
            g.dest = KeptOrSkipped(d);
        }
        break;
    case Cw::ObjData:
        g.dest = d == Dest::Object ? Dest::ObjData : Dest::Skip;
        break;
    case Cw::ObjClass:
        g.dest = d == Dest::Object ? Dest::ObjClass : Dest::Skip;
        break;
    case Cw::Result:
        g.dest = d == Dest::Object ? Dest::ObjResult : d;
        break;
    case Cw::Field:
        if (d == Dest::Body) {
            g.dest = Dest::Field;
            g.owner = true;
            doc_.info.fields.emplace_back();
            // A field in another's result: the result holds it.
            doc_.info.fieldParents.resize(doc_.info.fields.size() - 1);
            doc_.info.fieldParents.push_back(g.chr.field);
            fields_.push_back(FieldBuilder{static_cast<uint32_t>(doc_.info.fields.size()),
                                           emitted_, sunk_, cur_.anchors.size(), rowWords_});
        } else {
            g.dest = KeptOrSkipped(d);
        }
        break;
    case Cw::FldInst:
        g.dest = Dest::Keep;
        break;
    case Cw::FldRslt:
        if (d == Dest::Field) {
            g.dest = Dest::Body;
            MutableChar().field = fields_.back().id;
        }
        break;
    case Cw::ListText:
    case Cw::PnText:
        if (d == Dest::Body) MutableChar().wrap = id == Cw::ListText ? Wrap::ListText : Wrap::PnText;
        break;
    case Cw::Upr:
        if (d == Dest::Body) g.dest = Dest::UprAnsi;
        break;
    // A nested row's definition and its end: read as the text's, at the level in force, the
    // definition afresh (as each nested row gives all of its own).
    case Cw::NestTableProps:
        if (d == Dest::Body) {
            CurrentRow().reset();
            ++rowWords_;
        }
        break;
    // What a reader without nested tables shows instead of them: the rows themselves show.
    case Cw::NoNestTables:
        if (d == Dest::Body) g.dest = Dest::Skip;
        break;
    case Cw::Ud:
        if (d == Dest::UprAnsi) g.dest = Dest::Body;
        break;
    default: // KeptDest
        g.dest = Dest::Keep;
        break;
    }
    if (g.dest != d && !field && g.keepFrom == 0 && emitted_ != g.emittedAtOpen) g.keepFrom = from;
}

void Reader::FieldWord(const Token& t) {
    std::string& field = doc_.info.fields[fields_.back().id - 1];
    if (Top().star) field += "\\*";
    field += WordText(t);
    Sunk();
}

void Reader::PictWord(Cw id, const Token& t) {
    PictBuilder& b = picts_.back();
    const int32_t p = std::max(t.param, 0);
    switch (id) {
    case Cw::Pngblip: b.format = PictureFormat::Png; break;
    case Cw::Jpegblip: b.format = PictureFormat::Jpeg; break;
    case Cw::Emfblip: b.format = PictureFormat::Emf; break;
    case Cw::Wmetafile:
        b.format = PictureFormat::Wmf;
        b.mapMode = std::clamp(t.param, 0, 8);
        break;
    case Cw::Dibitmap: b.format = PictureFormat::Dib; break;
    case Cw::Wbitmap: b.format = PictureFormat::Bitmap; break;
    case Cw::Macpict: b.format = PictureFormat::MacPict; break;
    case Cw::Picw: b.picw = p; break;
    case Cw::Pich: b.pich = p; break;
    case Cw::Picwgoal: b.goalw = p; break;
    case Cw::Pichgoal: b.goalh = p; break;
    case Cw::Picscalex: b.scalex = std::clamp(p, 1, 10000); break;
    case Cw::Picscaley: b.scaley = std::clamp(p, 1, 10000); break;
    // Crops are twips off each edge, negative ones a margin added.
    case Cw::Piccropl: b.crop.left = std::clamp(t.param, -kMaxCropTwips, kMaxCropTwips); break;
    case Cw::Piccropt: b.crop.top = std::clamp(t.param, -kMaxCropTwips, kMaxCropTwips); break;
    case Cw::Piccropr: b.crop.right = std::clamp(t.param, -kMaxCropTwips, kMaxCropTwips); break;
    case Cw::Wbmbitspixel: b.bitsPixel = std::min(p, 32); break;
    case Cw::Wbmwidthbytes: b.widthBytes = std::min(p, 1 << 20); break;
    case Cw::Piccropb: b.crop.bottom = std::clamp(t.param, -kMaxCropTwips, kMaxCropTwips); break;
    default: break;
    }
}

void Reader::ObjectWord(Cw id, const Token& t) {
    ObjectBuilder& b = objects_.back();
    const int32_t p = std::max(t.param, 0);
    switch (id) {
    case Cw::ObjEmb: b.object.linked = false; break;
    case Cw::ObjLink: b.object.linked = true; break;
    case Cw::Objw: b.objw = p; break;
    case Cw::Objh: b.objh = p; break;
    case Cw::Objscalex: b.scalex = std::clamp(p, 1, 10000); break;
    case Cw::Objscaley: b.scaley = std::clamp(p, 1, 10000); break;
    default: break;
    }
}

std::shared_ptr<EmbeddedObject> Reader::FinishPict(PictBuilder& b, std::string_view rtf) {
    auto obj = std::make_shared<EmbeddedObject>();
    obj->kind = ObjectKind::Picture;
    obj->format = b.format == PictureFormat::None ? SniffPictureFormat(b.data) : b.format;
    obj->data = std::move(b.data);
    int32_t pw = 0, ph = 0;
    if (ReadImageSize(obj->format, obj->data, pw, ph)) {
        obj->pixelWidth = pw;
        obj->pixelHeight = ph;
    }
    obj->mapMode = b.mapMode;
    obj->picw = b.picw;
    obj->pich = b.pich;
    obj->bitsPixel = b.bitsPixel;
    obj->widthBytes = b.widthBytes;
    // The crop kept at the size the picture is shown (scaled as its size is).
    auto scaledCrop = [](int32_t v, int32_t percent) { return int32_t(int64_t(v) * percent / 100); };
    obj->crop = {scaledCrop(b.crop.left, b.scalex), scaledCrop(b.crop.top, b.scaley),
                 scaledCrop(b.crop.right, b.scalex), scaledCrop(b.crop.bottom, b.scaley)};
    // The goal size wins; else the image's own pixels at 96 DPI (15 twips a pixel); a metafile
    // gives \picw and \pich in its mapping mode's units (hundredths of a millimetre for EMF and
    // the two scaled modes). Cropping takes its twips off that size before the scaling.
    auto natural = [&](int32_t pic, int32_t pixels) -> int64_t {
        if (pixels > 0) return int64_t(pixels) * 15;
        if (obj->format == PictureFormat::Wmf) return MetafileUnitsToTwips(b.mapMode, pic);
        if (obj->format == PictureFormat::Emf) return int64_t(pic) * 1440 / 2540;
        return int64_t(pic) * 15;
    };
    const int64_t w = b.goalw > 0 ? b.goalw : natural(b.picw, pw);
    const int64_t h = b.goalh > 0 ? b.goalh : natural(b.pich, ph);
    obj->widthTwips = Scaled(std::max<int64_t>(w - b.crop.left - b.crop.right, 0), b.scalex);
    obj->heightTwips = Scaled(std::max<int64_t>(h - b.crop.top - b.crop.bottom, 0), b.scaley);
    obj->uncroppedWidthTwips = Scaled(w, b.scalex);
    obj->uncroppedHeightTwips = Scaled(h, b.scaley);
    obj->rtf = std::string(rtf);
    return obj;
}

void Reader::DeliverPicture(std::shared_ptr<EmbeddedObject> pict, size_t parent) {
    switch (groups_[parent].dest) {
    case Dest::Body: EmitObject(std::move(pict)); break;
    case Dest::ShpPict:
        if (!shppicts_.empty() && !shppicts_.back()) shppicts_.back() = std::move(pict);
        break;
    case Dest::ObjResult:
        if (!objects_.empty() && !objects_.back().object.result)
            objects_.back().object.result = std::move(pict);
        break;
    default: break;
    }
}

void Reader::DeliverKept(std::string rtf, size_t parent) {
    Sunk();
    switch (groups_[parent].dest) {
    case Dest::Body:
        if (!bodyStarted_ && parent == 0)
            doc_.info.prolog += rtf;
        else
            cur_.anchors.push_back(
                Anchor{cur_.Length(), std::make_shared<const std::string>(std::move(rtf))});
        break;
    case Dest::FontEntry:
    case Dest::FontTable: font_.extra += rtf; break;
    case Dest::Field:
        if (!fields_.empty()) doc_.info.fields[fields_.back().id - 1] += rtf;
        break;
    default: break;
    }
}

void Reader::FinishGroup(const Group& g, size_t end) {
    if (groups_.empty()) return;
    const size_t parent = groups_.size() - 1;
    std::string_view input = tok_.Input();
    end = std::min(end, input.size());
    // A group cut off by the end of the input gets the closing braces it and the groups in it
    // lacked, so that what is kept stays balanced.
    const std::string closing(missingBraces_, '}');
    // A control cut off by the end would take the added brace as its own: it goes.
    if (missingBraces_ > 0 && end > g.start)
        end = g.start + WithoutUnfinishedControl(input.substr(g.start, end - g.start));
    auto raw = [&] {
        const bool cut = g.keepFrom > g.start && g.keepFrom < end;
        std::string_view kept = cut ? input.substr(g.keepFrom, end - g.keepFrom)
                                    : input.substr(g.start, end - g.start);
        std::string out;
        out.reserve(kept.size() + 1 + closing.size());
        if (cut) out += '{';
        out += kept;
        out += closing;
        return out;
    };
    switch (g.dest) {
    case Dest::Keep: DeliverKept(raw(), parent); break;
    case Dest::FontEntry:
        if (inFont_ && groups_[parent].dest == Dest::FontTable) {
            if (!fontName_.empty() || font_.number >= 0) FinishFont();
        }
        break;
    case Dest::Pict:
        if (g.owner && !picts_.empty()) {
            auto pict = FinishPict(picts_.back(), raw());
            picts_.pop_back();
            DeliverPicture(std::move(pict), parent);
        }
        break;
    case Dest::ShpPict:
        if (g.owner && !shppicts_.empty()) {
            auto pict = std::move(shppicts_.back());
            shppicts_.pop_back();
            if (pict) {
                pict->rtf = raw();
                DeliverPicture(std::move(pict), parent);
            } else {
                DeliverKept(raw(), parent);
            }
        }
        break;
    case Dest::Object:
        if (g.owner && !objects_.empty()) {
            ObjectBuilder b = std::move(objects_.back());
            objects_.pop_back();
            auto obj = std::make_shared<EmbeddedObject>(std::move(b.object));
            if (b.objw > 0 || !obj->result) {
                obj->widthTwips = Scaled(b.objw, b.scalex);
                obj->heightTwips = Scaled(b.objh, b.scaley);
            } else {
                obj->widthTwips = obj->result->widthTwips;
                obj->heightTwips = obj->result->heightTwips;
            }
            if (obj->result) obj->format = obj->result->format;
            obj->rtf = raw();
            if (groups_[parent].dest == Dest::Body) EmitObject(std::move(obj));
        }
        break;
    case Dest::Body: // a field's own group that held its result
        if (!g.owner) break;
        [[fallthrough]];
    case Dest::Field:
        if (g.owner && !fields_.empty()) {
            FieldBuilder f = fields_.back();
            fields_.pop_back();
            // A field whose result shows nothing is kept whole, where it stood, with the groups
            // kept inside it.
            if (emitted_ - f.emittedAtStart == sunk_ - f.sunkAtStart && rowWords_ == f.rowWordsAtStart) {
                cur_.anchors.resize(std::min(cur_.anchors.size(), f.anchorsAtStart));
                DeliverKept(raw(), parent);
            }
        }
        break;
    default: break;
    }
}

} // namespace pl::rich::rtf
