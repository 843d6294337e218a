// Faces that stand in for a font's missing characters: the installed faces fontconfig ranks for
// the font's family, weight and slant, each with the characters it covers.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pl::gdi {

struct FallbackStyle {
    std::vector<std::string> families; // most wanted first
    int fcWeight = 0;                  // fontconfig's scale
    int fcSlant = 0;
};

struct FallbackFace {
    std::string file;
    int index = 0;
    int fcWeight = 0;
    int fcSlant = 0;
};

// The ranked faces for one style, shared by every size of it; built on first use.
class FallbackList {
public:
    static const FallbackList& For(const FallbackStyle& style);

    size_t size() const { return faces_.size(); }
    const FallbackFace& face(size_t i) const { return faces_[i]; }
    bool covers(size_t i, char32_t c) const;

    struct Set;
    explicit FallbackList(const FallbackStyle& style);
    ~FallbackList();

private:
    std::unique_ptr<Set> set_; // owns the character sets
    std::vector<FallbackFace> faces_;
    std::vector<const void*> charsets_; // one per face, owned by set_
};

} // namespace pl::gdi
