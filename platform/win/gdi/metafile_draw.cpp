// Metafile pictures on a device context, with the bounded cache of their rendered bitmaps.
#include "platform/win/gdi/metafile_draw.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <tuple>

#include "platform/win/gdi.h"
#include "platform/win/gdi/metafile.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/rect_api.h"

namespace pl::gdi {

namespace {

// Most recently used first; a bitmap whose picture is gone is dropped when next met.
class RenderedBitmaps {
public:
    ~RenderedBitmaps() {
        for (Entry& e : entries_) DeleteObject(e.bitmap);
    }
    // The cache keeps ownership of the bitmap it returns: callers must not delete it, and a later
    // call may evict it. A failed render is not cached, so it is tried again next time.
    HBITMAP Get(const std::shared_ptr<const Metafile>& picture, int width, int height) {
        const Key key{picture.get(), width, height};
        auto found = index_.find(key);
        if (found != index_.end()) {
            auto it = found->second;
            // The key holds a bare address, which a new picture may reuse after the old one is
            // freed. The weak pointer tells them apart, and a stale entry is erased and rendered
            // afresh.
            if (it->picture.lock() == picture) {
                // Moving the list node leaves its iterator valid, so the index needs no update.
                entries_.splice(entries_.begin(), entries_, it);
                return it->bitmap;
            }
            Erase(it);
        }
        HBITMAP bitmap = picture->Render(width, height);
        if (!bitmap) return nullptr;
        ++renders_;
        entries_.push_front(Entry{key, picture, bitmap, size_t(width) * size_t(height) * 4});
        index_[key] = entries_.begin();
        bytes_ += entries_.front().bytes;
        Trim();
        return bitmap;
    }
    size_t bytes() const { return bytes_; }
    size_t entries() const { return entries_.size(); }
    size_t renders() const { return renders_; }

private:
    using Key = std::tuple<const Metafile*, int, int>;
    struct Entry {
        Key key;
        std::weak_ptr<const Metafile> picture;
        HBITMAP bitmap;
        size_t bytes;
    };
    // The index entry goes before the list node, because the key is read from that node.
    void Erase(std::list<Entry>::iterator it) {
        bytes_ -= it->bytes;
        DeleteObject(it->bitmap);
        index_.erase(it->key);
        entries_.erase(it);
    }
    // Needs at least one entry. Starting at the second spares the bitmap Get is about to return.
    // Dead pictures go first, then the least recently used: two 4096 x 2048 bitmaps take
    // 67,108,864 bytes, above the limit of 50,331,648, so the older is dropped.
    void Trim() {
        for (auto it = std::next(entries_.begin()); it != entries_.end();) {
            auto next = std::next(it);
            if (it->picture.expired()) Erase(it);
            it = next;
        }
        while (bytes_ > kMetafileCacheBytes && entries_.size() > 1) Erase(std::prev(entries_.end()));
    }
    std::list<Entry> entries_;
    std::map<Key, std::list<Entry>::iterator> index_;
    size_t bytes_ = 0;
    size_t renders_ = 0;
};

RenderedBitmaps& Cache() {
    static RenderedBitmaps cache;
    return cache;
}

} // namespace

size_t MetafileCacheBytes() { return Cache().bytes(); }
size_t MetafileCacheEntries() { return Cache().entries(); }
size_t MetafileRenders() { return Cache().renders(); }

void DrawMetafile(HDC hdc, const RECT& box, const RECT& clip,
                  const std::shared_ptr<const Metafile>& picture) {
    DC* dc = AsDC(hdc);
    if (!dc || !picture) return;
    const RECT sbox = dc->rectToSurface(box.left, box.top, box.right, box.bottom);
    RECT sclip = dc->rectToSurface(clip.left, clip.top, clip.right, clip.bottom);
    sclip = RectIntersection(RectIntersection(sclip, sbox), dc->effective.bounds());
    // Leaves before anything is rendered when no part shows. Past this point the box has a
    // positive width and height, which the divisions below need.
    if (sclip.right <= sclip.left || sclip.bottom <= sclip.top) return;
    const int width = sbox.right - sbox.left, height = sbox.bottom - sbox.top;
    if (Surface* surface = dc->surface(); surface && surface->pictureSink) {
        // The sink gets the whole box as well as the visible part, since the box sets the scale
        // and the clip only crops.
        surface->pictureSink->picture(PictureRun{picture, sbox, sclip});
        return;
    }
    // A picture larger than a bitmap may be is rendered smaller and stretched.
    double shrink = std::min({1.0, double(kMaxMetafileBitmapSide) / width,
                              double(kMaxMetafileBitmapSide) / height,
                              std::sqrt(double(kMaxMetafileBitmapPixels) / (double(width) * height))});
    // A box of 8192 x 2048 shrinks by 0.5 to 4096 x 1024. One of 16384 x 2 shrinks by 0.25, where
    // the height truncates to 0 and is raised to 1.
    const int bw = std::max(1, int(width * shrink)), bh = std::max(1, int(height * shrink));
    HBITMAP bitmap = Cache().Get(picture, bw, bh);
    if (!bitmap) return;
    // The saved state covers both the clip and the stretch mode changed below, so the caller's DC
    // comes back as it was.
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, clip.left, clip.top, clip.right, clip.bottom);
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    SetStretchBltMode(hdc, HALFTONE);
    StretchBlt(hdc, box.left, box.top, box.right - box.left, box.bottom - box.top, mem, 0, 0, bw,
               bh, SRCCOPY);
    // The cached bitmap must be out of the memory DC before that is deleted, as it outlives this
    // call and the cache deletes it later.
    SelectObject(mem, old);
    DeleteDC(mem);
    RestoreDC(hdc, saved);
}

} // namespace pl::gdi
