// The rich-edit window's embedded objects: this platform's own messages for the container that
// owns the window (insert an object at the selection, read and replace the object at a position,
// list the objects, find where one is drawn). Objects are the rich-text model's; each is one
// U+FFFC character of the text.
#pragma once

#include <vector>

#include "platform/rich/model/document.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

// lParam: const pl::rich::EmbeddedObject*. Replaces the selection with the object (undoable), the
// caret after it; returns its position, or -1 when the window is read-only or the text is full.
#define EM_INSERTOBJECTPL (WM_USER + 400)
// wParam: position; lParam: pl::rich::ObjectPtr* receiving the object. TRUE when one is there.
#define EM_GETOBJECTPL (WM_USER + 401)
// wParam: position; lParam: const pl::rich::EmbeddedObject*, the object's new version, put in
// place of the object at the position (undoable). TRUE when there was one to replace.
#define EM_SETOBJECTPL (WM_USER + 402)
// lParam: std::vector<pl::rich::ObjectAt>* receiving every object in text order; returns how many.
#define EM_GETOBJECTSPL (WM_USER + 403)
// wParam: position; lParam: RECT* receiving the object's box in client coordinates (it may lie
// outside the client area when scrolled away). FALSE when the position holds no object.
#define EM_GETOBJECTRECTPL (WM_USER + 404)
// wParam: x, lParam: y, client coordinates. Returns the position of the object drawn there, or -1.
#define EM_OBJECTFROMPOINTPL (WM_USER + 405)
