/*
 * Checks the two steps that stand before the XML parser, without a processor. stateBlockText takes
 * the text out of a framed block, or yields nothing if the framing is wrong; isPlausibleStateText
 * then accepts or refuses a text. The tables give the second function plain strings, so framing
 * plays no part there, while the last test builds blocks byte by byte and looks only at which text
 * comes out.
 */
#include "StateBlockCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using PMA::isPlausibleStateText;
using PMA::stateBlockText;

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
// Uses the string above while the file's globals are initialised, which happens in order of
// definition, so `declaration` has to stay first.
const std::string fresh = declaration +
                          "<OK><PARAM id=\"HiCut\" value=\"10.0\"/><PARAM id=\"LowCut\" value=\"0.0\"/>"
                          "<PARAM id=\"Pow\" value=\"1.0\"/><PARAM id=\"Z\" value=\"0.0\"/></OK>";

// Here the depth counts the root, which is why the loops start at 1: nested(1) is <OK></OK> and
// nested(3) has two <a> inside.
std::string nested(int depth)
{
    std::string text = "<OK>";
    for (int i = 1; i < depth; ++i)
        text += "<a>";
    for (int i = 1; i < depth; ++i)
        text += "</a>";
    return text + "</OK>";
}

// Writes the length word low byte first, so 4 becomes 04 00 00 00. It is unsigned here, so that
// words with the top bit set can be passed directly.
std::vector<unsigned char> frame(const std::string& text, std::uint32_t lengthWord, bool zeroByte = true)
{
    std::vector<unsigned char> block = {'V', 'C', '2', '!'};
    for (int i = 0; i < 4; ++i)
        block.push_back(static_cast<unsigned char>(lengthWord >> (8 * i)));
    block.insert(block.end(), text.begin(), text.end());
    if (zeroByte)
        block.push_back(0);
    return block;
}
} // namespace

TEST(StateTextCheck, TakesEveryTextOurBlocksAndTheirImperfectCousinsHold)
{
    // Marks how lenient the check is: a root in lower case, single quotes, white space around the
    // text and a second element after the root all pass. End tags are counted but not matched by
    // name, so <a></b> is fine. The nested text reaches exactly maxStateElementDepth, since the
    // outer root adds one level.
    const std::string accepted[] = {
        fresh,
        "<OK><PARAM id=\"Z\" value=\"1\"/></OK>",
        "<?xml version='1.0'?><ok><PARAM id='Pow' value='3'/><PARAM id=\"Unknown\" value=\"1\"/></ok>",
        "\r\n  " + declaration + "\n<OK>\n\t<PARAM id=\"Z\" value=\"1\" />\n</OK>\n",
        "<OK></OK>",
        "<OK/>",
        "<OK><PARAM id=\"a&amp;b&lt;&gt;&quot;&apos;&AMP;\" value=\"&#49;&#x31;&#X10FFFF;\"/></OK>",
        "<OK note=\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x9b\">some text &#233; &gt; and > too</OK>",
        "<OK><a></b></OK>",
        "<OK>" + nested(PMA::maxStateElementDepth - 1) + "</OK>",
        "<OK></OK><Trailing/>",
        "<OK x=\"1\"\n  y = '2'></OK >",
    };
    for (const auto& text : accepted)
        EXPECT_TRUE(isPlausibleStateText(text)) << text;
}

TEST(StateTextCheck, RefusesWhatJuceCannotParseSafely)
{
    // Several cases sit just past a limit that the accepted texts touch: &#x110000; against
    // &#X10FFFF;, or one level more than maxStateElementDepth. Among the raw bytes, ED A0 80 would
    // decode to U+D800 and F4 90 80 80 to U+110000. The reference with too many digits names a
    // valid character, 0x41, and is refused for its nine digits alone.
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"nothing", ""},
        {"only a declaration", declaration},
        {"only text", "hello"},
        {"a processing instruction inside (the parser loops forever)", declaration + "<OK><?x?>A</OK>"},
        {"a processing instruction before the root", "<?x?><OK/>"},
        {"a declaration lookalike", "<?xml-stylesheet href=\"a\"?><OK/>"},
        {"a declaration without its end", "<?xml version=\"1.0\" <OK/>"},
        {"a DOCTYPE (the parser frees twice)", "<!DOCTYPE\xc2\xbe"},
        {"a DOCTYPE with an entity", "<!DOCTYPE OK [<!ENTITY e \"x\">]><OK>&e;</OK>"},
        {"a comment", "<OK><!-- note --></OK>"},
        {"CDATA", "<OK><![CDATA[x]]></OK>"},
        {"invalid UTF-8 after the root", "<OK>\xff"},
        {"a stray continuation byte", "<OK a=\"\x80\"/>"},
        {"an overlong slash", "<OK a=\"\xc0\xaf\"/>"},
        {"a UTF-16 surrogate", "<OK a=\"\xed\xa0\x80\"/>"},
        {"past Unicode", "<OK a=\"\xf4\x90\x80\x80\"/>"},
        {"a cut-off sequence", "<OK a=\"x\"/>\xe2\x82"},
        {"a control character", "<OK a=\"\x01\"/>"},
        {"an unterminated hex reference at the end", declaration + "<OK>&#x"},
        {"an unterminated decimal reference", "<OK>&#12</OK>"},
        {"a reference without digits", "<OK>&#;</OK>"},
        {"a reference to character 0", "<OK>&#0;</OK>"},
        {"a reference past Unicode", "<OK>&#x110000;</OK>"},
        {"a reference to a surrogate", "<OK>&#xD800;</OK>"},
        {"letters in a decimal reference", "<OK>&#1a;</OK>"},
        {"too many digits", "<OK>&#x000000041;</OK>"},
        {"an undeclared entity", "<OK>&nbsp;</OK>"},
        {"an ampersand alone", "<OK a=\"x & y\"/>"},
        {"an unterminated predefined entity", "<OK>&amp</OK>"},
        {"nested one level too deep", nested(PMA::maxStateElementDepth + 1)},
        {"nested 40 000 deep", nested(40000)},
        {"an unclosed root", "<OK><PARAM id=\"Z\" value=\"1\"/>"},
        {"an unclosed child", "<OK><a></OK>"},
        {"one close too many", "<OK></OK></OK>"},
        {"an unterminated tag", "<OK"},
        {"an unterminated value", "<OK a=\"1/>"},
        {"an unquoted value", "<OK a=1/>"},
        {"a value without a name", "<OK =\"1\"/>"},
        {"a name without a value", "<OK a/>"},
        {"attributes run together", "<OK a=\"1\"b=\"2\"/>"},
        {"a tag inside a value", "<OK a=\"<b>\"/>"},
        {"a quote where a name belongs (hides tags from a careless reader)", "<OK><a \"x><a><a>\"/></OK>"},
        {"a space after the bracket", "< OK/>"},
        {"a non-ASCII name", "<\xc3\x96K/>"},
        {"a slash inside a tag", "<OK / a=\"1\">"},
        {"one byte too long", "<OK a=\"" + std::string(PMA::maxStateTextBytes, 'x') + "\"/>"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(isPlausibleStateText(c.text)) << c.what;

    // The markup around the value takes 7 + 3 = 10 bytes, so the whole text is exactly
    // maxStateTextBytes long. That size is still accepted.
    const auto limit = "<OK a=\"" + std::string(PMA::maxStateTextBytes - 10, 'x') + "\"/>";
    ASSERT_EQ(limit.size(), PMA::maxStateTextBytes);
    EXPECT_TRUE(isPlausibleStateText(limit));
}

TEST(StateTextCheck, FindsTheTextInTheBlockAsJuceDoes)
{
    const auto block = frame(fresh, static_cast<std::uint32_t>(fresh.size()));
    const auto size = static_cast<int>(block.size());
    EXPECT_EQ(stateBlockText(block.data(), size), fresh);

    // Null, a bare header of 8 bytes and a negative size yield no text. Nine bytes are the least
    // that works: one byte of text, although the length word promises more.
    EXPECT_FALSE(stateBlockText(nullptr, 100));
    EXPECT_FALSE(stateBlockText(block.data(), 8));
    EXPECT_FALSE(stateBlockText(block.data(), -1));
    EXPECT_EQ(stateBlockText(block.data(), 9), "<");

    auto otherMagic = block;
    otherMagic[3] = '?';
    EXPECT_FALSE(stateBlockText(otherMagic.data(), size));
    // As a signed number the last two words are negative (0xffffffff is -1), and they are refused
    // like zero. They are not treated as very long lengths to be cut.
    for (const std::uint32_t word : {0u, 0x80000000u, 0xffffffffu})
    {
        const auto badLength = frame(fresh, word);
        EXPECT_FALSE(stateBlockText(badLength.data(), static_cast<int>(badLength.size()))) << word;
    }

    // A length word past the data is cut to the data; the text ends at its first zero byte.
    const auto longWord = frame(fresh, 0x7fffffff);
    EXPECT_EQ(stateBlockText(longWord.data(), static_cast<int>(longWord.size())), fresh);
    // Without the zero byte the end of the data closes the text, so nothing may be read past the
    // block.
    const auto unterminated = frame(fresh, 0x7fffffff, false);
    EXPECT_EQ(stateBlockText(unterminated.data(), static_cast<int>(unterminated.size())), fresh);
    // A word shorter than the text wins over the data: only "<?xm" comes out.
    const auto shortWord = frame(fresh, 4);
    EXPECT_EQ(stateBlockText(shortWord.data(), static_cast<int>(shortWord.size())), fresh.substr(0, 4));
    // The zero is added as a string of its own, because a literal would end there. What follows it
    // must not reach the result, even though the length word covers it.
    const auto inner = frame("<OK/>" + std::string(1, '\0') + "<!DOCTYPE", 100);
    EXPECT_EQ(stateBlockText(inner.data(), static_cast<int>(inner.size())), "<OK/>");
}
