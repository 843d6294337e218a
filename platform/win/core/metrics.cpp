// System metrics of the classic look, and the screen's size.
#include "platform/win/core/wm_state.h"

// Answers from fixed pixel sizes, except that the screen, full-screen and maximized sizes follow
// the current screen surface. The frame, caption, menu and scroll bar values feed the non-client
// layout and painting, so changing one moves client areas, hit zones and drawing together.
int GetSystemMetrics(int index) {
    const pl::Surface& screen = pl::core::S().screen;
    switch (index) {
    case SM_CXSCREEN: return screen.width;
    case SM_CYSCREEN: return screen.height;
    case SM_CXFULLSCREEN: return screen.width;
    // The full-screen client height leaves out one caption of 19.
    case SM_CYFULLSCREEN: return screen.height - 19;
    // A maximized window overhangs the screen by its frame of 4 on both sides, hence 8: a screen
    // 800 wide gives 808.
    case SM_CXMAXIMIZED: return screen.width + 8;
    case SM_CYMAXIMIZED: return screen.height + 8;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXSIZE: return 18;
    case SM_CYSIZE: return 18;
    case SM_CXSMSIZE: return 12;
    case SM_CYSMSIZE: return 14;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    // An index not listed gives 0.
    default: return 0;
    }
}
