// CBitmap::LoadBitmap from the resource module: size and pixels of a small bitmap resource.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/fw/afx_state.h"
#include "platform/fw/dc.h"
#include "platform/win/res/resource_table.h"

namespace {

// A bitmap resource is a BITMAPINFOHEADER followed by bottom-up rows padded to 4 bytes.
std::vector<BYTE> TwoByTwo24() {
    // Zeroed first, so the fields not set below are 0. A positive height means bottom-up rows, and
    // 24-bit pixels need no colour table, so the rows can follow the header directly.
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 2;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    std::vector<BYTE> bytes(sizeof h);
    std::memcpy(bytes.data(), &h, sizeof h);
    // Bottom row first, pixels as blue, green, red; each row padded from 6 to 8 bytes.
    const BYTE bottom[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, green
    const BYTE top[8] = {255, 0, 0, 255, 255, 255, 0, 0}; // blue, white
    bytes.insert(bytes.end(), bottom, bottom + 8);
    bytes.insert(bytes.end(), top, top + 8);
    return bytes;
}

class CBitmapResource : public testing::Test {
protected:
    void SetUp() override {
        // The order matters: the entry points into m_bits and the table points at the entry. All
        // three are members so that these pointers hold until TearDown, and m_bits must not be
        // resized while the module is registered.
        m_bits = TwoByTwo24();
        m_entry = {{2, nullptr}, {300, nullptr}, 0x0409, m_bits.data(), DWORD(m_bits.size())};
        m_table = {"cbitmap_test", &m_entry, 1};
        m_module = pl::res::RegisterModule(m_table);
        ASSERT_NE(m_module, nullptr);
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_module);
    }
    void TearDown() override {
        // Restored before the module is unregistered, so the resource handle does not name a
        // module that is gone.
        AfxSetResourceHandle(m_previous);
        pl::res::UnregisterModule(m_module);
    }

    std::vector<BYTE> m_bits;
    pl::res::ResourceEntry m_entry{};
    pl::res::ResourceTable m_table{};
    HINSTANCE m_module = nullptr;
    HINSTANCE m_previous = nullptr;
};

TEST_F(CBitmapResource, LoadsSizeAndPixels) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(300));
    BITMAP bm{};
    ASSERT_GT(bitmap.GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap* old = memory.SelectObject(&bitmap);
    // Row 0 read through the context is the top row, which the resource stores last. A loader that
    // did not flip the rows would give red here, and one that mixed up the channel order would
    // also give red instead of blue.
    EXPECT_EQ(memory.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(memory.GetPixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(memory.GetPixel(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(memory.GetPixel(1, 1), RGB(0, 255, 0));
    // The old bitmap goes back so that this one is no longer selected when it is destroyed.
    memory.SelectObject(old);
}

// The module holds bitmap 300 and nothing else, so both the unknown number and the unknown name
// must fail.
TEST_F(CBitmapResource, MissingResourceLeavesTheObjectEmpty) {
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(301));
    EXPECT_EQ(bitmap.m_hObject, nullptr);
    EXPECT_FALSE(bitmap.LoadBitmap("NOSUCHBITMAP"));
}

} // namespace
