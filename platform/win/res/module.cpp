// Modules and their resource tables: GetModuleHandle, FindResource and friends.

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/win/handle_table.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"

namespace pl::res {
namespace {

// Holds only a pointer; the table belongs to whoever registered it.
struct Module {
    const ResourceTable* table;
};

// The lock guards both the handle table and the program's handle. The public functions take it;
// the helpers find and entryOf do not and rely on their caller holding it. A program value of 0
// means that none is registered.
struct Registry {
    std::recursive_mutex lock;
    HandleTable<Module> modules;
    uintptr_t program = 0;
};

// Constructed on first use: the program's table registers itself during static initialisation,
// possibly before this file's own statics would be.
Registry& registry() {
    static Registry r;
    return r;
}

// The loop stops at the end of the shorter string, and the last comparison is true only if both
// ended there: "ICON" and "ICONS" differ. The casts matter because toupper must not be given a
// negative char.
bool equalsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// A "#123" string names the ordinal 123.
bool matches(const ResourceId& id, LPCSTR query) {
    // Has to come first: an ordinal is a small number in a pointer's place, and reading query[0]
    // through it would be an invalid access.
    if (IS_INTRESOURCE(query)) return !id.text && id.ordinal == LOWORD(query);
    if (query[0] == '#') {
        char* end = nullptr;
        const unsigned long n = std::strtoul(query + 1, &end, 10);
        // At least one digit is required and nothing may follow the number, so "#" and "#12x"
        // match nothing. A query that starts with # is never compared as text.
        return !id.text && *end == 0 && end != query + 1 && n <= 0xFFFF && id.ordinal == n;
    }
    return id.text && equalsNoCase(id.text, query);
}

// HRSRC and HGLOBAL values: the module's handle in the upper bits, the entry index + 1 below.
// The module handle carries its generation, so a resource of an unregistered module is refused.
constexpr int kEntryBits = 16;

// Undoes the packing of FindResourceExA: 0x100010003 is module handle 0x10001 and index 3, the
// table's third entry. Such values need more than 32 bits, so uintptr_t must be 64 bits wide. A
// stale module handle or an index outside the table gives null. The caller holds the lock.
const ResourceEntry* entryOf(uintptr_t value, uintptr_t* moduleOut = nullptr) {
    Registry& r = registry();
    const uintptr_t module = value >> kEntryBits;
    const size_t index = value & ((uintptr_t(1) << kEntryBits) - 1);
    const Module* m = r.modules.get(module);
    if (!m || index == 0 || index > m->table->count) return nullptr;
    if (moduleOut) *moduleOut = module;
    return &m->table->entries[index - 1];
}

// Scans the whole table and keeps the best match. The caller holds the lock, and *indexOut is
// written only when a match is found.
const ResourceEntry* find(HMODULE hModule, LPCSTR type, LPCSTR name, WORD language,
                          size_t* indexOut) {
    if (!type || !name) return nullptr;
    Registry& r = registry();
    uintptr_t module = reinterpret_cast<uintptr_t>(hModule);
    // If no program is registered this stays 0, which the handle table never resolves.
    if (module == 0) module = r.program;
    const Module* m = r.modules.get(module);
    if (!m) return nullptr;
    const ResourceTable& t = *m->table;
    const ResourceEntry* best = nullptr;
    int bestRank = 0;
    for (size_t i = 0; i < t.count; ++i) {
        const ResourceEntry& e = t.entries[i];
        if (!matches(e.type, type) || !matches(e.name, name)) continue;
        int rank;
        // An explicit language must match exactly. With 0xFFFF, US English ranks 3, neutral 2 and
        // anything else 1, so a German entry is used only when neither of the others exists.
        if (language != 0xFFFF)
            rank = e.language == language ? 3 : 0;
        else
            rank = e.language == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US) ? 3
                   : e.language == 0                                          ? 2
                                                                              : 1;
        // Rank 0 never beats the starting value, so a wrong language is not returned. Being
        // strict, the comparison also keeps the first of equally ranked entries.
        if (rank > bestRank) {
            best = &e;
            bestRank = rank;
            *indexOut = i;
        }
    }
    return best;
}

} // namespace

// A second registration replaces the first, and handles of the old module stop resolving. Only the
// table's address is kept, so the table must outlive its registration. The result is false if the
// handle table is full.
bool RegisterProgramResources(const ResourceTable& table) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    if (r.program) r.modules.remove(r.program);
    r.program = r.modules.add(std::make_unique<Module>(Module{&table}));
    return r.program != 0;
}

// Returns a null handle when the handle table has no free slot.
HINSTANCE RegisterModule(const ResourceTable& table) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    return reinterpret_cast<HINSTANCE>(r.modules.add(std::make_unique<Module>(Module{&table})));
}

bool UnregisterModule(HINSTANCE module) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    const uintptr_t value = reinterpret_cast<uintptr_t>(module);
    // Cleared so that a null module no longer leads to the removed program table.
    if (value == r.program) r.program = 0;
    return r.modules.remove(value) != nullptr;
}

// The span points into the registered table's data; nothing is copied, so it remains usable after
// the lock is released for as long as that data exists. A resource of zero bytes looks the same as
// one not found.
std::span<const BYTE> FindResourceData(HINSTANCE module, LPCSTR type, LPCSTR name, WORD language) {
    std::lock_guard guard(registry().lock);
    size_t index = 0;
    const ResourceEntry* e = find(module, type, name, language, &index);
    if (!e) return {};
    return {e->data, e->size};
}

} // namespace pl::res

using namespace pl::res;

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    if (!lpModuleName) return reinterpret_cast<HMODULE>(r.program);
    uintptr_t found = 0;
    r.modules.forEach([&](uintptr_t handle, const Module& m) {
        // A module may have no name, so that is tested before comparing. Once a handle is found,
        // later matches are passed over.
        if (!found && m.table->moduleName && equalsNoCase(m.table->moduleName, lpModuleName))
            found = handle;
    });
    return reinterpret_cast<HMODULE>(found);
}

HRSRC FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    size_t index = 0;
    if (!find(hModule, lpType, lpName, wLanguage, &index)) return nullptr;
    uintptr_t module = reinterpret_cast<uintptr_t>(hModule);
    // The real handle must go into the result: entryOf does not know the null shorthand and would
    // refuse a packed module of 0.
    if (module == 0) module = r.program;
    // The index is stored plus one, so that 0 can mean no entry. It has only 16 bits, which limits
    // a module to 65535 entries.
    return reinterpret_cast<HRSRC>((module << kEntryBits) | (index + 1));
}

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    // Type and name are in opposite order in the two calls.
    return FindResourceExA(hModule, lpType, lpName, 0xFFFF);
}

// The module argument is not needed, because the resource handle already contains its module.
HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
    std::lock_guard guard(registry().lock);
    // The data never moves, so the loaded handle is the resource's own.
    return entryOf(reinterpret_cast<uintptr_t>(hResInfo)) ? static_cast<HGLOBAL>(hResInfo)
                                                          : nullptr;
}

// Gives the table's own bytes, not a copy. The cast only satisfies the return type; callers must
// not write through the pointer.
LPVOID LockResource(HGLOBAL hResData) {
    std::lock_guard guard(registry().lock);
    const ResourceEntry* e = entryOf(reinterpret_cast<uintptr_t>(hResData));
    return e ? const_cast<BYTE*>(e->data) : nullptr;
}

// 0 means either an invalid handle or an empty resource.
DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    std::lock_guard guard(registry().lock);
    const ResourceEntry* e = entryOf(reinterpret_cast<uintptr_t>(hResInfo));
    return e ? e->size : 0;
}

// Loading allocates nothing, so there is nothing to release. FALSE is this call's success value in
// Win32.
BOOL FreeResource(HGLOBAL) {
    return FALSE;
}
