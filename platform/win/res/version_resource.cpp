/*
 * Turns the bytes of a version resource into a tree of VersionNode values that own their data, and
 * looks nodes up in it. parseNode reads a node's header, key and value, then calls itself for the
 * children, and the first failure abandons the whole parse. Lookups return pointers into the tree
 * they were given, so that tree must outlive them and stay unchanged.
 */
#include "platform/win/res/version_resource.h"

#include <cctype>
#include <cstring>

#include "platform/win/res/byte_reader.h"

namespace pl::res {
namespace {

constexpr int kMaxDepth = 8;

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool parseNode(std::span<const BYTE> all, size_t at, int depth, VersionNode& node, size_t* end,
               std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why + " (node at offset " + std::to_string(at) + ")";
        return false;
    };
    if (depth > kMaxDepth) return fail("nodes nest too deep");
    ByteReader r(all);
    r.seek(at);
    const WORD length = r.u16();
    const WORD valueLength = r.u16();
    const WORD type = r.u16();
    // The three header words take 6 bytes. Without this minimum, a child of length 0 would end
    // where it began and the loop below would never advance.
    if (!r.ok() || length < 6 || length > all.size() - at) return fail("bad node length");
    // Only the end is cut, so positions still count from the start of the resource, and a child
    // cannot reach past its parent.
    const auto limit = all.subspan(0, at + length);
    ByteReader n(limit);
    n.seek(r.pos());
    node.key = n.wstr();
    node.isText = type == 1;
    n.align4();
    // A text value's length counts UTF-16 units, so 5 means 10 bytes; a binary value's length is
    // already in bytes.
    const size_t valueBytes = node.isText ? size_t(valueLength) * 2 : valueLength;
    const auto value = n.bytes(valueBytes);
    if (!n.ok()) return fail("the value of '" + node.key + "' runs past the node");
    node.value.assign(value.begin(), value.end());
    for (;;) {
        n.align4();
        // Padding after the last child may carry the position to the node's end or beyond, which
        // ends the list without an error.
        if (!n.ok() || n.pos() >= at + length) break;
        VersionNode child;
        size_t childEnd = 0;
        if (!parseNode(limit, n.pos(), depth + 1, child, &childEnd, error)) return false;
        node.children.push_back(std::move(child));
        n.seek(childEnd);
    }
    *end = at + length;
    return true;
}

} // namespace

const VersionNode* VersionNode::child(std::string_view childKey) const {
    for (const VersionNode& c : children)
        if (sameKey(c.key, childKey)) return &c;
    return nullptr;
}

std::string VersionNode::text() const {
    std::u16string w;
    // An odd last byte is ignored, and an empty value gives an empty string.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(value[i] | (value[i + 1] << 8));
        if (c == 0) break;
        w.push_back(c);
    }
    return Utf16ToUtf8(w);
}

std::optional<VersionNode> ParseVersionResource(std::span<const BYTE> data, std::string* error) {
    VersionNode root;
    size_t end = 0;
    if (!parseNode(data, 0, 0, root, &end, error)) return std::nullopt;
    if (root.key != "VS_VERSION_INFO") {
        if (error) *error = "the root is '" + root.key + "', not VS_VERSION_INFO";
        return std::nullopt;
    }
    return root;
}

std::optional<VS_FIXEDFILEINFO> FixedFileInfo(const VersionNode& root) {
    VS_FIXEDFILEINFO info;
    if (root.value.size() < sizeof info) return std::nullopt;
    std::memcpy(&info, root.value.data(), sizeof info);
    if (info.dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
    return info;
}

const VersionNode* FindVersionNode(const VersionNode& root, std::string_view path) {
    const VersionNode* node = &root;
    // "A/B" looks up "A" in the root, then "B" in that node. An empty path returns the root
    // itself, and a missing key ends the walk with null.
    while (node && !path.empty()) {
        const size_t slash = path.find('/');
        node = node->child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

} // namespace pl::res
