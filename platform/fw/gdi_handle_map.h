// The handle maps of the drawing wrappers: drawing objects and device contexts. Internal to the
// wrappers' sources; everyone else goes through the classes' FromHandle.
#pragma once

#include "platform/fw/handle_map.h"
#include "platform/fw/gdiobject.h"

class CDC;

using CGdiHandleMap = CHandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>;
CGdiHandleMap& AfxGdiHandleMap();
