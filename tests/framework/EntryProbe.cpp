// A WIN32 program started through the framework's own entry point. Its exit code tells the
// start-up test what the framework did: the ExitInstance code when the set-up came before
// InitInstance and both ran, something else otherwise.
#include <Framework.h>

#include <cstring>

namespace {

constexpr int kEverythingRan = 42;

class CEntryProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_setUpFirst = std::strcmp(m_appName, "framework_entry_probe") == 0 && AfxGetApp() == this &&
                       m_hInstance == GetModuleHandleA(nullptr);
        m_initRan = true;
        return FALSE;
    }
    int ExitInstance() override { return m_initRan && m_setUpFirst ? kEverythingRan : 1; }

private:
    bool m_setUpFirst = false;
    bool m_initRan = false;
};

CEntryProbeApp theApp;

} // namespace
