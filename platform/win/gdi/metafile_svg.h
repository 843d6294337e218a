// Metafiles turned into SVG by the libraries that know them: libwmf for WMF, libemf2svg for EMF.
// Only checked copies (metafile_records.h) come here.
#pragma once

#include <string>

#include "platform/win/gdi/metafile_records.h"

namespace pl::gdi {

// The SVG drawing of the WMF, its frame filling the document, whose longer side is `longSide`
// units; empty on failure.
std::string WmfToSvg(const CheckedWmf& wmf, int longSide);

// The SVG drawing of a checked EMF; empty on failure.
std::string EmfToSvg(const std::string& emf);

} // namespace pl::gdi
