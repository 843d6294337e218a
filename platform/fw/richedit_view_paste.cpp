// Edit, Paste Special in the rich-edit view: the formats the clipboard holds that the window can
// paste, in the Paste Special dialog; the one chosen is pasted with EM_PASTESPECIAL.
#include "platform/fw/cmdui.h"
#include "platform/fw/paste_formats_dialog.h"
#include "platform/fw/richedit_view.h"
#include "platform/win/clipboard.h"
#include "platform/win/richedit.h"

void CRichEditView::OnEditPasteSpecial() {
    const UINT cfRtf = ::RegisterClipboardFormatA(CF_RTF);
    COlePasteSpecialDialog dlg; // over the main window
    if (SendMessage(EM_CANPASTE, cfRtf))
        dlg.AddFormat(cfRtf, "Rich Text Format",
                      "Inserts the contents of the Clipboard into your document as text with font "
                      "and paragraph formatting.");
    if (SendMessage(EM_CANPASTE, CF_DIB))
        dlg.AddFormat(CF_DIB, "Picture",
                      "Inserts the contents of the Clipboard into your document as a picture.");
    if (SendMessage(EM_CANPASTE, CF_TEXT))
        dlg.AddFormat(CF_TEXT, "Unformatted Text",
                      "Inserts the contents of the Clipboard into your document as text without "
                      "any formatting.");
    if (dlg.GetFormatCount() == 0 || dlg.DoModal() != IDOK) return;
    SendMessage(EM_PASTESPECIAL, dlg.GetSelectedFormat());
}

void CRichEditView::OnUpdateEditPasteSpecial(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!(GetStyle() & ES_READONLY) && SendMessage(EM_CANPASTE, 0) != 0);
}
