// The bridge between the window manager and the drawing layer: device contexts that paint into a
// surface (the screen) through a device origin and a visible region, and the surfaces behind
// DCs and bitmaps.
#pragma once

#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/types.h"

namespace pl::gdi {

// A DC whose device point (0, 0) lies at `origin` of the surface and which may paint only inside
// `visible` (surface coordinates), before any clip the application selects. The surface must
// outlive the DC. Released with DeleteDC. NULL when the surface is NULL or no handle is free.
HDC CreateSurfaceDC(pl::Surface* surface, POINT origin, const pl::Region& visible);

// Moves a surface DC (a window moved, or what covers it changed); the application's clip,
// which is in device coordinates, stays as it was.
void SetSurfaceDCGeometry(HDC hdc, POINT origin, const pl::Region& visible);

// The surface a DC draws into: the surface of a surface DC, the selected bitmap's pixels for a
// memory DC. NULL for an invalid handle.
pl::Surface* SurfaceOfDC(HDC hdc);

// The pixels of a bitmap; NULL for an invalid handle. For a DIB section, GdiFlush() first to
// see what was written through its bits pointer.
pl::Surface* SurfaceOfBitmap(HBITMAP hbm);

} // namespace pl::gdi
