/*
 * Decides whether a saved state block may go on to the XML parser. stateBlockText strips the
 * 8-byte header, a magic word and a length, and returns a view into the caller's memory;
 * isPlausibleStateText then limits the size, checks the UTF-8 and runs StateTextScanner. The
 * scanner moves one cursor forward through content, tags, attributes and references, and the first
 * refusal ends the scan. setStateInformation calls the two functions in that order and leaves the
 * parameters alone if either refuses.
 */
#include "StateBlockCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace PMA
{

namespace
{
constexpr std::uint32_t xmlStateMagic = 0x21324356; // "VC2!" little-endian

// Built byte by byte, so neither alignment nor the machine's byte order matters: 56 43 32 21 gives
// 0x21324356. The casts come before the shifts because a byte of 0x80 or more shifted by 24 would
// not fit a signed int.
std::uint32_t readLittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool isValidUtf8WithoutControls(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end)
    {
        const unsigned char lead = *p++;
        if (lead < 0x80)
        {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r')
                return false;
            continue;
        }

        int continuationBytes = 0;
        std::uint32_t code = 0, smallest = 0;
        // Two-byte leads start at 0xc2, since 0xc0 and 0xc1 could encode nothing but overlong
        // forms. smallest is the first code point that needs the given length.
        if (lead >= 0xc2 && lead <= 0xdf)
            continuationBytes = 1, code = lead & 0x1fu, smallest = 0x80;
        else if (lead >= 0xe0 && lead <= 0xef)
            continuationBytes = 2, code = lead & 0x0fu, smallest = 0x800;
        else if (lead >= 0xf0 && lead <= 0xf4)
            continuationBytes = 3, code = lead & 0x07u, smallest = 0x10000;
        else
            return false;

        // Checked before the loop, so a sequence cut off by the end of the text is refused without
        // reading past it.
        if (end - p < continuationBytes)
            return false;
        for (int i = 0; i < continuationBytes; ++i, ++p)
        {
            if ((*p & 0xc0u) != 0x80u)
                return false;
            // Each continuation byte adds six bits: e2 82 ac goes from 0x2 to 0x82 to 0x20ac. By
            // contrast e0 80 80 ends at 0, below 0x800, and is refused as overlong.
            code = code << 6 | (*p & 0x3fu);
        }
        // Overlong forms, UTF-16 surrogates and code points past Unicode's range.
        if (code < smallest || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
            return false;
    }
    return true;
}

// Applied to numeric references, which could otherwise bring in characters such as &#1; that the
// raw text may not contain. The 64-bit parameter takes a 12-digit decimal code without truncation.
bool isXmlCharacter(std::uint64_t code)
{
    return code == 0x9 || code == 0xa || code == 0xd || (code >= 0x20 && code <= 0xd7ff) ||
           (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
}

bool isNameCharacter(char c)
{
    // The ASCII part of what JUCE's parser takes for a name; our names are plain ASCII.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Walks the text once, as a strict XML reader would, and tells whether JUCE's parser will see
// exactly the structure that the walk saw.
class StateTextScanner
{
public:
    // Keeps a view, not a copy, and its cursor and counters are not reset, so each text needs a
    // new scanner.
    explicit StateTextScanner(std::string_view textToScan) : text(textToScan) {}

    bool scan()
    {
        skipSpace();
        // A declaration is accepted at the start alone. Anywhere else, "<?" reaches tag(), where
        // '?' is not a name character and the scan fails.
        if (startsWith("<?xml") && pos + 5 < text.size() && isXmlSpace(text[pos + 5]) && !skipDeclaration())
            return false;

        while (pos < text.size())
        {
            const char c = text[pos];
            if (c == '<')
            {
                if (!tag())
                    return false;
            }
            else if (c == '&')
            {
                if (!reference())
                    return false;
            }
            else
                ++pos;
        }
        // Refuses text without an element as well as text that ends with elements still open.
        return sawElement && depth == 0;
    }

private:
    bool startsWith(std::string_view prefix) const { return text.substr(pos, prefix.size()) == prefix; }

    bool skipSpace()
    {
        const auto start = pos;
        while (pos < text.size() && isXmlSpace(text[pos]))
            ++pos;
        return pos != start;
    }

    bool expect(char c)
    {
        if (pos >= text.size() || text[pos] != c)
            return false;
        ++pos;
        return true;
    }

    bool skipDeclaration()
    {
        const auto end = text.find("?>", pos);
        if (end == std::string_view::npos)
            return false;
        // Skips "<?" and stops before "?>". An angle bracket in between is refused, because a tag
        // there would be passed over uncounted.
        const auto declaration = text.substr(pos + 2, end - pos - 2);
        if (declaration.find_first_of("<>") != std::string_view::npos)
            return false;
        pos = end + 2;
        return true;
    }

    bool name()
    {
        const auto start = pos;
        while (pos < text.size() && isNameCharacter(text[pos]))
            ++pos;
        return pos != start;
    }

    bool tag()
    {
        ++pos; // '<'
        if (expect('/'))
        {
            if (!name())
                return false;
            skipSpace();
            // Closing with nothing open would take depth to -1, which fails at once rather than
            // being balanced by a later opening tag.
            return expect('>') && --depth >= 0;
        }

        // Comments, CDATA, DOCTYPE and processing instructions: none has a place in our block.
        if (!name())
            return false;

        for (;;)
        {
            // Remembers whether white space came before the next item: '>' and '/' may follow
            // directly, but an attribute may not, so a="1"b="2" is refused.
            const bool separated = skipSpace();
            if (expect('>'))
            {
                sawElement = true;
                return ++depth <= maxStateElementDepth;
            }
            if (expect('/'))
            {
                sawElement = true;
                return expect('>');
            }
            if (!separated || !attribute())
                return false;
        }
    }

    bool attribute()
    {
        if (!name())
            return false;
        skipSpace();
        if (!expect('='))
            return false;
        skipSpace();
        if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
            return false;

        const char quote = text[pos++];
        while (pos < text.size() && text[pos] != quote)
        {
            if (text[pos] == '<')
                return false;
            if (text[pos] == '&')
            {
                if (!reference())
                    return false;
            }
            else
                ++pos;
        }
        // Fails when the loop stopped at the end of the text instead of at the matching quote.
        return expect(quote);
    }

    bool reference()
    {
        ++pos; // '&'
        for (const std::string_view entity : {"amp;", "quot;", "apos;", "lt;", "gt;"})
        {
            // JUCE reads these without regard to case.
            if (text.size() - pos >= entity.size() &&
                std::equal(entity.begin(), entity.end(), text.begin() + static_cast<std::ptrdiff_t>(pos),
                           [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); }))
            {
                pos += entity.size();
                return true;
            }
        }

        if (!expect('#'))
            return false;
        const bool hex = expect('x') || expect('X');
        // JUCE's own limits on the number of digits.
        const int maxDigits = hex ? 8 : 12;
        // 64 bits hold the largest code the digit limits allow, 999999999999 in decimal, so the
        // sum cannot wrap round to a valid character. For &#x41; it goes from 4 to 4 * 16 + 1 =
        // 65.
        std::uint64_t code = 0;
        int digits = 0;
        for (; pos < text.size() && text[pos] != ';'; ++pos)
        {
            const int value = digitValue(text[pos], hex);
            if (value < 0 || ++digits > maxDigits)
                return false;
            code = code * (hex ? 16u : 10u) + static_cast<std::uint64_t>(value);
        }
        return digits > 0 && expect(';') && isXmlCharacter(code);
    }

    std::string_view text;
    size_t pos = 0;
    int depth = 0;
    bool sawElement = false;
};
} // namespace

// The result points into data, so the block must outlive it. An empty view is possible when the
// first text byte is zero; the scan then refuses it.
std::optional<std::string_view> stateBlockText(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return std::nullopt;

    const auto* bytes = static_cast<const unsigned char*>(data);
    if (readLittleEndian32(bytes) != xmlStateMagic)
        return std::nullopt;
    // Read as signed, so a length with the top bit set counts as negative and is refused.
    const auto lengthWord = static_cast<std::int32_t>(readLittleEndian32(bytes + 4));
    if (lengthWord <= 0)
        return std::nullopt;

    const auto available = static_cast<size_t>(sizeInBytes - 8);
    // The stated length cannot reach past the block: with 100 stated and 58 bytes in all, 50 are
    // used.
    const auto length = std::min(static_cast<size_t>(lengthWord), available);
    const auto* text = reinterpret_cast<const char*>(bytes + 8);
    const auto* zero = static_cast<const char*>(std::memchr(text, 0, length));
    return std::string_view(text, zero != nullptr ? static_cast<size_t>(zero - text) : length);
}

bool isPlausibleStateText(std::string_view text)
{
    // The order matters for cost: the size limit comes first, so an oversized text is refused
    // before either pass walks through it.
    return text.size() <= maxStateTextBytes && isValidUtf8WithoutControls(text) &&
           StateTextScanner(text).scan();
}

} // namespace PMA
