// A script compiled in memory and registered as a module of its own, for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "platform/win/res/resource_table.h"
#include "tools/rc/compiler.h"

// Compiles a script, lists each compiled resource as a table entry and registers the table, so
// that Win32 calls can be tested on the resulting module handle. The entries point into the
// compiled data and the table points into the entries. Both must therefore stay in place until the
// destructor unregisters the module, and copying is ruled out.
struct CompiledModule {
    explicit CompiledModule(const std::string& script) {
        rc::Options options;
        options.includeDirs.push_back(PELLORIN_SOURCE_DIR);
        compiled =
            rc::compileText(script, std::string(PELLORIN_SOURCE_DIR) + "/app/test.rc", options);
        for (const rc::Resource& r : compiled.resources) {
            entries.push_back({id(r.type), id(r.name), r.language, r.data.data(),
                               static_cast<DWORD>(r.data.size())});
        }
        table = {"test", entries.data(), entries.size()};
        module = pl::res::RegisterModule(table);
    }
    ~CompiledModule() { pl::res::UnregisterModule(module); }
    CompiledModule(const CompiledModule&) = delete;
    CompiledModule& operator=(const CompiledModule&) = delete;

    const rc::Resource* find(uint16_t type, uint16_t name) const {
        for (const rc::Resource& r : compiled.resources)
            if (!r.type.isName() && r.type.ordinal == type && !r.name.isName() &&
                r.name.ordinal == name)
                return &r;
        return nullptr;
    }

    // Declared first and so destroyed last, after the entries that point to its bytes and names.
    rc::Compiled compiled;
    std::vector<pl::res::ResourceEntry> entries;
    pl::res::ResourceTable table{};
    HINSTANCE module = nullptr;

private:
    static pl::res::ResourceId id(const rc::ResId& r) {
        return {r.ordinal, r.isName() ? r.name.c_str() : nullptr};
    }
};
