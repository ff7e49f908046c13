// CWinApp: the one application object, its start-up, help, and the framework's message boxes.
#include "WinApp.h"

#include <string>
#include <string_view>

#include "Dialog.h"
#include "FrameworkInternal.h"
#include "FrameworkSystem.h"

namespace {

CWinApp* g_app = nullptr;
HINSTANCE g_resources = nullptr;

// The string-table entry that, when present, names the application.
constexpr UINT kAppNameString = 0xE000;
// Help contexts of dialogs are numbered from here, plus the template number.
constexpr DWORD kDialogHelpBase = 0x20000;

// The full path of a module, however long it is.
std::string ModulePath(HMODULE module)
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::string();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Where the file name starts and where its extension starts (or the end), stepping whole
// characters so that a trail byte equal to '\\' or '.' is never taken for one.
struct PathParts {
    size_t nameStart = 0;
    size_t extensionStart = 0;
};

PathParts SplitPath(const std::string& path)
{
    PathParts parts;
    size_t dot = std::string::npos;
    const char* begin = path.c_str();
    for (const char* p = begin; *p; p = CharNextA(p)) {
        if (*p == '\\' || *p == '/' || *p == ':') {
            parts.nameStart = static_cast<size_t>(p - begin) + 1;
            dot = std::string::npos;
        } else if (*p == '.') {
            dot = static_cast<size_t>(p - begin);
        }
    }
    parts.extensionStart = dot == std::string::npos ? path.size() : dot;
    return parts;
}

} // namespace

CWinApp::CWinApp(const char* appName) noexcept : m_appName(appName)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

void CWinApp::InitFramework(HINSTANCE instance)
{
    m_hInstance = instance;
    g_resources = instance;

    std::string path = ModulePath(instance);
    PathParts parts = SplitPath(path);
    if (m_appName.IsEmpty()) {
        CString name;
        if (name.LoadString(kAppNameString))
            m_appName = name;
        else
            m_appName = CString(std::string_view(path).substr(parts.nameStart, parts.extensionStart - parts.nameStart));
    }
    m_helpFilePath = CString(path.substr(0, parts.extensionStart) + ".HLP");
}

BOOL CWinApp::InitInstance()
{
    std::string path = ModulePath(m_hInstance);
    if (path.empty())
        return TRUE;
    std::string stem = path.substr(0, SplitPath(path).extensionStart);

    // The library's code is never run: it is mapped as data, for its resources only.
    LANGID tried = 0;
    for (LANGID language : {GetUserDefaultUILanguage(), GetSystemDefaultUILanguage()}) {
        if (language == tried)
            continue;
        tried = language;
        char abbreviation[16] = {};
        if (!GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_SABBREVLANGNAME, abbreviation,
                            sizeof abbreviation))
            continue;
        std::string library = stem + abbreviation + ".dll";
        if (HMODULE resources = LoadLibraryExA(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
            AfxSetResourceHandle(resources);
            break;
        }
    }
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // The language library's resources are no longer needed once the program's work is done.
    if (HINSTANCE resources = AfxGetResourceHandle(); resources != m_hInstance && m_hInstance) {
        AfxSetResourceHandle(m_hInstance);
        FreeLibrary(resources);
    }
    return 0;
}

void CWinApp::SetRegistryKey(const char* company)
{
    m_registryKey = company;
}

void CWinApp::OnHelp()
{
    CDialog* dialog = CDialog::ActiveModal();
    DWORD context = kDialogHelpBase + (dialog ? dialog->GetTemplateId() : 0);
    HWND owner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    if (!FrameworkCalls().winHelp(owner, m_helpFilePath, HELP_CONTEXT, context))
        AfxMessageBox("Failed to launch help.");
}

CWinApp* AfxGetApp() noexcept
{
    return g_app;
}

CWnd* AfxGetMainWnd() noexcept
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetResourceHandle() noexcept
{
    return g_resources ? g_resources : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE resources) noexcept
{
    g_resources = resources;
}

HWND MessageBoxOwner() noexcept
{
    CWnd* main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd())
        return GetLastActivePopup(main->GetSafeHwnd());
    return GetActiveWindow();
}

namespace {

const char* MessageBoxCaption() noexcept
{
    return g_app ? static_cast<const char*>(g_app->m_appName) : nullptr;
}

} // namespace

int AfxMessageBox(const char* text, UINT type, UINT)
{
    return FrameworkCalls().messageBox(MessageBoxOwner(), text, MessageBoxCaption(), type);
}

void ReportOutOfMemory() noexcept
{
    FrameworkCalls().messageBox(MessageBoxOwner(), "Out of memory.", MessageBoxCaption(),
                                MB_ICONEXCLAMATION | MB_SYSTEMMODAL | MB_OK);
}

void AfxInitFramework(HINSTANCE instance)
{
    if (g_app)
        g_app->InitFramework(instance);
}

int FrameworkEntry(HINSTANCE instance)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    AfxInitFramework(instance);
    // Dialog based: the program's work is done inside InitInstance, whatever it returns.
    app->InitInstance();
    return app->ExitInstance();
}
