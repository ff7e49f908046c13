// ProgramFile: a built Quillet.exe opened as a source of resources only, through the system's own
// resource functions, and the machine its PE headers name. Used by the resource tests for both files.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

class ProgramFile {
public:
    // Loads the file as data and image resources: nothing of it runs, so the 32-bit program opens
    // in the 64-bit test as well. Check IsOpen().
    explicit ProgramFile(const std::string& path);
    ~ProgramFile();
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;

    bool IsOpen() const { return m_module != nullptr; }
    DWORD OpenError() const { return m_openError; }

    // Every language under which the resource is stored, in the file's order.
    std::vector<WORD> Languages(LPCSTR type, LPCSTR name) const;
    // The resource's bytes under exactly this language; empty when there is none.
    std::span<const BYTE> Bytes(LPCSTR type, LPCSTR name, WORD language) const;

private:
    HMODULE m_module;
    DWORD m_openError;
};

struct PeKind {
    WORD machine;       // IMAGE_FILE_HEADER.Machine
    WORD optionalMagic; // 0x10B for PE32, 0x20B for PE32+
};

// Reads the file's headers directly; nullopt when it is not a PE file.
std::optional<PeKind> ReadPeKind(const std::string& path);
