// The editor's view: the rich-text view with the print margins of this program.
#pragma once

#include "platform/fw/richedit_view.h"

class CPellorinDoc;

class CPellorinView : public CRichEditView {
    DECLARE_DYNCREATE(CPellorinView)

public:
    CPellorinView() = default;
    ~CPellorinView() override = default;

    CPellorinDoc* GetDocument() const;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnDestroy();
    void OnEditFind();
    // The rich-edit view's own Undo update, then the open look while the tree panel under the
    // Undo button shows.
    void OnUpdateEditUndo(CCmdUI* pCmdUI);

    // The Format menu, its keys and the format bar (pellorin_view_format.cpp).
    void OnCharBold();
    void OnCharItalic();
    void OnCharUnderline();
    void OnUpdateCharBold(CCmdUI* pCmdUI);
    void OnUpdateCharItalic(CCmdUI* pCmdUI);
    void OnUpdateCharUnderline(CCmdUI* pCmdUI);
    void OnParaLeft();
    void OnParaCenter();
    void OnParaRight();
    void OnParaJustify();
    void OnUpdateParaLeft(CCmdUI* pCmdUI);
    void OnUpdateParaCenter(CCmdUI* pCmdUI);
    void OnUpdateParaRight(CCmdUI* pCmdUI);
    void OnUpdateParaJustify(CCmdUI* pCmdUI);
    void OnFontGrow();
    void OnFontShrink();
    void OnCharPlain();
    // The Colour button applies the colour chosen last in its panel; open look while it shows.
    void OnCharColor();
    void OnUpdateCharColor(CCmdUI* pCmdUI);
    // The font name and size boxes: the selection's face and size, empty when it is mixed;
    // Enter or a choice from the list applies the box's text.
    void OnUpdateFontName(CCmdUI* pCmdUI);
    void OnUpdateFontSize(CCmdUI* pCmdUI);
    void OnFontName();
    void OnFontSize();
    // The Font, Paragraph and Tabs dialogs; OK sets what their fields hold.
    void OnFormatFont();
    void OnFormatParagraph();
    void OnFormatTabs();
    // Sets the selection's size in twips.
    void SetFontSize(LONG twips);
};
