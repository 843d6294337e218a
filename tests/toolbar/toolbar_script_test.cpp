// The script names of toolbar buttons: the centre of the button with a command in the first
// visible toolbar, the centre of its arrow section, and clear errors for what is not there.
#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/script/script_driver.h"
#include "platform/script/toolbar_targets.h"
#include "toolbar_fixture.h"

namespace {

// Gives target strings to a ScriptDriver and compares the points it finds with rectangles read
// from the bar itself. SetUp registers the toolbar targets and then creates a driver with an empty
// script, as only resolvePoint is used. The bar is made inside each test, so that the same target
// can be tried before it exists, while it shows and after it is hidden.
class ScriptTargetTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        pl::script::RegisterToolbarTargets();
        driver = pl::script::ScriptDriver::FromText("", "targets");
    }
    bool resolve(const std::string& target, POINT& pt, std::string& error) {
        size_t used = 0;
        return driver->resolvePoint({target}, 0, pt, used, error);
    }
    std::unique_ptr<pl::script::ScriptDriver> driver;
};

TEST_F(ScriptTargetTest, AButtonByCommandAndItsArrow) {
    makeMainBar();
    POINT pt{};
    std::string error;
    ASSERT_TRUE(resolve("toolbar:57600", pt, error)) << error;
    EXPECT_EQ(pt.x, centre(0).x);
    EXPECT_EQ(pt.y, centre(0).y);
    RECT undo = buttonRect(bar.CommandToIndex(ID_EDIT_UNDO));
    ASSERT_TRUE(resolve("toolbar:57643:arrow", pt, error)) << error;
    // The arrow section covers R.right - 13 to R.right - 1, so its middle column is R.right - 7.
    EXPECT_EQ(pt.x, undo.right - 7);
    EXPECT_EQ(pt.y, (undo.top + undo.bottom) / 2);
    EXPECT_EQ(WindowFromPoint(pt), bar.m_hWnd);
}

TEST_F(ScriptTargetTest, WhatIsNotThereIsAnErrorThatSaysSo) {
    POINT pt{};
    std::string error;
    EXPECT_FALSE(resolve("toolbar:57600", pt, error));
    EXPECT_NE(error.find("no toolbar"), std::string::npos) << error;
    makeMainBar();
    EXPECT_FALSE(resolve("toolbar:12345", pt, error));
    EXPECT_NE(error.find("12345"), std::string::npos) << error;
    // A command has to be a number, and a known command does not excuse an unknown part after it.
    EXPECT_FALSE(resolve("toolbar:new", pt, error));
    EXPECT_FALSE(resolve("toolbar:57600:handle", pt, error));
    bar.ShowWindow(SW_HIDE);
    EXPECT_FALSE(resolve("toolbar:57600", pt, error)) << "a hidden bar is not found";
}

} // namespace
