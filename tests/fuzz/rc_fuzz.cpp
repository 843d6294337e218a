// libFuzzer target: any text as a resource script. The compiler either stops with its own error
// (file, line, column and a message) or gives resources that the program's loaders all read:
// what the build accepts from a resource statement, the program can use. Files the script names are looked for in a
// folder that does not exist. Built and run by tools/fuzz.sh rc_fuzz SECONDS.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/res/dialog_template.h"
#include "platform/win/res/dlginit.h"
#include "platform/win/res/string_table.h"
#include "platform/win/res/toolbar_resource.h"
#include "platform/win/res/version_resource.h"
#include "platform/win/user/accel_table.h"
#include "platform/win/menu.h"
#include "platform/win/user/menu_template.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/rc/compiler.h"

namespace {

void checkResource(const rc::Resource& r) {
    const std::span<const BYTE> data(r.data.data(), r.data.size());
    const std::string what = rc::typeName(r.type) + " " + r.name.str();
    std::string why;
    // Bytes given as they are, under a standard type's number, are the script's own affair: the
    // program's loaders refuse what they cannot read.
    if (r.type.isName() || r.userData) return;
    switch (r.type.ordinal) {
    case rc::type::Menu: {
        const HMENU menu = pl::menu::LoadMenuTemplate(data, &why);
        FUZZ_CHECK(menu != nullptr, "%s does not load: %s", what.c_str(), why.c_str());
        DestroyMenu(menu);
        break;
    }
    case rc::type::Dialog:
        FUZZ_CHECK(pl::res::ParseDialogTemplate(data, &why).has_value(), "%s does not read: %s",
                   what.c_str(), why.c_str());
        break;
    case rc::type::String: {
        // Word-aligned, as a module holds it.
        std::vector<char16_t> units((r.data.size() + 1) / 2);
        std::memcpy(units.data(), r.data.data(), r.data.size());
        const std::span<const BYTE> block(reinterpret_cast<const BYTE*>(units.data()), r.data.size());
        for (unsigned i = 0; i < 16; ++i)
            FUZZ_CHECK(pl::res::StringInBlock(block, i).has_value(), "%s: string %u does not read",
                       what.c_str(), i);
        break;
    }
    case rc::type::Toolbar:
        FUZZ_CHECK(pl::res::ParseToolbarResource(data, &why).has_value(), "%s does not read: %s",
                   what.c_str(), why.c_str());
        break;
    case rc::type::DlgInit:
        FUZZ_CHECK(pl::res::ParseDlgInit(data, &why).has_value(), "%s does not read: %s",
                   what.c_str(), why.c_str());
        break;
    case rc::type::Accelerator: {
        std::vector<ACCEL> entries;
        FUZZ_CHECK(pl::accel::ParseAcceleratorResource(data, entries, &why),
                   "%s does not read: %s", what.c_str(), why.c_str());
        break;
    }
    case rc::type::Version:
        FUZZ_CHECK(pl::res::ParseVersionResource(data, &why).has_value(), "%s does not read: %s",
                   what.c_str(), why.c_str());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rc::Compiled compiled;
    try {
        compiled = rc::compileText(text, "/nonexistent-pellorin-fuzz/script.rc", rc::Options{});
    } catch (const rc::Error& e) {
        FUZZ_CHECK(!e.message().empty(), "an error without a message");
        return 0;
    }
    // Any other exception escapes and is a finding: the compiler reports faults as rc::Error.
    for (const rc::Resource& r : compiled.resources)
        checkResource(r);
    return 0;
}
