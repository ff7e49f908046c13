// Reads the resources back from this build's program, as the end-to-end tests get it (for the shipped
// 32-bit build, the file taken out of the package), and compares them field by field with the tables
// the program was designed from.
#include "LinkTargets.h"
#include "ProgramFile.h"
#include "ResourceFormats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

struct BuiltProgram {
    const char* name;
    const char* path;
    WORD machine;
    WORD optionalMagic;
};

// The choice follows the bitness of the test's own build, so a 64-bit test expects a 64-bit
// program and a 32-bit test a 32-bit one.
const BuiltProgram kProgram = {
#ifdef _WIN64
    "win64",
    QUILLET_EXE,
    IMAGE_FILE_MACHINE_AMD64,
    IMAGE_NT_OPTIONAL_HDR64_MAGIC,
#else
    "win32",
    QUILLET_EXE,
    IMAGE_FILE_MACHINE_I386,
    IMAGE_NT_OPTIONAL_HDR32_MAGIC,
#endif
};

// Language identifiers hold the primary language in the low ten bits and the sublanguage above
// them: 1033 is 1 * 1024 + 9 and 2052 is 2 * 1024 + 4.
constexpr WORD kEnglishUs = 1033;
constexpr WORD kChinesePrc = 2052;

// The identifier -1 of controls that need none. All 32 bits are set because an extended template
// stores a control's id as a DWORD.
constexpr DWORD kNoId = 0xFFFFFFFF;
// Numbers by which a template names the system's own window classes, stored after the 0xFFFF mark;
// NameOrOrdinal gives them as `ordinal`.
constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;

// One expected control, with its position and size in dialog units as the template stores them.
// `textOrdinal` comes last and has a default, so that rows with a text can leave it out.
struct ControlRow {
    DWORD id;
    WORD windowClass;
    const wchar_t* text; // NULL: the text is a resource number, `textOrdinal`
    short x, y, cx, cy;
    DWORD style;
    WORD textOrdinal = 0;
};

// Two steps are needed because ## pastes its operand unexpanded. WIDE_ alone would turn
// QUILLET_MAIL_ADDRESS into the unknown name LQUILLET_MAIL_ADDRESS; passing through WIDE expands
// the macro to its string first.
#define WIDE_(text) L##text
#define WIDE(text) WIDE_(text)

// Template 102, in template order. Texts are raw: their quotes and backslashes are characters.
const ControlRow kConverterControls[] = {
    {2, kButton, L"Quit", 514, 7, 50, 16, 0x50010000},
    {kNoId, kStatic, L"example:", 7, 7, 75, 8, 0x50020000},
    {kNoId, kStatic, LR"(<html><a link="kkk=100%">)", 93, 7, 280, 8, 0x50020000},
    {kNoId, kStatic, LR"("<html><a link=\"kkk=100%%\">\r\n")", 93, 23, 280, 8, 0x50020000},
    {kNoId, kStatic, LR"("&lt;html&gt;&lt;a link=\"kkk=100%%\"&gt;\r\n")", 93, 39, 280, 8, 0x50020080},
    {1001, kButton, LR"(Convert to C++ string (", \, \r\n))", 7, 257, 118, 14, 0x50010000},
    {1002, kEdit, L"", 7, 60, 557, 178, 0x50A11084},
    {kNoId, kStatic, L"to:", 7, 23, 73, 8, 0x50020000},
    {kNoId, kStatic, L"for HTML outside tag:", 7, 37, 77, 8, 0x50020000},
    {1003, kButton, LR"(Convert to C++ string && comply HTML format (", \, \r\n) (&&, <, >))", 7, 274, 223, 14,
     0x50010000},
    {1004, kEdit, L"", 7, 296, 557, 174, 0x50A11084},
    {kNoId, kStatic, L"Total:", 397, 281, 20, 8, 0x50020000},
    {1005, kEdit, L"", 420, 278, 144, 14, 0x50810080},
    {1006, kButton, L"Clear", 514, 42, 50, 14, 0x50010000},
    {kNoId, kStatic, L"It is freeware from Tarnfeld:", 377, 7, 92, 8, 0x50020000},
    {1007, kStatic, WIDE(QUILLET_MAIL_ADDRESS), 377, 20, 74, 8, 0x50020000},
    {1008, kStatic, WIDE(QUILLET_WEB_ADDRESS), 377, 33, 122, 8, 0x50020000},
    {1009, kButton, L"%->%%", 7, 243, 46, 10, 0x50010003},
    {kNoId, kStatic, L"If you want to put the converted string into HTML file, select this option.", 242, 272, 135, 17,
     0x50020000},
};

// Template 100, in template order. Control 1 shows icon 128, named by its number.
const ControlRow kAboutControls[] = {
    {kNoId, kStatic, nullptr, 11, 17, 21, 20, 0x50000003, 128},
    {kNoId, kStatic, L"Quillet Version 1.0", 40, 10, 119, 8, 0x50020080},
    {kNoId, kStatic, L"Copyright (C) 2026 Tarnfeld", 40, 25, 119, 8, 0x50020000},
    {1, kButton, L"OK", 178, 7, 50, 16, 0x50030001},
    {kNoId, kStatic, L"It is freeware from Tarnfeld:", 40, 54, 92, 8, 0x50020000},
    {1007, kStatic, WIDE(QUILLET_MAIL_ADDRESS), 40, 67, 74, 8, 0x50020000},
    {1008, kStatic, WIDE(QUILLET_WEB_ADDRESS), 40, 80, 122, 8, 0x50020000},
};

// What the header of each dialog template holds besides what both share (version 1, help id 0,
// position 0,0, no menu, the system's class, "MS Shell Dlg" 8, weight 0, upright, DEFAULT_CHARSET).
struct TemplateRow {
    const char* name;
    WORD id;
    DWORD exStyle;
    // Both templates' styles end in 0xC8, which includes DS_SETFONT (0x40). The decoder fills the
    // font fields only with that bit set, and the header test compares them for every row.
    DWORD style;
    short cx, cy;
    const wchar_t* caption;
    // A view of one of the static tables above; its size is also the control count expected in the
    // template, 19 for the converter and 7 for the About box.
    std::span<const ControlRow> controls;
};

const TemplateRow kTemplates[] = {
    {"Converter", 102, 0x00040000, 0x90CA00C8, 571, 477, L"Quillet", kConverterControls},
    {"About", 100, 0, 0x80C800C8, 235, 95, L"About Quillet", kAboutControls},
};

// One `size` serves for width and height, as the images are square.
struct IconRow {
    BYTE size;
    WORD bitCount;
};

// The order counts: row i is compared with entry i of the icon group, so a reordered icon file
// needs the same change here.
const IconRow kIconImages[] = {
    {48, 4}, {48, 8}, {48, 24}, {32, 4}, {32, 8}, {32, 24}, {16, 4}, {16, 8}, {16, 24},
};

struct VersionStringRow {
    const wchar_t* key;
    const wchar_t* value;
};

// Compared by index with the nodes of the version block, so the order of the rows has to follow
// the resource.
const VersionStringRow kVersionStrings[] = {
    {L"CompanyName", L"Tarnfeld"},
    {L"FileDescription", L"Quillet"},
    {L"FileVersion", L"1.0.0.1"},
    {L"InternalName", L"Quillet.exe"},
    {L"LegalCopyright", L"Copyright (C) 2026 Tarnfeld"},
    {L"OriginalFilename", L"Quillet.exe"},
    {L"ProductName", L"Quillet"},
    {L"ProductVersion", L"1.0.0.1"},
};

// Styles read best as the hexadecimal numbers the tables give.
std::string Hex(DWORD value)
{
    // Room for "0x", eight digits and the terminator: 2 + 8 + 1 = 11.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

// Opens the program anew for each test and closes it afterwards, so no test depends on what
// another one read.
class QuilletResources : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, which is why File() can
    // dereference m_file without a check.
    void SetUp() override
    {
        const BuiltProgram& program = kProgram;
        // Tested before loading so that a program that was never built is reported as missing, not
        // as a load error with a bare number.
        if (GetFileAttributesA(program.path) == INVALID_FILE_ATTRIBUTES)
            FAIL() << program.path << " is missing: the " << program.name << " build's program, as its end-to-end "
                   << "tests take it";
        m_file = std::make_unique<ProgramFile>(program.path);
        ASSERT_TRUE(m_file->IsOpen()) << "cannot open " << program.path << " as a resource source, error "
                                      << m_file->OpenError();
    }

    const ProgramFile& File() const { return *m_file; }
    // Gives nullopt both when the template is not stored under U.S. English and when its bytes end
    // too early; the callers' messages name both cases.
    std::optional<DialogTemplateEx> Template(WORD id) const
    {
        return DecodeDialogTemplateEx(File().Bytes(RT_DIALOG, MAKEINTRESOURCEA(id), kEnglishUs));
    }

private:
    std::unique_ptr<ProgramFile> m_file;
};

TEST_F(QuilletResources, FileIsBuiltForItsMachine)
{
    // Reads the headers from the file itself and not through File(), because ProgramFile offers
    // resources only.
    std::optional<PeKind> kind = ReadPeKind(kProgram.path);
    ASSERT_TRUE(kind.has_value()) << kProgram.path << " is not a PE file";
    EXPECT_EQ(kind->machine, kProgram.machine);
    EXPECT_EQ(kind->optionalMagic, kProgram.optionalMagic);
}

TEST_F(QuilletResources, EachResourceIsStoredUnderItsOneLanguage)
{
    struct LanguageRow {
        const char* what;
        LPCSTR type;
        WORD name;
        WORD language;
    };
    // Strings are stored sixteen to a block, with blocks numbered from 1, so string 101 lies in
    // block 101 / 16 + 1 = 7.
    const LanguageRow rows[] = {
        {"converter template 102", RT_DIALOG, 102, kEnglishUs},
        {"About template 100", RT_DIALOG, 100, kEnglishUs},
        {"string block of string 101", RT_STRING, 101 / 16 + 1, kEnglishUs},
        {"version 1", RT_VERSION, 1, kEnglishUs},
        {"icon group 128", RT_GROUP_ICON, 128, kChinesePrc},
    };
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Comparing whole vectors catches both faults: a missing resource gives an empty list, and
        // a second translation gives a longer one. The braces build a vector of one element, not
        // one of `language` zeros.
        EXPECT_EQ(File().Languages(row.type, MAKEINTRESOURCEA(row.name)), std::vector<WORD>{row.language});
    }
}

TEST_F(QuilletResources, TemplateHeadersMatch)
{
    for (const TemplateRow& table : kTemplates) {
        SCOPED_TRACE(std::string("template ") + std::to_string(table.id));
        std::optional<DialogTemplateEx> dialog = Template(table.id);
        // An ASSERT leaves the whole test, not just this pass, so a missing converter template
        // also keeps the About template from being compared.
        ASSERT_TRUE(dialog.has_value()) << "the template is missing or cut short";
        // The decoder accepts any values here. Version 1 with signature 0xFFFF is what marks an
        // extended template; with others, the fields below would have been read from the wrong
        // layout.
        EXPECT_EQ(dialog->version, 1);
        EXPECT_EQ(dialog->signature, 0xFFFF);
        EXPECT_EQ(dialog->helpId, 0u);
        EXPECT_EQ(Hex(dialog->exStyle), Hex(table.exStyle));
        EXPECT_EQ(Hex(dialog->style), Hex(table.style));
        // The table's size is a size_t and the count a WORD; the comparison widens the latter.
        EXPECT_EQ(dialog->controlCount, table.controls.size());
        EXPECT_EQ(dialog->x, 0);
        EXPECT_EQ(dialog->y, 0);
        EXPECT_EQ(dialog->cx, table.cx);
        EXPECT_EQ(dialog->cy, table.cy);
        // Both checks are needed: a menu given by number would leave the text empty too, and only
        // isOrdinal tells it from no menu. The same holds for the window class below.
        EXPECT_FALSE(dialog->menu.isOrdinal);
        EXPECT_EQ(dialog->menu.text, L"") << "the template names a menu";
        EXPECT_FALSE(dialog->windowClass.isOrdinal);
        EXPECT_EQ(dialog->windowClass.text, L"") << "the template names a window class";
        EXPECT_EQ(dialog->caption, table.caption);
        EXPECT_EQ(dialog->pointSize, 8);
        EXPECT_EQ(dialog->weight, 0);
        EXPECT_EQ(dialog->italic, 0);
        EXPECT_EQ(dialog->charset, DEFAULT_CHARSET);
        EXPECT_EQ(dialog->typeface, L"MS Shell Dlg");
    }
}

TEST_F(QuilletResources, TemplateControlsMatchInOrder)
{
    for (const TemplateRow& table : kTemplates) {
        SCOPED_TRACE(std::string("template ") + std::to_string(table.id));
        std::optional<DialogTemplateEx> dialog = Template(table.id);
        ASSERT_TRUE(dialog.has_value()) << "the template is missing or cut short";
        // Has to be fatal, since the loop indexes both lists by the table's size.
        ASSERT_EQ(dialog->controls.size(), table.controls.size());
        for (size_t i = 0; i < table.controls.size(); ++i) {
            const ControlRow& expected = table.controls[i];
            const DialogControl& control = dialog->controls[i];
            // Counted from 1, so that a failure names the control by its place in the table.
            SCOPED_TRACE("control " + std::to_string(i + 1));
            EXPECT_EQ(control.helpId, 0u);
            EXPECT_EQ(Hex(control.exStyle), Hex(0));
            EXPECT_EQ(Hex(control.style), Hex(expected.style));
            EXPECT_EQ(control.x, expected.x);
            EXPECT_EQ(control.y, expected.y);
            EXPECT_EQ(control.cx, expected.cx);
            EXPECT_EQ(control.cy, expected.cy);
            EXPECT_EQ(control.id, expected.id);
            // Checked apart from the number because a class stored by name leaves the ordinal at
            // 0, and the message then shows that name.
            EXPECT_TRUE(control.windowClass.isOrdinal)
                << "class stored by name: " << testing::PrintToString(control.windowClass.text);
            EXPECT_EQ(control.windowClass.ordinal, expected.windowClass);
            // A null text in the table means the control refers to a resource by number, as the
            // first About control does with icon 128. The flag is checked first in both branches,
            // because the unused member only holds its default.
            if (expected.text) {
                EXPECT_FALSE(control.text.isOrdinal);
                EXPECT_EQ(control.text.text, expected.text);
            } else {
                EXPECT_TRUE(control.text.isOrdinal) << "text stored as " << testing::PrintToString(control.text.text);
                EXPECT_EQ(control.text.ordinal, expected.textOrdinal);
            }
            // The decoder skips creation data without keeping it, so its size is the one sign that
            // a control carries some.
            EXPECT_EQ(control.creationDataSize, 0);
        }
    }
}

TEST_F(QuilletResources, StringTableHoldsTheAboutItemText)
{
    std::optional<std::vector<std::wstring>> block =
        DecodeStringBlock(File().Bytes(RT_STRING, MAKEINTRESOURCEA(101 / 16 + 1), kEnglishUs));
    ASSERT_TRUE(block.has_value()) << "the string block of string 101 is missing or cut short";
    // The place within the block is the remainder, 101 % 16 = 5, the sixth string. The decoder
    // gives sixteen strings whenever it succeeds, so the index is in range.
    EXPECT_EQ((*block)[101 % 16], L"&About Quillet...");
}

TEST_F(QuilletResources, IconGroupHoldsNineImagesOfTheListedSizesAndDepths)
{
    // The icon is stored under Chinese, unlike the templates, strings and version; asking for it
    // in U.S. English would not test the stored language.
    std::optional<IconGroup> group = DecodeIconGroup(File().Bytes(RT_GROUP_ICON, MAKEINTRESOURCEA(128), kChinesePrc));
    ASSERT_TRUE(group.has_value()) << "icon group 128 is missing or cut short";
    EXPECT_EQ(group->reserved, 0);
    EXPECT_EQ(group->type, 1) << "not an icon group";
    // Fatal, because the loop below reads group->entries by the table's index.
    ASSERT_EQ(group->entries.size(), std::size(kIconImages));
    for (size_t i = 0; i < std::size(kIconImages); ++i) {
        const IconRow& expected = kIconImages[i];
        const IconGroupEntry& entry = group->entries[i];
        SCOPED_TRACE("image " + std::to_string(i + 1) + ": " + std::to_string(expected.size) + " pixels, " +
                     std::to_string(expected.bitCount) + " bits");
        EXPECT_EQ(entry.width, expected.size);
        EXPECT_EQ(entry.height, expected.size);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bitCount, expected.bitCount);

        // The group holds only descriptions; entry.id leads to the RT_ICON resource with the
        // pixels, which is looked up under the group's language.
        std::span<const BYTE> image = File().Bytes(RT_ICON, MAKEINTRESOURCEA(entry.id), kChinesePrc);
        ASSERT_FALSE(image.empty()) << "image " << entry.id << " is not stored under 2052";
        // Compares the size that the group's directory claims with the size of the image resource
        // itself.
        EXPECT_EQ(image.size(), entry.bytesInRes);
        std::optional<BITMAPINFOHEADER> header = DecodeBitmapHeader(image);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->biSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(header->biWidth, expected.size);
        // An icon's bitmap stacks the colour rows and the mask rows, so a 48-pixel image has a
        // biHeight of 96.
        EXPECT_EQ(header->biHeight, 2 * expected.size) << "the height counts the image and its mask";
        EXPECT_EQ(header->biPlanes, 1);
        EXPECT_EQ(header->biBitCount, expected.bitCount);
        EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));

        // The system itself must be able to make an icon of the image.
        HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image.data()), static_cast<DWORD>(image.size()), TRUE,
                                              0x00030000, expected.size, expected.size, LR_DEFAULTCOLOR);
        EXPECT_NE(icon, nullptr) << "the system rejects the image";
        // The icon is made without LR_SHARED, so it belongs to the test and has to be destroyed
        // here; the check skips a rejected image.
        if (icon)
            DestroyIcon(icon);
    }
}

TEST_F(QuilletResources, VersionFixedInfoMatches)
{
    std::optional<VersionNode> root = DecodeVersionBlock(File().Bytes(RT_VERSION, MAKEINTRESOURCEA(1), kEnglishUs));
    ASSERT_TRUE(root.has_value()) << "version 1 is missing or cut short";
    EXPECT_EQ(root->key, L"VS_VERSION_INFO");
    // Fatal, because the copy below takes sizeof info bytes from the value whatever its length.
    ASSERT_EQ(root->value.size(), sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO info;
    // Copied out because a vector of bytes promises no alignment fit for reading the structure in
    // place.
    std::memcpy(&info, root->value.data(), sizeof info);
    EXPECT_EQ(info.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(info.dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(info.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(info.dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(info.dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(info.dwFileFlags, 0u);
    EXPECT_EQ(info.dwFileOS, 4u);
    EXPECT_EQ(info.dwFileType, 1u);
    EXPECT_EQ(info.dwFileSubtype, 0u);
    EXPECT_EQ(info.dwFileDateMS, 0u);
    EXPECT_EQ(info.dwFileDateLS, 0u);
}

TEST_F(QuilletResources, VersionStringsAndTranslationMatchInOrder)
{
    std::optional<VersionNode> root = DecodeVersionBlock(File().Bytes(RT_VERSION, MAKEINTRESOURCEA(1), kEnglishUs));
    ASSERT_TRUE(root.has_value()) << "version 1 is missing or cut short";
    // The two children are taken by position below: the strings first, the translation second.
    ASSERT_EQ(root->children.size(), 2u);

    const VersionNode& stringInfo = root->children[0];
    EXPECT_EQ(stringInfo.key, L"StringFileInfo");
    ASSERT_EQ(stringInfo.children.size(), 1u) << "one string block only";
    const VersionNode& block = stringInfo.children[0];
    // The key is language and code page in hexadecimal: 0409 is 1033 and 04e4 is 1252. The
    // comparison is case-sensitive, so the small "e" matters.
    EXPECT_EQ(block.key, L"040904e4");
    ASSERT_EQ(block.children.size(), std::size(kVersionStrings));
    for (size_t i = 0; i < std::size(kVersionStrings); ++i) {
        SCOPED_TRACE("string " + std::to_string(i + 1));
        EXPECT_EQ(block.children[i].key, kVersionStrings[i].key);
        // The type also decides how ReadVersionNode() measures the value: as text, its length
        // counts UTF-16 units and is doubled to get bytes.
        EXPECT_EQ(block.children[i].type, 1) << "not stored as text";
        EXPECT_EQ(block.children[i].Text(), kVersionStrings[i].value);
    }

    const VersionNode& varInfo = root->children[1];
    EXPECT_EQ(varInfo.key, L"VarFileInfo");
    ASSERT_EQ(varInfo.children.size(), 1u);
    const VersionNode& translation = varInfo.children[0];
    EXPECT_EQ(translation.key, L"Translation");
    // Two little-endian words, 0x0409 and 0x04E4, the same pair as in the string block's key. The
    // outer parentheses keep the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(translation.value, (std::vector<BYTE>{0x09, 0x04, 0xE4, 0x04})) << "U.S. English, code page 1252";
}

} // namespace
