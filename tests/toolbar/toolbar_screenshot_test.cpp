// The application's toolbar (resource 128, Undo and Date as drop-down buttons) in a frame, in
// the states a user sees, written as pictures for a person to look at and checked where the
// flat look is unmistakable.
#include <cstdlib>
#include <string>

#include "app/resource.h"
#include "platform/backend/headless/png_writer.h"
#include "platform/fw/afxres.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/runtime.h"
#include "toolbar_fixture.h"

namespace {

class ScreenshotTest : public ToolbarTest {
protected:
    // The top part of the frame (caption, toolbar and a little of the client below) as NAME.png,
    // and three times as large as NAME_x3.png.
    void save(const char* name) {
        CRect win;
        frame->GetWindowRect(&win);
        CRect barRect;
        bar.GetWindowRect(&barRect);
        pl::Surface part(win.Width(), barRect.bottom + 12 - win.top);
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                part.row(y)[x] = pixel(win.left + x, win.top + y);
        const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
        std::string path = std::string(dir ? dir : PELLORIN_TEST_OUTPUT_DIR) + "/" + name;
        std::string error;
        EXPECT_TRUE(pl::WritePng(part, path + ".png", &error)) << error;
        // Three times as large, for a look at single pixels.
        pl::Surface big(part.width * 3, part.height * 3);
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
                big.row(y)[x] = part.row(y / 3)[x / 3];
        EXPECT_TRUE(pl::WritePng(big, path + "_x3.png", &error)) << error;
    }
    // How many pixels of the button show colour c.
    int count(int index, COLORREF c) {
        RECT r = buttonRect(index);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += pixel(x, y) == c;
        return n;
    }
};

TEST_F(ScreenshotTest, IdleHotPressedDisabledAndADropDownButtonHot) {
    makeMainBar();
    makeStatusBar();
    const int print = bar.CommandToIndex(ID_FILE_PRINT), copy = bar.CommandToIndex(ID_EDIT_COPY),
              undo = bar.CommandToIndex(ID_EDIT_UNDO), open = bar.CommandToIndex(ID_FILE_OPEN);
    bar.DefCtrlMessage(TB_ENABLEBUTTON, ID_FILE_PRINT, FALSE);
    // Copy checked and held down under the cursor, Undo the hot item.
    bar.DefCtrlMessage(TB_CHECKBUTTON, ID_EDIT_COPY, TRUE);
    press(centre(copy));
    bar.SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(undo));
    repaint(bar);
    save("toolbar_states");

    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    RECT u = buttonRect(undo), c = buttonRect(copy);
    EXPECT_EQ(pixel(u.right - 14, u.top + 3), highlight) << "Undo's divider";
    EXPECT_EQ(pixel(u.right - 7, (u.top + u.bottom) / 2 + 1), RGB(0, 0, 0))
        << "Undo's black arrow tip";
    EXPECT_EQ(pixel(c.left + 1, c.top + 1), Shade(COLOR_HIGHLIGHT, 50, -50)) << "Copy pressed";
    EXPECT_GT(count(undo, Shade(COLOR_HIGHLIGHT, 50, -66)), 0)
        << "Undo's raised image has its shadow";
    EXPECT_GT(count(print, Shade(COLOR_BTNFACE, -27, 0)), 20) << "Print is a grey silhouette";
    EXPECT_EQ(count(print, Shade(COLOR_BTNFACE, 20, 0)) +
                  count(print, Shade(COLOR_BTNFACE, -27, 0)),
              23 * 22)
        << "and nothing else";
    EXPECT_EQ(pixel(buttonRect(open).left, buttonRect(open).top), Shade(COLOR_BTNFACE, 20, 0))
        << "Open idle";
    release(POINT{790, 590});

    // A plain button under the cursor, the Date button's arrow section pressed.
    moveTo(centre(open));
    repaint(bar);
    save("toolbar_hot");
    RECT o = buttonRect(open);
    EXPECT_EQ(pixel(o.left + 1, o.top + 1), Shade(COLOR_HIGHLIGHT, 70, -57));
    EXPECT_GT(count(open, Shade(COLOR_HIGHLIGHT, 50, -66)), 0);
}

} // namespace
