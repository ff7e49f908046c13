// The whole framework, for code that uses it: the program's classes include this one header.
#pragma once

#include "AnsiLeadBytes.h"
#include "Clipboard.h"
#include "Controls.h"
#include "Dialog.h"
#include "Gdi.h"
#include "String.h"
#include "ToolTipCtrl.h"
#include "WinApp.h"
#include "Wnd.h"
