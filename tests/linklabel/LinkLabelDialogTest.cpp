// A link label as the program's dialogs hold it: a member bound by DDX_Control when a modal
// CDialog opens, given its target in OnInitDialog, fed by the dialog's own message loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "LabelHarness.h"

namespace {

class DialogWithALink : public CDialog {
public:
    explicit DialogWithALink(const SentMessageLog& log) : CDialog(IDD_LABEL_TEST), m_log(log) {}

    // What OnInitDialog saw of the bound label.
    HWND labelWindow = nullptr;
    HWND tip = nullptr;
    LONG_PTR style = 0;
    std::string tipText;
    ColourAnswer colours{};
    int paintsBeforeTheMove = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, IDC_LEFT, m_link); }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_link.SetTarget("https://www.example.test/utilities/");
        labelWindow = m_link.GetSafeHwnd();
        tip = TooltipOf(labelWindow);
        style = GetWindowLongPtrA(labelWindow, GWL_STYLE);
        tipText = TipText(tip, labelWindow);
        colours = AskColours(GetSafeHwnd(), labelWindow);
        paintsBeforeTheMove = m_log.Count(labelWindow, WM_PAINT);
        // Handled inside the modal loop, in this order.
        PostMessageA(labelWindow, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        PostMessageA(GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }

private:
    const SentMessageLog& m_log;
    CLinkLabel m_link;
};

TEST(LinkLabelInADialog, BindsThroughDdxControlAndGetsItsMessagesRelayedByTheModalLoop)
{
    InitCommonControls();
    SentMessageLog log;
    DialogWithALink dialog(log);

    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    ASSERT_NE(dialog.labelWindow, nullptr);
    ASSERT_NE(dialog.tip, nullptr);
    EXPECT_NE(dialog.style & SS_NOTIFY, 0);
    EXPECT_EQ(dialog.tipText, "https://www.example.test/utilities/");
    // The dialog reflects the colour request to the label.
    EXPECT_EQ(dialog.colours.text, RGB(0, 0, 238));
    EXPECT_EQ(dialog.colours.backgroundMode, TRANSPARENT);
    EXPECT_EQ(dialog.colours.brush, GetStockObject(NULL_BRUSH));
    const std::vector<UINT> relayed = log.RelayedTo(dialog.tip);
    EXPECT_NE(std::find(relayed.begin(), relayed.end(), static_cast<UINT>(WM_MOUSEMOVE)), relayed.end());
    // The move was not consumed: the label had it and redrew itself in the hover colour.
    EXPECT_EQ(log.Count(dialog.labelWindow, WM_PAINT), dialog.paintsBeforeTheMove + 1);
}

} // namespace
