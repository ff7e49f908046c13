// Decoders of the resource formats the tests compare: dialog templates, string blocks, icons, version.
#include "ResourceFormats.h"

#include <cstring>

namespace {

// Reads little-endian fields in order; reading past the end marks the cursor failed and yields zeros.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    // Copies the bytes instead of casting a pointer, since a field may lie at an address not
    // aligned for T. When too few bytes remain, the offset stays where it was.
    template <class T>
    T Read()
    {
        T value{};
        if (!Has(sizeof(T)))
            return value;
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof(T));
        m_offset += sizeof(T);
        return value;
    }

    // Takes all `count` bytes or none: a short remainder marks the cursor failed and gives an
    // empty vector.
    std::vector<BYTE> Take(size_t count)
    {
        if (!Has(count))
            return {};
        std::vector<BYTE> taken(m_bytes.begin() + m_offset, m_bytes.begin() + m_offset + count);
        m_offset += count;
        return taken;
    }

    // A NUL-terminated UTF-16 text.
    std::wstring Text()
    {
        std::wstring text;
        // An unterminated text cannot loop forever: the read that runs out of bytes yields zero,
        // which ends the text like a real terminator.
        while (!m_failed) {
            WCHAR c = Read<WCHAR>();
            if (c == 0)
                break;
            text += c;
        }
        return text;
    }

    // Peeks at the first word so that the first character of a text is not consumed by the test.
    // FF FF 80 00 gives ordinal 0x80, while 00 00 gives an empty text.
    NameOrOrdinal Name()
    {
        NameOrOrdinal name;
        if (Has(sizeof(WORD)) && Peek<WORD>() == 0xFFFF) {
            Read<WORD>();
            name.isOrdinal = true;
            name.ordinal = Read<WORD>();
        } else {
            name.text = Text();
        }
        return name;
    }

    // The formats align their parts to 32 bits, counted from the resource's first byte.
    void AlignTo4() { m_offset = (m_offset + 3) & ~size_t{3}; }

    size_t Offset() const { return m_offset; }
    bool Failed() const { return m_failed; }

private:
    bool Has(size_t count)
    {
        // The offset is compared first because AlignTo4() can step past the end. With 10 bytes and
        // offset 12, the unsigned difference would wrap to a huge number and let the read through.
        // Nothing resets m_failed, so one short read makes the later ones yield zeros too.
        if (m_offset > m_bytes.size() || m_bytes.size() - m_offset < count)
            m_failed = true;
        return !m_failed;
    }

    // Does no bounds check of its own; call Has() first, as Name() does.
    template <class T>
    T Peek() const
    {
        T value{};
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof(T));
        return value;
    }

    std::span<const BYTE> m_bytes;
    size_t m_offset = 0;
    bool m_failed = false;
};

// Lets a decoder read straight through and test for failure once at the end. Empty input fails at
// the first read, so a resource that was not found also ends as nullopt.
template <class T>
std::optional<T> Unless(const ByteCursor& cursor, T decoded)
{
    if (cursor.Failed())
        return std::nullopt;
    return decoded;
}

// A node and, after its value, the nodes under it up to its own length.
VersionNode ReadVersionNode(ByteCursor& cursor)
{
    cursor.AlignTo4();
    // Taken after the alignment, because a node's length counts from its own first byte and covers
    // its header, key, value and children.
    const size_t start = cursor.Offset();
    const WORD length = cursor.Read<WORD>();
    const WORD valueLength = cursor.Read<WORD>();
    VersionNode node;
    node.type = cursor.Read<WORD>();
    node.key = cursor.Text();
    cursor.AlignTo4();
    // A text value counts its length in UTF-16 units, a binary one in bytes.
    node.value = cursor.Take(node.type == 1 ? valueLength * sizeof(WCHAR) : valueLength);
    // Each pass reads at least a child's three words and its key's terminator, or fails, so the
    // loop ends even on bad lengths.
    while (!cursor.Failed()) {
        // Aligning comes before the end test because padding after the last child may lie outside
        // the length. From start 0 with length 50, an offset of 50 becomes 52 and the node ends.
        cursor.AlignTo4();
        if (cursor.Offset() >= start + length)
            break;
        node.children.push_back(ReadVersionNode(cursor));
    }
    return node;
}

} // namespace

std::optional<DialogTemplateEx> DecodeDialogTemplateEx(std::span<const BYTE> bytes)
{
    ByteCursor cursor(bytes);
    DialogTemplateEx dialog{};
    dialog.version = cursor.Read<WORD>();
    dialog.signature = cursor.Read<WORD>();
    dialog.helpId = cursor.Read<DWORD>();
    dialog.exStyle = cursor.Read<DWORD>();
    dialog.style = cursor.Read<DWORD>();
    dialog.controlCount = cursor.Read<WORD>();
    dialog.x = cursor.Read<short>();
    dialog.y = cursor.Read<short>();
    dialog.cx = cursor.Read<short>();
    dialog.cy = cursor.Read<short>();
    dialog.menu = cursor.Name();
    dialog.windowClass = cursor.Name();
    dialog.caption = cursor.Text();
    // The font fields are stored only when this style bit is set; reading them without it would
    // take the first control's bytes for a font.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = cursor.Read<WORD>();
        dialog.weight = cursor.Read<WORD>();
        dialog.italic = cursor.Read<BYTE>();
        dialog.charset = cursor.Read<BYTE>();
        dialog.typeface = cursor.Text();
    }
    // The failure test keeps a wrong count in a truncated template from adding thousands of zeroed
    // controls.
    for (WORD i = 0; i < dialog.controlCount && !cursor.Failed(); ++i) {
        cursor.AlignTo4();
        DialogControl control{};
        control.helpId = cursor.Read<DWORD>();
        control.exStyle = cursor.Read<DWORD>();
        control.style = cursor.Read<DWORD>();
        control.x = cursor.Read<short>();
        control.y = cursor.Read<short>();
        control.cx = cursor.Read<short>();
        control.cy = cursor.Read<short>();
        control.id = cursor.Read<DWORD>();
        control.windowClass = cursor.Name();
        control.text = cursor.Name();
        control.creationDataSize = cursor.Read<WORD>();
        // Steps over the creation data so that the next control is read from its true start; only
        // the size is kept.
        cursor.Take(control.creationDataSize);
        dialog.controls.push_back(control);
    }
    return Unless(cursor, dialog);
}

std::optional<std::vector<std::wstring>> DecodeStringBlock(std::span<const BYTE> bytes)
{
    ByteCursor cursor(bytes);
    std::vector<std::wstring> strings;
    // The format has no count of its strings: a block is always sixteen entries, and an unused one
    // is a zero length word.
    for (int i = 0; i < 16; ++i) {
        const WORD length = cursor.Read<WORD>();
        std::wstring text;
        // These strings carry a length in UTF-16 units and no terminator, so Text() would run on
        // into the next one.
        for (WORD c = 0; c < length; ++c)
            text += cursor.Read<WCHAR>();
        strings.push_back(text);
    }
    return Unless(cursor, strings);
}

std::optional<IconGroup> DecodeIconGroup(std::span<const BYTE> bytes)
{
    ByteCursor cursor(bytes);
    IconGroup group{};
    group.reserved = cursor.Read<WORD>();
    group.type = cursor.Read<WORD>();
    const WORD count = cursor.Read<WORD>();
    for (WORD i = 0; i < count && !cursor.Failed(); ++i) {
        IconGroupEntry entry{};
        entry.width = cursor.Read<BYTE>();
        entry.height = cursor.Read<BYTE>();
        entry.colorCount = cursor.Read<BYTE>();
        cursor.Read<BYTE>(); // reserved
        entry.planes = cursor.Read<WORD>();
        entry.bitCount = cursor.Read<WORD>();
        entry.bytesInRes = cursor.Read<DWORD>();
        entry.id = cursor.Read<WORD>();
        group.entries.push_back(entry);
    }
    return Unless(cursor, group);
}

std::optional<BITMAPINFOHEADER> DecodeBitmapHeader(std::span<const BYTE> bytes)
{
    ByteCursor cursor(bytes);
    // The read is an argument and so is finished before Unless() looks at the cursor, which it
    // holds by reference.
    return Unless(cursor, cursor.Read<BITMAPINFOHEADER>());
}

std::wstring VersionNode::Text() const
{
    std::wstring text(value.size() / sizeof(WCHAR), L'\0');
    std::memcpy(text.data(), value.data(), text.size() * sizeof(WCHAR));
    // Without a NUL, find() gives npos and substr() keeps the whole text.
    return text.substr(0, text.find(L'\0'));
}

std::optional<VersionNode> DecodeVersionBlock(std::span<const BYTE> bytes)
{
    ByteCursor cursor(bytes);
    VersionNode root = ReadVersionNode(cursor);
    return Unless(cursor, root);
}
