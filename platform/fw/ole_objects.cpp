/*
 * Builds and rewrites the embedded objects of a document: pictures, files carried with their name,
 * and links to either. New bytes go through ImagePict, which decides whether they can be shown as
 * an image; if not, a drawn icon stands in as the result picture. Build then joins the class name,
 * the data and that picture into one object. What the data field holds depends on the kind: image
 * bytes for a picture, name, NUL and bytes for a file, an absolute path for a link. The functions
 * that change an object take it const and return a new one, so the caller has to put the result
 * back.
 */
#include "platform/fw/ole_objects.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/fw/regular_file.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/image_encode.h"

namespace pl::ole {

namespace {

// A twip is 1/1440 inch, so 1440 / 96 = 15.
constexpr int kTwipsPerPixel = 15; // 96 pixels an inch

// A path that ends in a separator has no file name and gives "File".
std::string BaseName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? std::string("File") : name;
}

// A picture's own object (\pict) for an image, at its pixel size scaled down to kMaxShownWidth.
std::shared_ptr<rich::EmbeddedObject> ImagePict(std::string bytes) {
    // Returns null when the bytes are not a drawable image or their size cannot be read; callers
    // use that as the test for "is this an image".
    auto p = std::make_shared<rich::EmbeddedObject>();
    p->kind = rich::ObjectKind::Picture;
    p->format = rich::SniffPictureFormat(bytes);
    if (!p->CanDrawImage() || !rich::ReadImageSize(p->format, bytes, p->pixelWidth, p->pixelHeight))
        return nullptr;
    // 64-bit, because the pixel size times 15, and then times kMaxShownWidth, could overflow 32
    // bits. An image of 100 x 50 pixels gives 1500 x 750 twips.
    int64_t w = int64_t(p->pixelWidth) * kTwipsPerPixel;
    int64_t h = int64_t(p->pixelHeight) * kTwipsPerPixel;
    if (w > kMaxShownWidth) {
        // The height is scaled by the old width, so this must come before w is overwritten. A very
        // flat image still keeps a height of 1.
        h = std::max<int64_t>(1, h * kMaxShownWidth / w);
        w = kMaxShownWidth;
    }
    // Capped so that the cast to int32_t cannot overflow.
    p->widthTwips = static_cast<int32_t>(std::min<int64_t>(w, 10'000'000));
    p->heightTwips = static_cast<int32_t>(std::min<int64_t>(h, 10'000'000));
    p->data = std::move(bytes);
    return p;
}

// A page with a folded corner above the file's name, as a PNG.
std::string IconPng(const std::string& name) {
    // The text is measured before the bitmap exists, since its size depends on the label. When no
    // bitmap can be made the returned string is empty.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE text{0, 0};
    GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &text);
    // A label 100 pixels wide gives 108, one of 20 gives the minimum 64, and one of 300 stops at
    // 200, where DrawTextA shortens it with an ellipsis.
    const int w = std::clamp(static_cast<int>(text.cx) + 8, 64, 200);
    const int h = 32 + 6 + std::max(12, static_cast<int>(text.cy)) + 4;
    const BITMAPINFO bi = gdi::TopDownBitmapInfo(w, h);
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::string png;
    if (bm) {
        HGDIOBJ oldBitmap = SelectObject(dc, bm);
        RECT all{0, 0, w, h};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        // The page: 24 x 30, its top-right corner folded.
        const int left = (w - 24) / 2, top = 2, fold = 7;
        POINT page[] = {{left, top},           {left + 24 - fold, top}, {left + 24, top + fold},
                        {left + 24, top + 30}, {left, top + 30},        {left, top}};
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, white);
        // Polygon closes the outline itself, from the fifth point back to the first.
        Polygon(dc, page, 5);
        MoveToEx(dc, left + 24 - fold, top, nullptr);
        LineTo(dc, left + 24 - fold, top + fold);
        LineTo(dc, left + 24, top + fold);
        HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
        SelectObject(dc, blue);
        // Four lines of text on the page, at y = 14, 18, 22 and 26.
        for (int y = top + 12; y < top + 28; y += 4) {
            MoveToEx(dc, left + 4, y, nullptr);
            LineTo(dc, left + 20, y);
        }
        // The old pen and brush go back first: GDI objects must not be deleted while selected into
        // a device context.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(blue);
        DeleteObject(pen);
        DeleteObject(white);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT label{2, 32 + 6, w - 2, h - 2};
        DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &label,
                  DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The bitmap leaves the device context before it is encoded and deleted.
        SelectObject(dc, oldBitmap);
        gdi::EncodePng(bm, png);
        DeleteObject(bm);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return png;
}

// The object for a picture or a file, embedded, with its result picture.
rich::EmbeddedObject Build(const char* cls, std::string data, rich::ObjectPtr result) {
    rich::EmbeddedObject o;
    o.kind = rich::ObjectKind::Object;
    o.className = cls;
    o.data = std::move(data);
    // The outer object repeats the format and size of its result, so the two agree from the start.
    // A null result leaves them at their defaults.
    if (result) {
        o.format = result->format;
        o.widthTwips = result->widthTwips;
        o.heightTwips = result->heightTwips;
    }
    o.result = std::move(result);
    return o;
}

bool SplitFileData(const std::string& data, Contents& out) {
    // Only the first NUL separates name from contents, so further NULs in the contents survive.
    // Data without one is rejected and out is left alone.
    size_t nul = data.find('\0');
    if (nul == std::string::npos) return false;
    // Directories in a stored name are dropped: "a/b.txt" comes out as "b.txt".
    out.name = BaseName(data.substr(0, nul));
    out.bytes = data.substr(nul + 1);
    return true;
}

const char* ExtensionFor(rich::PictureFormat f) {
    return f == rich::PictureFormat::Jpeg ? ".jpg" : ".png";
}

} // namespace

Kind KindOf(const rich::EmbeddedObject& o) {
    // A plain picture (\pict) counts as Foreign too; Kind::Picture is only for objects of the
    // class kPictureClass.
    if (o.kind != rich::ObjectKind::Object) return Kind::Foreign;
    if (o.className == kPictureClass) return Kind::Picture;
    if (o.className == kFileClass) return Kind::File;
    return Kind::Foreign;
}

bool IsLink(const rich::EmbeddedObject& o) {
    // The linked flag of a foreign object does not count, as its data is not known to be a path.
    return o.linked && KindOf(o) != Kind::Foreign;
}

rich::EmbeddedObject NewBlankPicture(int w, int h) {
    // At least one pixel and at most 4096 each way, so a request for 0 x 5000 makes 1 x 4096.
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    HDC dc = CreateCompatibleDC(nullptr);
    const BITMAPINFO bi = gdi::TopDownBitmapInfo(w, h);
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::string png;
    if (bm) {
        HGDIOBJ old = SelectObject(dc, bm);
        RECT all{0, 0, w, h};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
        SelectObject(dc, old);
        gdi::EncodePng(bm, png);
        DeleteObject(bm);
    }
    DeleteDC(dc);
    rich::EmbeddedObject o;
    // If the bytes are rejected, o is returned as it was constructed.
    NewPicture(std::move(png), o);
    return o;
}

bool NewPicture(std::string bytes, rich::EmbeddedObject& out) {
    // ImagePict gets a copy, because the object and its result picture each hold the bytes. On
    // failure out is not touched.
    auto pict = ImagePict(bytes);
    if (!pict) return false;
    out = Build(kPictureClass, std::move(bytes), pict);
    return true;
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
    std::string why;
    if (AfxReadRegularFile(path, bytes, why)) return true;
    reason = "Cannot open " + path + ": " + why + ".";
    return false;
}

rich::ObjectPtr PictureFor(const std::string& name, const std::string& bytes) {
    if (auto pict = ImagePict(bytes)) return pict;
    // The icon goes through ImagePict as well, so it gets its size the same way; the result can
    // still be null if that fails.
    auto icon = ImagePict(IconPng(name));
    return icon;
}

bool ObjectFromFile(const std::string& path, bool link, rich::EmbeddedObject& out,
                    std::string& reason) {
    std::string bytes;
    if (!ReadFile(path, bytes, reason)) return false;
    const bool image = ImagePict(bytes) != nullptr;
    rich::ObjectPtr shown = PictureFor(BaseName(path), bytes);
    if (link) {
        // Made absolute so that the link does not depend on the current directory at a later time.
        std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
        out = Build(image ? kPictureClass : kFileClass, absolute, shown);
        out.linked = true;
    } else if (image) {
        // The bytes are moved only here, after the shown picture was made from them.
        out = Build(kPictureClass, std::move(bytes), shown);
    } else {
        std::string data = BaseName(path);
        data.push_back('\0');
        data += bytes;
        out = Build(kFileClass, std::move(data), shown);
    }
    return true;
}

bool ContentsOf(const rich::EmbeddedObject& o, Contents& out) {
    out = Contents{};
    // A link holds a path and not contents; LinkSource gives that path.
    if (IsLink(o)) return false;
    switch (KindOf(o)) {
    case Kind::Picture:
        out.name = std::string("Picture") + ExtensionFor(rich::SniffPictureFormat(o.data));
        out.bytes = o.data;
        return true;
    case Kind::File:
        return SplitFileData(o.data, out);
    case Kind::Foreign: {
        // Another program's data means nothing here: its picture is what can be shown.
        const rich::EmbeddedObject& shown = o.Shown();
        if (!shown.CanDrawImage() || shown.data.empty()) return false;
        out.name = std::string("Object") + ExtensionFor(shown.format);
        out.bytes = shown.data;
        out.takesChanges = false;
        return true;
    }
    }
    return false;
}

std::string LinkSource(const rich::EmbeddedObject& o) {
    return IsLink(o) ? o.data : std::string();
}

rich::EmbeddedObject WithContents(const rich::EmbeddedObject& o, std::string bytes) {
    rich::EmbeddedObject next;
    if (IsLink(o)) {
        // The path stays, but the class is chosen again: a linked file may have turned from an
        // image into something else, or back.
        next = Build(ImagePict(bytes) ? kPictureClass : kFileClass, o.data,
                     PictureFor(BaseName(o.data), bytes));
        next.linked = true;
    } else if (KindOf(o) == Kind::Picture && ImagePict(bytes)) {
        NewPicture(std::move(bytes), next);
    } else {
        Contents c;
        // A picture whose new bytes are no image becomes a file object named "Picture"; a file
        // keeps its stored name.
        std::string name = (KindOf(o) == Kind::File && SplitFileData(o.data, c)) ? c.name
                           : KindOf(o) == Kind::Picture ? std::string("Picture")
                                                        : std::string("File");
        rich::ObjectPtr shown = PictureFor(name, bytes);
        std::string data = name;
        data.push_back('\0');
        data += bytes;
        next = Build(kFileClass, std::move(data), shown);
    }
    // A picture keeps the size it was given while its image keeps its pixel size.
    if (o.result && next.result && o.result->pixelWidth == next.result->pixelWidth &&
        o.result->pixelHeight == next.result->pixelHeight) {
        // For example, a 200 x 100 image shown at 1500 x 750 twips stays at that size if the new
        // image is also 200 x 100; otherwise the size ImagePict worked out stands.
        auto result = std::make_shared<rich::EmbeddedObject>(*next.result);
        result->widthTwips = o.widthTwips;
        result->heightTwips = o.heightTwips;
        next.widthTwips = o.widthTwips;
        next.heightTwips = o.heightTwips;
        next.result = result;
    }
    return next;
}

rich::EmbeddedObject WithSource(const rich::EmbeddedObject& o, const std::string& path,
                                std::string bytes) {
    // Expects a link: WithContents keeps the path in data only when IsLink holds.
    rich::EmbeddedObject moved = o;
    moved.data = std::filesystem::absolute(path).lexically_normal().string();
    moved.result = nullptr; // a new source: its own size
    rich::EmbeddedObject next = WithContents(moved, std::move(bytes));
    return next;
}

rich::EmbeddedObject Unlinked(const rich::EmbeddedObject& o, std::string bytes) {
    rich::EmbeddedObject next;
    // The data of a link is its path, so a file object takes its name from there, while the
    // contents come from bytes.
    if (ImagePict(bytes)) {
        NewPicture(std::move(bytes), next);
    } else {
        std::string data = BaseName(o.data);
        data.push_back('\0');
        data += bytes;
        next = Build(kFileClass, std::move(data), PictureFor(BaseName(o.data), bytes));
    }
    // Unlike WithContents, this keeps the shown size even when the pixel size differs, so the
    // object does not change size on the page.
    next.widthTwips = o.widthTwips;
    next.heightTwips = o.heightTwips;
    if (next.result) {
        auto result = std::make_shared<rich::EmbeddedObject>(*next.result);
        result->widthTwips = o.widthTwips;
        result->heightTwips = o.heightTwips;
        next.result = result;
    }
    return next;
}

rich::EmbeddedObject Resized(const rich::EmbeddedObject& o, int32_t widthTwips,
                             int32_t heightTwips) {
    rich::EmbeddedObject next = o;
    next.widthTwips = std::clamp(widthTwips, 1, 10'000'000);
    next.heightTwips = std::clamp(heightTwips, 1, 10'000'000);
    next.rtf.clear(); // written anew with its new size
    if (next.result) {
        // next still shares its result with o after the copy, so the size is changed in a fresh
        // copy and o stays as it was.
        auto result = std::make_shared<rich::EmbeddedObject>(*next.result);
        result->widthTwips = next.widthTwips;
        result->heightTwips = next.heightTwips;
        result->rtf.clear();
        next.result = result;
    }
    return next;
}

std::string TypeName(const rich::EmbeddedObject& o) {
    switch (KindOf(o)) {
    case Kind::Picture:
        return "Picture";
    case Kind::File:
        return "File";
    case Kind::Foreign:
        break;
    }
    // A plain picture is Foreign to KindOf but is still called "Picture"; other foreign objects
    // show their class name, if they have one.
    if (o.kind == rich::ObjectKind::Picture) return "Picture";
    return o.className.empty() ? std::string("Object") : o.className;
}

} // namespace pl::ole
