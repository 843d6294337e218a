// Small Windows metafiles made from the public record layouts, for the picture tests and the
// decoders' fuzz seeds: a WMF with a red rectangle and a blue ellipse and an EMF with a green
// rectangle and a magenta ellipse, each 2 x 1 inches, the rectangle on the left half and the
// ellipse on the right.
#pragma once

#include <cstdint>
#include <string>

namespace pl::test {

class LeBytes {
public:
    LeBytes& u16(uint32_t v) {
        s_.push_back(char(v & 0xFF));
        s_.push_back(char((v >> 8) & 0xFF));
        return *this;
    }
    LeBytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    LeBytes& i16(int v) { return u16(uint32_t(v) & 0xFFFF); }
    LeBytes& i32(int v) { return u32(uint32_t(v)); }
    std::string& str() { return s_; }

private:
    std::string s_;
};

constexpr uint32_t Rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// A WMF record: its size in 16-bit words, its function, its parameters (16-bit words).
inline void WmfRecord(LeBytes& out, uint16_t function, std::initializer_list<int> words) {
    out.u32(uint32_t(3 + words.size())).u16(function);
    for (int w : words) out.i16(w);
}

// The WMF picture in logical units of 1/1000 inch (2000 x 1000); with `placeable` it starts with
// the placeable header (bounding box and units per inch), else it sets its own window and
// mapping mode as RTF writers do.
inline std::string SampleWmf(bool placeable) {
    LeBytes body;
    if (!placeable) {
        WmfRecord(body, 0x0103, {8});          // SetMapMode(MM_ANISOTROPIC)
        WmfRecord(body, 0x020B, {0, 0});       // SetWindowOrg(y, x)
        WmfRecord(body, 0x020C, {1000, 2000}); // SetWindowExt(y, x)
    }
    const uint32_t red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
    // CreateBrushIndirect(BS_SOLID, colour, hatch), CreatePenIndirect(PS_NULL)
    WmfRecord(body, 0x02FC, {0, int(red & 0xFFFF), int(red >> 16), 0});
    WmfRecord(body, 0x02FC, {0, int(blue & 0xFFFF), int(blue >> 16), 0});
    WmfRecord(body, 0x02FA, {5, 0, 0, 0, 0});
    WmfRecord(body, 0x012D, {2});                   // SelectObject(pen)
    WmfRecord(body, 0x012D, {0});                   // SelectObject(red brush)
    WmfRecord(body, 0x041B, {900, 900, 100, 100});  // Rectangle(bottom, right, top, left)
    WmfRecord(body, 0x012D, {1});                   // SelectObject(blue brush)
    WmfRecord(body, 0x0418, {900, 1900, 100, 1100}); // Ellipse(bottom, right, top, left)
    WmfRecord(body, 0x0000, {});                    // EOF
    LeBytes out;
    if (placeable) {
        LeBytes head;
        head.u32(0x9AC6CDD7).u16(0).i16(0).i16(0).i16(2000).i16(1000).u16(1000).u32(0);
        uint16_t sum = 0;
        for (size_t i = 0; i < head.str().size(); i += 2)
            sum ^= uint16_t(uint8_t(head.str()[i]) | uint8_t(head.str()[i + 1]) << 8);
        head.u16(sum);
        out.str() = head.str();
    }
    const uint32_t words = uint32_t(9 + body.str().size() / 2);
    // Header: type 1 (memory), 9 words, version 3.0, size, 3 objects, largest record, 0.
    out.u16(1).u16(9).u16(0x0300).u32(words).u16(3).u32(8).u16(0);
    out.str() += body.str();
    return out.str();
}

// A WMF of 2000 x 1000 units whose right half is a 2 x 2 pixel bitmap stretched over it
// (StretchDIB): red and green above, blue and white below; in 24 bits a pixel, or in 8 through
// a colour table.
inline std::string SampleWmfWithBitmap(int bits = 24) {
    LeBytes body;
    WmfRecord(body, 0x0103, {8});
    WmfRecord(body, 0x020B, {0, 0});
    WmfRecord(body, 0x020C, {1000, 2000});
    LeBytes dib; // BITMAPINFOHEADER, the rows bottom-up, each padded to 4 bytes
    dib.u32(40).i32(2).i32(2).u16(1).u16(uint32_t(bits)).u32(0).u32(16).i32(0).i32(0);
    if (bits == 24) {
        dib.u32(0).u32(0);
        for (uint8_t b : {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0, 0x00, 0x00, 0xFF, 0x00, 0xFF,
                          0x00, 0, 0})
            dib.str().push_back(char(b));
    } else {
        dib.u32(4).u32(0);
        dib.u32(0xFF0000).u32(0x00FF00).u32(0x0000FF).u32(0xFFFFFF); // red, green, blue, white
        for (uint8_t b : {2, 3, 0, 0, 0, 1, 0, 0}) dib.str().push_back(char(b));
    }
    // StretchDIB(SRCCOPY, DIB_RGB_COLORS, source 2 x 2 at 0, 0, onto 1000 x 1000 at 1000, 0)
    body.u32(uint32_t(3 + 11 + dib.str().size() / 2)).u16(0x0F43);
    body.u32(0x00CC0020).u16(0).i16(2).i16(2).i16(0).i16(0).i16(1000).i16(1000).i16(0).i16(1000);
    body.str() += dib.str();
    WmfRecord(body, 0x0000, {});
    LeBytes out;
    out.u16(1).u16(9).u16(0x0300).u32(uint32_t(9 + body.str().size() / 2)).u16(0).u32(40).u16(0);
    out.str() += body.str();
    return out.str();
}

// The EMF picture: a frame of 2 x 1 inches (5080 x 2540 hundredths of a millimetre) in logical
// units of 1/1000 inch through an anisotropic window onto a 192 x 96 pixel device.
inline std::string SampleEmf() {
    LeBytes rec;
    int count = 0;
    auto record = [&](uint32_t type, std::initializer_list<int> params) {
        rec.u32(type).u32(uint32_t(8 + 4 * params.size()));
        for (int p : params) rec.i32(p);
        ++count;
    };
    record(17, {8});                    // SetMapMode(MM_ANISOTROPIC)
    record(9, {2000, 1000});            // SetWindowExtEx
    record(10, {0, 0});                 // SetWindowOrgEx
    record(11, {192, 96});              // SetViewportExtEx
    record(39, {1, 0, int(Rgb(0, 160, 0)), 0}); // CreateBrushIndirect(1, solid, green)
    record(39, {2, 0, int(Rgb(255, 0, 255)), 0});
    record(37, {int(0x80000008)});      // SelectObject(NULL_PEN)
    record(37, {1});
    record(43, {100, 100, 900, 900});   // Rectangle(left, top, right, bottom)
    record(37, {2});
    record(42, {1100, 100, 1900, 900}); // Ellipse
    record(14, {0, 16, 20});            // EOF
    const uint32_t total = uint32_t(88 + rec.str().size());
    LeBytes out;
    out.u32(1).u32(88);
    out.i32(0).i32(0).i32(191).i32(95);    // bounds, device pixels
    out.i32(0).i32(0).i32(5080).i32(2540); // frame, 0.01 mm
    out.u32(0x464D4520).u32(0x10000).u32(total).u32(uint32_t(count + 1));
    out.u16(3).u16(0).u32(0).u32(0).u32(0);
    out.i32(1920).i32(1080).i32(508).i32(286); // device in pixels and millimetres (96 DPI)
    out.str() += rec.str();
    return out.str();
}

} // namespace pl::test
