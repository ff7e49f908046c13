// Acts on a dialog from inside its own modal loop, the way a user's actions arrive: each step
// runs on a turn of the loop after the messages that the step before posted have been handled.
// Used by the dialog tests.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "Framework.h"

using ModalStep = std::function<void(HWND dialog)>;

// Calls `runDialog`, which runs a dialog modally, and takes `steps` in order on the window of the
// innermost modal dialog; after the last one that dialog is sent IDCANCEL, unless a step has
// closed it already. Returns what `runDialog` returned.
INT_PTR RunModalSteps(const std::function<INT_PTR()>& runDialog, std::vector<ModalStep> steps);

// The same for `dialog.DoModal()`.
INT_PTR RunModalSteps(CDialog& dialog, std::vector<ModalStep> steps);
