// The steps taken on a thread timer inside the innermost dialog's own modal loop.
#include "ModalSteps.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct Session {
    std::vector<ModalStep> steps;
    std::size_t next = 0;
    bool inStep = false;
};

Session* g_session = nullptr;

// A thread timer is served by whatever loop runs on the thread, here the dialog's own; its
// message comes only when no posted message is waiting, so a step sees the last one's effects.
void CALLBACK TakeNextStep(HWND, UINT, UINT_PTR, DWORD)
{
    Session& session = *g_session;
    CDialog* dialog = CDialog::ActiveModal();
    HWND window = dialog ? dialog->GetSafeHwnd() : nullptr;
    if (session.inStep || !window)
        return;
    if (session.next < session.steps.size()) {
        session.inStep = true;
        session.steps[session.next++](window);
        session.inStep = false;
    } else if (session.next == session.steps.size()) {
        ++session.next;
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
}

} // namespace

INT_PTR RunModalSteps(const std::function<INT_PTR()>& runDialog, std::vector<ModalStep> steps)
{
    Session session{std::move(steps)};
    g_session = &session;
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &TakeNextStep);
    if (!timer) {
        ADD_FAILURE() << "no thread timer to act on the dialog with; error " << GetLastError();
        g_session = nullptr;
        return 0;
    }
    const INT_PTR result = runDialog();
    KillTimer(nullptr, timer);
    g_session = nullptr;
    return result;
}

INT_PTR RunModalSteps(CDialog& dialog, std::vector<ModalStep> steps)
{
    return RunModalSteps([&dialog] { return dialog.DoModal(); }, std::move(steps));
}
