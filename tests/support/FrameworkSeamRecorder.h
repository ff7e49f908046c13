// Stands in for the framework's message box and help viewer while a test runs, so that neither
// waits for a user; records every call. Used by the framework and the dialog tests.
#pragma once

#include <FrameworkSystem.h>

#include "SeamRestorer.h"

#include <string>
#include <vector>

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

struct HelpCall {
    HWND owner;
    std::string file;
    UINT command;
    ULONG_PTR data;
};

// Replaces the framework's message box and help viewer while it lives; records every call.
class SeamRecorder {
public:
    SeamRecorder();
    ~SeamRecorder();
    SeamRecorder(const SeamRecorder&) = delete;
    SeamRecorder& operator=(const SeamRecorder&) = delete;

    std::vector<MessageBoxCall> boxes;
    std::vector<HelpCall> helps;
    BOOL helpResult = TRUE; // what the help viewer answers

private:
    FrameworkCallsRestorer m_restorer;
};
