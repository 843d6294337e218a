// The framework's testing seams, in one place. Each makes one step of the product fail the way
// the world sometimes makes it fail, so that tests can see the failure handled; each stays set
// until it is set back. The product never sets them, and reads nothing from the environment for
// them: a test sets them, in its own process or, for the program, through the script layer.
//  - AfxTestingFailOleInit: AfxOleInit reports that the object services could not start.
//  - AfxFailAtomicWriteStep (atomic_file.h): a step of every atomic save fails with an errno.
//  - The clock: on the headless back-end time is virtual and moves only when a test or the
//    script's `wait` moves it (ScriptableInput::advanceClock), so timers are exact.
#pragma once

#include "platform/fw/atomic_file.h"

void AfxTestingFailOleInit(bool fail);
