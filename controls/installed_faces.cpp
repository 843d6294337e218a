#include "controls/installed_faces.h"

#include "platform/win/gdi.h"

namespace {

int CALLBACK AddFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lParam) {
    auto* faces = reinterpret_cast<std::map<std::string, int>*>(lParam);
    // A face whose name begins with '@' is a vertical one of another; the list names it once.
    if (lf->lfFaceName[0] != '@') faces->emplace(lf->lfFaceName, lf->lfCharSet);
    return 1;
}

} // namespace

std::map<std::string, int> InstalledFaces() {
    std::map<std::string, int> faces;
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(nullptr, &lf, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}
