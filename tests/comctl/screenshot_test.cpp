// A frame with the application's toolbar (resource 128 and its bitmap) and a status bar under
// it, in the controls' own look, written as a picture for a person to look at.
#include <string>

#include "comctl_fixture.h"
#include "platform/backend/headless/png_writer.h"
#include "platform/win/res/toolbar_resource.h"
#include "platform/win/resources.h"

namespace {

// Builds a real toolbar and status bar in one frame, puts some buttons into special states, and
// saves the screen area as a PNG. The automatic checks are few: the first button must show an
// image, the bar must have the expected height and the picture must be written. Resource data
// flows into an image list, then into the toolbar's buttons, and the painted pixels are copied to
// a surface at the end.
class ScreenshotTest : public ComctlTest {};

TEST_F(ScreenshotTest, ApplicationToolbarAndStatusBar) {
    HWND frame = parentWindow(RECT{0, 0, 420, 120}, WS_POPUP | WS_VISIBLE);
    auto resource = pl::res::LoadToolbarResource(GetModuleHandle(nullptr), MAKEINTRESOURCE(128));
    ASSERT_TRUE(resource.has_value());
    HBITMAP strip = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(128));
    ASSERT_NE(strip, nullptr);
    // The image list takes its cell size and image count from the resource, so the strip and the
    // list must agree for the images to be cut correctly.
    HIMAGELIST images = ImageList_Create(resource->buttonWidth, resource->buttonHeight,
                                         ILC_COLOR24 | ILC_MASK, resource->imageCount(), 4);
    // The result is the index of the first image added, 0 for an empty list. Light grey becomes
    // the transparent colour, and the list copies the pixels, so the strip can be deleted at once.
    EXPECT_EQ(ImageList_AddMasked(images, strip, RGB(192, 192, 192)), 0);
    DeleteObject(strip);

    HWND tb = CreateWindowExA(0, TOOLBARCLASSNAME, nullptr,
                              WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0, 0, 0,
                              frame, reinterpret_cast<HMENU>(0xE800), nullptr, nullptr);
    // The control must know the size of TBBUTTON before the first TB_ADDBUTTONS.
    SendMessageA(tb, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(tb, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SendMessageA(tb, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    int image = 0;
    for (WORD command : resource->commands) {
        // Command 0 marks a separator. It takes no image, so the counter advances for real buttons
        // only and stays in step with the strip.
        TBBUTTON b = command ? button(command, image++) : separator(6);
        if (command == 57643 || command == 32773) b.fsStyle = TBSTYLE_DROPDOWN; // Undo and Date
        SendMessageA(tb, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&b));
    }
    SendMessageA(tb, TB_AUTOSIZE, 0, 0);
    SendMessageA(tb, TB_ENABLEBUTTON, 57637, FALSE); // Paste: disabled
    SendMessageA(tb, TB_CHECKBUTTON, 57636, TRUE);   // Find: checked
    // TB_SETHOTITEM takes a button index, while the two messages above take command ids.
    SendMessageA(tb, TB_SETHOTITEM, 1, 0);           // Open: under the mouse

    HWND sb = CreateWindowExA(0, STATUSCLASSNAME, "Ready", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                              0, 0, 0, 0, frame, reinterpret_cast<HMENU>(0xE801), nullptr, nullptr);
    // These are right edges, not widths; -1 runs the last part to the end of the bar.
    const int rights[4] = {240, 290, 340, -1};
    SendMessageA(sb, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(rights));
    SendMessageA(sb, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Ready"));
    SendMessageA(sb, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("\tCAP"));
    SendMessageA(sb, SB_SETTEXT, 2, reinterpret_cast<LPARAM>("\tNUM"));
    SendMessageA(sb, SB_SETTEXT, 3, reinterpret_cast<LPARAM>("\tSCRL"));
    idle();

    // The New image is drawn (its page is not the face colour) and the bar is as tall as expected.
    RECT r = itemRect(tb, 0);
    // The square checked is 16 by 16, or 256 pixels, set 3 pixels in from the button's corner.
    int ink = 0;
    for (int y = r.top + 3; y < r.top + 19; ++y)
        for (int x = r.left + 3; x < r.left + 19; ++x)
            ink += clientPixel(tb, x, y) != GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(ink, 40);
    RECT client{};
    GetClientRect(tb, &client);
    EXPECT_EQ(client.bottom, 26);

    // The environment variable wins over the directory set at build time.
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    std::string path =
        std::string(dir ? dir : PELLORIN_TEST_OUTPUT_DIR) + "/comctl_toolbar_statusbar.png";
    // The frame sits at (0, 0) with this same size, so x and y serve for both reading and writing.
    pl::Surface shot(420, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 420; ++x)
            shot.row(y)[x] = pixel(x, y);
    std::string error;
    EXPECT_TRUE(pl::WritePng(shot, path, &error)) << error;
    // The toolbar goes before the image list it draws from.
    DestroyWindow(tb);
    ImageList_Destroy(images);
}

} // namespace
