// What the link label tests share: their dialog, bound to a plain CWnd so that it reflects its
// controls' colour requests as the program's dialogs do, and readers of what a label shows.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "LabelTestIds.h"
#include "TestWindows.h"
#include "LinkLabel.h"
#include "LinkLabelSystem.h"
#include "SeamRestorer.h"

// The label with its visited state and its launching steps open to the tests.
class TestLabel : public CLinkLabel {
public:
    void SetVisited(BOOL visited) { m_visited = visited; }
    BOOL IsVisited() const { return m_visited; }
    BOOL PointerInside() const { return m_pointerInside; }
    HWND TipHandle() const { return m_tip.GetSafeHwnd(); }
    using CLinkLabel::LaunchTarget;
    using CLinkLabel::ReadClassesRootDefault;
    using CLinkLabel::ShowLaunchFailure;
};

// The template IDD_LABEL_TEST, open and visible, destroyed with this object.
class LabelDialog {
public:
    LabelDialog();

    HWND Hwnd() const { return m_frame.GetSafeHwnd(); }
    HWND Item(int id) const { return GetDlgItem(Hwnd(), id); }
    // Binds `label` to control `id` the way DDX_Control does.
    bool Bind(CLinkLabel& label, int id) { return label.SubclassWindow(Item(id)) != FALSE; }
    // A static made after the dialog, so that the dialog never gave it a font.
    HWND AddStaticWithoutFont(const char* text);
    // Paints everything now, so that later paints are the label's own doing.
    void PaintNow() const;

private:
    CWnd m_frame;
};

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);
std::string WindowText(HWND window);
HFONT FontOf(HWND window);
LOGFONTA DescriptionOf(HFONT font);
// The window's text measured as one line in the window's own font.
SIZE TextExtentInOwnFont(HWND window);

void MoveMouse(HWND window, int x, int y);
// WM_SETCURSOR as the system sends it for a pointer over the window's client area.
LRESULT AskCursor(HWND window);
POINT HotspotOf(HCURSOR cursor);

// Messages sent to this thread's windows while the log exists (one log at a time).
class SentMessageLog {
public:
    SentMessageLog();
    ~SentMessageLog();
    SentMessageLog(const SentMessageLog&) = delete;
    SentMessageLog& operator=(const SentMessageLog&) = delete;

    std::vector<CWPSTRUCT> To(HWND window, UINT message) const;
    int Count(HWND window, UINT message) const { return static_cast<int>(To(window, message).size()); }
    // The messages that were relayed to tooltip `tip` (TTM_RELAYEVENT), read while they existed.
    std::vector<UINT> RelayedTo(HWND tip) const;

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook;
    std::vector<CWPSTRUCT> m_sent;
    std::vector<std::pair<HWND, UINT>> m_relayed;
};

using LinkLabelCallsRestorer = SeamRestorer<LinkLabelSystem, &LinkLabelCalls>;
