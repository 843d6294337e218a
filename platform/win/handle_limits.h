// The handle tables' limits and counts: how many windows, GDI objects and menus one process may
// have at once, how many are alive, and a way for tests to lower a limit so that exhaustion is
// quick to reach. The defaults lie above the classic platform's per-process quota (10,000 USER
// and 10,000 GDI objects), so whatever ran there runs here; 65,534 is all a handle's index holds.
#pragma once

#include <cstddef>

namespace pl {

constexpr size_t kDefaultWindowLimit = 16000;
constexpr size_t kDefaultGdiObjectLimit = 65534;
constexpr size_t kDefaultMenuLimit = 65534;

// Each returns the limit it replaces. Objects alive above a lowered limit stay; creating more
// fails (NULL) until enough of them are gone.
size_t SetWindowLimit(size_t limit);
size_t SetGdiObjectLimit(size_t limit);
size_t SetMenuLimit(size_t limit);

size_t LiveWindowCount();
size_t LiveGdiObjectCount(); // stock objects included
size_t LiveMenuCount();

} // namespace pl
