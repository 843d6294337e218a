// The table of resources a module holds, as the resource compiler emits it, and the registry of
// modules: the program's own (registered by the linked resources) and any a test registers.
#pragma once

#include <cstddef>
#include <span>

#include "platform/win/types.h"

namespace pl::res {

// A type or name: an ordinal when `text` is null, else an upper-case string.
struct ResourceId {
    WORD ordinal;
    const char* text;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language;
    const BYTE* data;
    DWORD size;
};

struct ResourceTable {
    const char* moduleName;
    const ResourceEntry* entries;
    size_t count;
};

// Registers the program's table: GetModuleHandleA(NULL) returns its module from then on.
// Called from static initialisation; returns true so it can initialise a variable.
bool RegisterProgramResources(const ResourceTable& table);

// Registers another module (tests, plug-ins). The table must outlive the registration.
HINSTANCE RegisterModule(const ResourceTable& table);
// Stale handles of the module (its HINSTANCE, HRSRCs) fail safely afterwards.
bool UnregisterModule(HINSTANCE module);

// The bytes of a resource, or an empty span when the module or resource is unknown.
// `language` 0xFFFF takes the first of any language, preferring US English, then neutral.
std::span<const BYTE> FindResourceData(HINSTANCE module, LPCSTR type, LPCSTR name,
                                       WORD language = 0xFFFF);

} // namespace pl::res
