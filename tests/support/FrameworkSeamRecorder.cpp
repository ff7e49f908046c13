// The framework's message box and help viewer replaced by recorders for as long as a SeamRecorder lives.
#include "FrameworkSeamRecorder.h"

namespace {

SeamRecorder* g_recorder = nullptr;

int WINAPI RecordMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    g_recorder->boxes.push_back({owner, text ? text : "", caption ? caption : "", type});
    return IDOK;
}

BOOL WINAPI RecordHelp(HWND owner, LPCSTR file, UINT command, ULONG_PTR data)
{
    g_recorder->helps.push_back({owner, file ? file : "", command, data});
    return g_recorder->helpResult;
}

} // namespace

SeamRecorder::SeamRecorder()
{
    g_recorder = this;
    FrameworkCalls().messageBox = &RecordMessageBox;
    FrameworkCalls().winHelp = &RecordHelp;
}

SeamRecorder::~SeamRecorder()
{
    g_recorder = nullptr;
}
