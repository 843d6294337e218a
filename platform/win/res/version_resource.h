// The version resource read as its tree of keyed nodes: the root holds VS_FIXEDFILEINFO, below
// it "StringFileInfo" (tables of named strings) and "VarFileInfo" (the translations).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/resources.h"

namespace pl::res {

struct VersionNode {
    std::string key;
    bool isText = false;
    std::vector<BYTE> value; // text nodes: UTF-16 with its terminator
    std::vector<VersionNode> children;

    const VersionNode* child(std::string_view childKey) const;
    std::string text() const;
};

std::optional<VersionNode> ParseVersionResource(std::span<const BYTE> data, std::string* error);
std::optional<VS_FIXEDFILEINFO> FixedFileInfo(const VersionNode& root);
// A node by a path like "StringFileInfo/040904B0/ProductName"; keys compare without case.
const VersionNode* FindVersionNode(const VersionNode& root, std::string_view path);

} // namespace pl::res
