// Decoders of the resource formats that Quillet.exe carries: the extended dialog template, the
// string block, the icon group with its images' headers, and the version block. Used by the
// resource tests; each returns nullopt when the bytes end before the format does.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

// A field that holds either a number (stored as 0xFFFF and the number) or a text; an empty text is
// the single 0x0000 that stands for "none".
struct NameOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::wstring text;
};

struct DialogControl {
    DWORD helpId, exStyle, style;
    short x, y, cx, cy;
    DWORD id;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    WORD creationDataSize;
};

struct DialogTemplateEx {
    WORD version, signature;
    DWORD helpId, exStyle, style;
    WORD controlCount;
    short x, y, cx, cy;
    NameOrOrdinal menu, windowClass;
    std::wstring caption;
    // Present only with DS_SETFONT, which every template of the program has.
    WORD pointSize, weight;
    BYTE italic, charset;
    std::wstring typeface;
    std::vector<DialogControl> controls;
};

std::optional<DialogTemplateEx> DecodeDialogTemplateEx(std::span<const BYTE> bytes);

// The sixteen strings of one string block, empty where the block has none.
std::optional<std::vector<std::wstring>> DecodeStringBlock(std::span<const BYTE> bytes);

struct IconGroupEntry {
    BYTE width, height, colorCount;
    WORD planes, bitCount;
    DWORD bytesInRes;
    WORD id; // the RT_ICON resource that holds the image
};

struct IconGroup {
    WORD reserved, type;
    std::vector<IconGroupEntry> entries;
};

std::optional<IconGroup> DecodeIconGroup(std::span<const BYTE> bytes);

// The header that opens an icon image stored as a device-independent bitmap.
std::optional<BITMAPINFOHEADER> DecodeBitmapHeader(std::span<const BYTE> bytes);

// One node of the version block: a key, a value (text when type is 1) and the nodes under it.
struct VersionNode {
    std::wstring key;
    WORD type;
    std::vector<BYTE> value;
    std::vector<VersionNode> children;

    std::wstring Text() const; // the value as text, without its terminator
};

std::optional<VersionNode> DecodeVersionBlock(std::span<const BYTE> bytes);
