// The records of a Windows metafile checked before any library sees them: every record lies
// inside the data, counts and sizes inside the record agree with it, and the picture's frame
// (the rectangle of logical units the picture shows) is found. What a file leaves unclear (no
// end record, no placeable header) is made explicit in a copy, so the drawing library reads a
// well-formed file of bounded size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pl::gdi {

// What the document says of a metafile beside its bytes: the mapping mode (\wmetafileN) and the
// picture's extent in that mode's units (hundredths of a millimetre for the two scaled modes).
struct MetafileHints {
    int mapMode = 8; // MM_ANISOTROPIC
    int32_t width = 0;
    int32_t height = 0;
};

// A WMF ready for the player: `file` is the whole picture with a placeable header whose box is
// the frame; `frame` the same header followed by only the set-up records and a rectangle around
// the frame, which the player measures to learn where the frame lands.
struct CheckedWmf {
    std::string file;
    std::string frame;
};

// The limits a metafile must keep to be drawn at all.
constexpr size_t kMaxMetafileBytes = 64u << 20;
constexpr size_t kMaxMetafileRecords = 1u << 20;
constexpr uint32_t kMaxMetafileObjects = 4096;

// The checked copy of a WMF (with or without the placeable header), or nothing when a record
// lies about its size, the file is damaged or it goes beyond the limits.
std::optional<CheckedWmf> CheckWmf(std::string_view data, const MetafileHints& hints);

// The EMF's records up to its end record, each checked, or nothing when one does not hold.
std::optional<std::string> CheckEmf(std::string_view data);

} // namespace pl::gdi
