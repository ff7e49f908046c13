// A built program opened as a resource source: its resources' bytes and languages, and its PE header.
#include "ProgramFile.h"

#include <cstring>
#include <fstream>

// The error has to be read straight after the load, before another call changes it. The
// initialisers do so because m_module is declared ahead of m_openError.
ProgramFile::ProgramFile(const std::string& path)
    : m_module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)),
      m_openError(m_module ? ERROR_SUCCESS : GetLastError())
{
}

ProgramFile::~ProgramFile()
{
    if (m_module)
        FreeLibrary(m_module);
}

namespace {

// Runs once for each language found; `found` is the address of the vector in Languages(), carried
// through the integer parameter. Returning TRUE asks for the next language.
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
    return TRUE;
}

} // namespace

std::vector<WORD> ProgramFile::Languages(LPCSTR type, LPCSTR name) const
{
    std::vector<WORD> languages;
    // The call's result is not looked at: a resource that does not exist simply leaves the vector
    // empty.
    EnumResourceLanguagesA(m_module, type, name, CollectLanguage, reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

std::span<const BYTE> ProgramFile::Bytes(LPCSTR type, LPCSTR name, WORD language) const
{
    HRSRC found = FindResourceExA(m_module, type, name, language);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(m_module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    // The span points into the loaded module and owns nothing, so it must not be used after this
    // ProgramFile is destroyed.
    return {static_cast<const BYTE*>(bytes), SizeofResource(m_module, found)};
}

std::optional<PeKind> ReadPeKind(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    if (!file.read(reinterpret_cast<char*>(&dos), sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return std::nullopt;
    // Signature, file header, then the optional header's first field: the same in PE32 and PE32+.
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    WORD magic = 0;
    file.seekg(dos.e_lfanew);
    file.read(reinterpret_cast<char*>(&signature), sizeof signature);
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    file.read(reinterpret_cast<char*>(&magic), sizeof magic);
    // One test covers the seek and all three reads, because a stream that has failed does nothing
    // on later reads.
    if (!file || signature != IMAGE_NT_SIGNATURE)
        return std::nullopt;
    return PeKind{header.Machine, magic};
}
