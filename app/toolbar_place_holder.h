// A control standing in a toolbar's place holder (a separator as wide as the control): at the
// holder's place while the bar lies horizontally or floats; hidden with its holder while the bar
// stands on a side, the keyboard going back to the document if the control had it.
#pragma once

class CFrameWnd;
class CToolBar;
class CWnd;

// The index of the separator of command nID, -1 when the bar has none.
int FindPlaceHolder(const CToolBar& bar, unsigned nID);
void PlaceInHolder(CFrameWnd* pFrame, CToolBar& bar, int nHolder, CWnd& wnd);
