// The rich-edit window's object messages: an object enters at the selection as one character,
// is drawn at its size, is found by position and by point, is replaced by its new version in
// place (undoably), and a click on it selects it.
#include "tests/richedit/richedit_fixture.h"

#include "objects_fixture.h"
#include "platform/fw/ole_objects.h"
#include "platform/win/richedit_objects.h"

namespace objtest {
namespace {

using pl::rich::EmbeddedObject;
using pl::rich::ObjectPtr;

class RichEditObjects : public RichEditTest {
protected:
    EmbeddedObject picture(const char* file = "pattern.png") {
        EmbeddedObject o;
        std::string reason;
        EXPECT_TRUE(pl::ole::ObjectFromFile(DataPath(file), false, o, reason)) << reason;
        return o;
    }
    LRESULT insert(const EmbeddedObject& o) {
        return SendMessageA(edit, EM_INSERTOBJECTPL, 0, reinterpret_cast<LPARAM>(&o));
    }
    ObjectPtr at(LONG cp) {
        ObjectPtr p;
        SendMessageA(edit, EM_GETOBJECTPL, static_cast<WPARAM>(cp), reinterpret_cast<LPARAM>(&p));
        return p;
    }
    RECT box(LONG cp) {
        RECT r{-1, -1, -1, -1};
        EXPECT_TRUE(SendMessageA(edit, EM_GETOBJECTRECTPL, static_cast<WPARAM>(cp),
                                 reinterpret_cast<LPARAM>(&r)));
        return r;
    }
};

TEST_F(RichEditObjects, AnObjectReplacesTheSelectionAsOneCharacterAndUndoTakesItOut) {
    make(kMultiline, RECT{10, 10, 410, 210}, "abcd");
    SendMessageA(edit, EM_SETEVENTMASK, 0, ENM_CHANGE);
    setSel(1, 3);
    told_.clear();
    const EmbeddedObject o = picture();
    EXPECT_EQ(insert(o), 1);
    EXPECT_EQ(text(), "a\xEF\xBF\xBC"
                      "d");
    EXPECT_EQ(sel().cpMin, 2); // the caret after the object: typing does not replace it
    EXPECT_EQ(sel().cpMax, 2);
    EXPECT_FALSE(told(WM_COMMAND, EN_CHANGE).empty());
    ObjectPtr p = at(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->data, o.data);
    EXPECT_FALSE(at(0));
    EXPECT_FALSE(at(2));
    EXPECT_FALSE(at(-1));
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(text(), "abcd");
    EXPECT_FALSE(at(1));
}

TEST_F(RichEditObjects, AReadOnlyWindowTakesNoObject) {
    make(kMultiline | ES_READONLY, RECT{10, 10, 410, 210}, "abcd");
    setSel(1, 1);
    const EmbeddedObject o = picture();
    EXPECT_EQ(insert(o), -1);
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(SendMessageA(edit, EM_INSERTOBJECTPL, 0, 0), -1); // no object given
}

TEST_F(RichEditObjects, ANewVersionTakesTheOldOnesPlaceAndTheSelectionStays) {
    make(kMultiline, RECT{10, 10, 410, 210}, "xy");
    setSel(1, 1);
    insert(picture());
    setSel(0, 0);
    const EmbeddedObject next = picture("green.jpg");
    EXPECT_TRUE(SendMessageA(edit, EM_SETOBJECTPL, 1, reinterpret_cast<LPARAM>(&next)));
    EXPECT_EQ(sel().cpMin, 0);
    EXPECT_EQ(sel().cpMax, 0);
    EXPECT_EQ(text(), "x\xEF\xBF\xBCy");
    ASSERT_TRUE(at(1));
    EXPECT_EQ(at(1)->data, next.data);
    // Only an object is replaced.
    EXPECT_FALSE(SendMessageA(edit, EM_SETOBJECTPL, 0, reinterpret_cast<LPARAM>(&next)));
    EXPECT_EQ(text(), "x\xEF\xBF\xBCy");
    // Undo brings the old version back.
    SendMessageA(edit, EM_UNDO, 0, 0);
    ASSERT_TRUE(at(1));
    EXPECT_EQ(at(1)->data, picture().data);
}

TEST_F(RichEditObjects, ObjectsAreListedInTextOrder) {
    make(kMultiline, RECT{10, 10, 410, 210}, "one\rtwo");
    setSel(5, 5);
    insert(picture("green.jpg"));
    setSel(0, 0);
    insert(picture());
    std::vector<pl::rich::ObjectAt> all;
    EXPECT_EQ(SendMessageA(edit, EM_GETOBJECTSPL, 0, reinterpret_cast<LPARAM>(&all)), 2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].pos, 0);
    EXPECT_EQ(all[0].object->data, picture().data);
    EXPECT_EQ(all[1].pos, 6); // moved on by the one inserted before it
    EXPECT_EQ(all[1].object->data, picture("green.jpg").data);
}

TEST_F(RichEditObjects, AnObjectIsDrawnAtItsSizeAndFoundByItsPoint) {
    make(kMultiline, RECT{10, 10, 410, 210}, "ab");
    setSel(1, 1);
    insert(picture());
    setSel(0, 0); // the object is not shown inverted as selected
    idle();
    RECT r = box(1);
    EXPECT_EQ(r.right - r.left, 12); // 12 x 8 pixels at 96 DPI
    EXPECT_EQ(r.bottom - r.top, 8);
    // pattern.png: red in its top-left 6 x 4 pixels, blue elsewhere.
    POINT topLeft = screen(POINT{r.left + 1, r.top + 1});
    POINT bottomRight = screen(POINT{r.right - 2, r.bottom - 2});
    EXPECT_EQ(pixel(topLeft.x, topLeft.y), RGB(0xCC, 0x33, 0x33));
    EXPECT_EQ(pixel(bottomRight.x, bottomRight.y), RGB(0x33, 0x66, 0xCC));

    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(SendMessageA(edit, EM_OBJECTFROMPOINTPL, static_cast<WPARAM>(middle.x), middle.y), 1);
    EXPECT_EQ(SendMessageA(edit, EM_OBJECTFROMPOINTPL, static_cast<WPARAM>(r.left - 3), middle.y),
              -1);
    EXPECT_FALSE(SendMessageA(edit, EM_GETOBJECTRECTPL, 0, reinterpret_cast<LPARAM>(&r)));

    click(middle);
    EXPECT_EQ(sel().cpMin, 1);
    EXPECT_EQ(sel().cpMax, 2);
    // A click on the text beside it places the caret.
    click(POINT{box(1).left - 3, middle.y});
    EXPECT_EQ(sel().cpMin, sel().cpMax);
}

} // namespace
} // namespace objtest
