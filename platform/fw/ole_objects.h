// The objects this program embeds or links: the built-in picture object (an image, from a blank
// one or from a PNG or JPEG file) and a file object (any other file, shown as an icon with its
// name). Each is an RTF \object with its class, its data and a \result picture that other
// readers show. Objects of other programs are kept as they were read.
//
// The data (\objdata) of each class:
//   Pellorin.Picture, embedded: the image file's bytes (PNG or JPEG).
//   Pellorin.File, embedded:    the file's name, a NUL byte, then the file's bytes.
//   either class, linked:       the source file's path (UTF-8); the result picture is the copy
//                               of the source's look when it was last updated.
#pragma once

#include <string>

#include "platform/rich/model/object.h"

namespace pl::ole {

inline constexpr const char* kPictureClass = "Pellorin.Picture";
inline constexpr const char* kFileClass = "Pellorin.File";

// The size a new blank picture gets, pixels.
inline constexpr int kBlankWidth = 240;
inline constexpr int kBlankHeight = 160;
// Pictures wider than this (twips: the text width of a letter page with inch margins) are
// shown scaled down to it.
inline constexpr int kMaxShownWidth = 9360;

enum class Kind { Picture, File, Foreign };
Kind KindOf(const rich::EmbeddedObject& o);
bool IsLink(const rich::EmbeddedObject& o);

// A blank (white) picture object of w x h pixels.
rich::EmbeddedObject NewBlankPicture(int w = kBlankWidth, int h = kBlankHeight);
// A picture object holding an image's bytes (PNG or JPEG); false when they are not one.
bool NewPicture(std::string bytes, rich::EmbeddedObject& out);
// An object for a file: a PNG or JPEG becomes a picture object, any other file a file object.
// With `link` the object refers to the file. False with the reason when the file cannot be read.
bool ObjectFromFile(const std::string& path, bool link, rich::EmbeddedObject& out,
                    std::string& reason);

// What an object holds, to open a copy of it: a file name and the bytes. False for a link (see
// LinkSource) and for objects whose data cannot be shown outside (then `out` holds the picture
// the object shows, when it is a PNG or JPEG, and true is returned for it).
struct Contents {
    std::string name; // a plain file name, no folders
    std::string bytes;
    bool takesChanges = true; // false: a view of a foreign object's picture, changes not taken back
};
bool ContentsOf(const rich::EmbeddedObject& o, Contents& out);
// A link's source file, "" for other objects.
std::string LinkSource(const rich::EmbeddedObject& o);

// The object's new version after its contents changed (embedded) or its source was read again
// (link): the data, the picture and the size follow; a picture keeps the size it was given when
// its image keeps its pixel size.
rich::EmbeddedObject WithContents(const rich::EmbeddedObject& o, std::string bytes);
// A link's new version pointing to another source whose bytes are given.
rich::EmbeddedObject WithSource(const rich::EmbeddedObject& o, const std::string& path,
                                std::string bytes);
// An embedded copy of a link's object, from the source's bytes (Break Link).
rich::EmbeddedObject Unlinked(const rich::EmbeddedObject& o, std::string bytes);

// The object shown at another size (twips), its picture with it.
rich::EmbeddedObject Resized(const rich::EmbeddedObject& o, int32_t widthTwips,
                             int32_t heightTwips);

// The object's type as a person reads it ("Picture", "File", a foreign class name).
std::string TypeName(const rich::EmbeddedObject& o);
// The picture a file of that name and those bytes is shown as: itself for a PNG or JPEG, else
// an icon with the name.
rich::ObjectPtr PictureFor(const std::string& name, const std::string& bytes);

// Reads a whole file; false with the reason.
bool ReadFile(const std::string& path, std::string& bytes, std::string& reason);

} // namespace pl::ole
