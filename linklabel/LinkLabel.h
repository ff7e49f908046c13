// CLinkLabel: a static text control of a dialog template made to look and behave like a hyperlink,
// which opens its target when clicked. The converter dialog and the About box bind two each (the
// mail and the web link) with DDX_Control.
#pragma once

#include "Framework.h"

// Bound with DDX_Control; PreSubclassWindow then adds SS_NOTIFY, gives the control an underlined
// copy of its font, fits the window to its text, prepares the hand cursor and the tooltip.
// The text is drawn in the link colour, in the hover colour while the pointer is over the label
// (tracked by holding the mouse capture), and in the visited colour once its target was opened.
// A click opens the target through the shell, else through the program registered for ".htm"
// files, and names a failure in a message box.
class CLinkLabel : public CStatic {
public:
    CLinkLabel();
    ~CLinkLabel() override;

    // The label's target is also its tooltip's text; a bound label is refitted to its visible text.
    void SetTarget(CString target);

    // The tooltip sees the label's mouse messages only through this relay.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PreSubclassWindow() override;

    // Resizes the window to its visible text as the alignment bits of its style say.
    void FitToText();
    // Makes the label's own copy of a hand cursor, once.
    void PrepareHandCursor();

    // Opens `target` with the shell's "open" verb, else starts the command registered for the
    // ".htm" file type with the target appended. Returns the shell's or the command launcher's
    // result: above 32 is success. A registry read or a command line that does not fit its buffer
    // counts as a failed fallback, so the shell's result is returned.
    static int LaunchTarget(const char* target, int showCommand);
    // Reads the default value of `root`\`keyName` into `output` (`outputSize` bytes), which may be
    // the very buffer holding `keyName`. 0 on success; a missing key or value, a value that is not a
    // terminated string of fewer than 260 bytes, or one that does not fit `output` is a failure.
    static LONG ReadClassesRootDefault(HKEY root, const char* keyName, char* output, size_t outputSize);
    // "Unable to open hyperlink:" and the reason for `result` (32 or less), in the framework's box.
    static void ShowLaunchFailure(int result);

    // Message map and handlers
    void OnLabelClicked();
    HBRUSH CtlColor(CDC* dc, UINT controlType);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* newCapture);
    DECLARE_MESSAGE_MAP()

    COLORREF m_normalColour;
    COLORREF m_visitedColour;
    COLORREF m_hoverColour; // the highlight colour as it was when the label was made
    BOOL m_pointerInside;   // set while the label holds the mouse capture
    BOOL m_visited;         // the last click opened the target
    BOOL m_underlined;
    BOOL m_fitToText;
    CString m_target;
    CFont m_linkFont;      // owned; the control's font with the underline set
    HCURSOR m_handCursor;  // NULL when no hand cursor could be had
    bool m_ownsHandCursor; // the help viewer's cursor is a copy of the label's own; the system's hand is shared
    CToolTipCtrl m_tip;
};
