// Drawing a metafile picture through a device context: on a surface with a picture sink (a
// printer page) it goes to the sink as vector drawing; elsewhere it is rendered once per size
// into a bitmap, kept in a cache bounded in memory, and copied.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/win/types.h"

namespace pl::gdi {

class Metafile;

// Draws `picture` stretched over `box` (logical units of `dc`), showing only what lies inside
// `clip` (a cropped picture's box is larger than what shows).
void DrawMetafile(HDC dc, const RECT& box, const RECT& clip,
                  const std::shared_ptr<const Metafile>& picture);

// The rendered bitmaps the cache holds, and their bytes; kept at most kMetafileCacheBytes (the
// bitmap being drawn is kept even when it alone is larger).
constexpr size_t kMetafileCacheBytes = 48u << 20;
size_t MetafileCacheBytes();
size_t MetafileCacheEntries();
// Renders made since the program started (a bitmap found in the cache is not a render).
size_t MetafileRenders();

} // namespace pl::gdi
