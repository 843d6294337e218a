// libwmf plays a WMF onto its SVG device; libemf2svg writes an EMF's records as SVG elements.
#include "platform/win/gdi/metafile_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}
#include <emf2svg.h>

namespace pl::gdi {

namespace {

// One libwmf session: an API object reading `bytes` (which it needs writable), gone with it.
class WmfSession {
public:
    explicit WmfSession(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {
        wmfAPI_Options options{};
        options.function = wmf_svg_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL |
                                    WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            if (api_) wmf_api_destroy(api_);
            api_ = nullptr;
            return;
        }
        if (wmf_mem_open(api_, bytes_.data(), long(bytes_.size())) != wmf_E_None) Drop();
    }
    ~WmfSession() { Drop(); }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    // The box the records draw in, in the device's units; false when the player fails.
    bool Scan(wmfD_Rect& box) {
        return api_ && wmf_scan(api_, 0, &box) == wmf_E_None && box.BR.x > box.TL.x &&
               box.BR.y > box.TL.y;
    }
    // Plays the file (after Scan) with `box` filling width x height; the SVG text or "".
    std::string Play(const wmfD_Rect& box, int width, int height) {
        wmf_svg_t* svg = WMF_SVG_GetData(api_);
        svg->out = wmf_stream_create(api_, nullptr);
        if (!svg->out) return {};
        svg->bbox = box;
        svg->flags |= WMF_SVG_INLINE_IMAGES; // bitmaps inside the SVG as data, not beside it
        svg->width = unsigned(width);
        svg->height = unsigned(height);
        wmfD_Rect played = box;
        const bool ok = wmf_play(api_, 0, &played) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api_, svg->out, &text, &length);
        svg->out = nullptr;
        std::string out = ok && text ? std::string(text, length) : std::string();
        if (text) wmf_free(api_, text);
        return out;
    }

private:
    void Drop() {
        if (api_) wmf_api_destroy(api_);
        api_ = nullptr;
    }
    std::vector<unsigned char> bytes_;
    wmfAPI* api_ = nullptr;
};

// Two faults of the device's bitmaps, mended: it writes xlink:href without declaring the
// prefix (which a strict XML reader refuses), and gives each image its box in the picture's
// units although its transform already maps the bitmap's pixels onto that box (so the bitmap
// would land scaled twice, far outside). Each image gets the box of its pixels instead.
std::string FixWmfSvgImages(std::string svg) {
    const size_t root = svg.find("<svg ");
    if (root != std::string::npos && svg.find("xmlns:xlink") == std::string::npos)
        svg.insert(root + 5, "xmlns:xlink=\"http://www.w3.org/1999/xlink\" ");
    for (size_t at = svg.find("<image "); at != std::string::npos;
         at = svg.find("<image ", at + 1)) {
        const size_t href = svg.find("xlink:href", at);
        if (href == std::string::npos) break;
        const std::string head = svg.substr(at, href - at);
        double x, y, w, h, a, b, c, d, e, f;
        if (std::sscanf(head.c_str(),
                        "<image x=\"%lf\" y=\"%lf\" width=\"%lf\" height=\"%lf\" "
                        "transform=\"matrix(%lf %lf %lf %lf %lf %lf)\"",
                        &x, &y, &w, &h, &a, &b, &c, &d, &e, &f) != 10 ||
            a == 0 || d == 0)
            continue;
        char fixed[256];
        std::snprintf(fixed, sizeof fixed,
                      "<image x=\"0\" y=\"0\" width=\"%f\" height=\"%f\" "
                      "transform=\"matrix(%f %f %f %f %f %f)\" ",
                      std::fabs(w / a), std::fabs(h / d), a, b, c, d, e, f);
        svg.replace(at, href - at, fixed);
    }
    return svg;
}

} // namespace

std::string WmfToSvg(const CheckedWmf& wmf, int longSide) {
    // Where the frame lands: the measured rectangle less the half pen width the player adds.
    wmfD_Rect frame;
    {
        WmfSession measure(wmf.frame);
        if (!measure.Scan(frame)) return {};
    }
    frame.TL.x += 0.5f;
    frame.TL.y += 0.5f;
    frame.BR.x -= 0.5f;
    frame.BR.y -= 0.5f;
    if (!(frame.BR.x > frame.TL.x && frame.BR.y > frame.TL.y)) return {};
    const double w = frame.BR.x - frame.TL.x, h = frame.BR.y - frame.TL.y;
    const int width = w >= h ? longSide : std::max(1, int(longSide * w / h));
    const int height = h >= w ? longSide : std::max(1, int(longSide * h / w));
    WmfSession play(wmf.file);
    wmfD_Rect drawn;
    if (!play.Scan(drawn)) return {};
    return FixWmfSvgImages(play.Play(frame, width, height));
}

std::string EmfToSvg(const std::string& emf) {
    generatorOptions options{};
    char ns[] = "";
    options.nameSpace = ns;
    options.svgDelimiter = true;
    options.emfplus = false;
    std::vector<char> bytes(emf.begin(), emf.end());
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(bytes.data(), bytes.size(), &out, &length, &options);
    std::string svg = ok && out ? std::string(out, length) : std::string();
    free(out);
    return svg;
}

} // namespace pl::gdi
