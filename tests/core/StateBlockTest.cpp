/*
 * Saves and restores processor state as binary blocks and checks what the parameters do
 * afterwards. frame() builds the blocks by hand, so that the magic number, length word or text can
 * be wrong on purpose. Tests of refused blocks first move the processor off its defaults, which
 * tells "left alone" apart from "reset to defaults", then compare values and the state tree before
 * and after. The random tests use fixed seeds and run an audio block after each restore, checking
 * that the parameters stay in range.
 */
#include "ProcessorFixture.h"

#include <iterator>
#include <random>
#include <string>

namespace
{
juce::MemoryBlock saveState(PMA::BaseProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

// writeInt() stores the low byte first, so 0x56 ('V') leads the block and 0x21 ('!') ends the
// magic number.
constexpr juce::uint32 xmlStateMagic = 0x21324356; // "VC2!"

// Builds a block in the host's framing around any bytes (valid UTF-8 or not), with a chosen
// length word, magic number and closing zero byte.
juce::MemoryBlock frame(const std::string& text, int lengthWord, juce::uint32 magic = xmlStateMagic,
                        bool zeroByte = true)
{
    // Layout: 4 bytes of magic, 4 bytes of length word, the text from offset 8, then the optional
    // zero byte. The length word is written as given, even when it disagrees with the text.
    juce::MemoryOutputStream out;
    out.writeInt(static_cast<int>(magic));
    out.writeInt(lengthWord);
    out.write(text.data(), text.size());
    if (zeroByte)
        out.writeByte(0);
    return out.getMemoryBlock();
}

// Builds a well-framed block: the length word counts the text only, not the closing zero byte.
juce::MemoryBlock frame(const std::string& text)
{
    return frame(text, static_cast<int>(text.size()));
}

// Holds raw parameter values, not normalised ones. The tests fill it with braces, so the member
// order matters: {1, 0, 10, 0} is the set of defaults.
struct Values
{
    float pow, lowCut, hiCut, z;
};

Values rawValues(RecordingProcessor& p)
{
    return {p.raw("Pow"), p.raw("LowCut"), p.raw("HiCut"), p.raw("Z")};
}

// Compares exactly, without a tolerance: a restored value must be the very float that was saved.
void expectValues(RecordingProcessor& p, const Values& v)
{
    EXPECT_EQ(p.raw("Pow"), v.pow);
    EXPECT_EQ(p.raw("LowCut"), v.lowCut);
    EXPECT_EQ(p.raw("HiCut"), v.hiCut);
    EXPECT_EQ(p.raw("Z"), v.z);
}

// Takes normalised values: 0.3 becomes a raw LowCut of 3 and 0.6 a raw HiCut of 6. All four differ
// from the defaults, so a parameter that is reset or not restored shows up.
void setNonDefaults(RecordingProcessor& p)
{
    p.parameter("Pow").setValueNotifyingHost(0.0f);
    p.parameter("LowCut").setValueNotifyingHost(0.3f);
    p.parameter("HiCut").setValueNotifyingHost(0.6f);
    p.parameter("Z").setValueNotifyingHost(1.0f);
}

// The elements stand in alphabetical order of their ids, and one space separates the declaration
// from the root. Both matter because the comparison is byte for byte.
const char* const freshText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK><PARAM id=\"HiCut\" value=\"10.0\"/>"
    "<PARAM id=\"LowCut\" value=\"0.0\"/><PARAM id=\"Pow\" value=\"1.0\"/>"
    "<PARAM id=\"Z\" value=\"0.0\"/></OK>";
} // namespace

TEST(StateBlock, AFreshInstanceSavesItsDefaultsByteForByte)
{
    RecordingProcessor p;
    const auto block = saveState(p.processor);
    const std::string text(freshText);
    const auto expected = frame(text);
    // The 9 extra bytes are the magic number (4), the length word (4) and the closing zero byte
    // (1).
    ASSERT_EQ(block.getSize(), text.size() + 9);
    EXPECT_EQ(block, expected) << block.toString();

    // Spells out the magic bytes, because the expected block comes from frame() and would share
    // any mistake in its constant or byte order.
    const auto* bytes = static_cast<const juce::uint8*>(block.getData());
    EXPECT_EQ(bytes[0], 0x56);
    EXPECT_EQ(bytes[1], 0x43);
    EXPECT_EQ(bytes[2], 0x32);
    EXPECT_EQ(bytes[3], 0x21);
    EXPECT_EQ(bytes[block.getSize() - 1], 0);
}

TEST(StateBlock, RestoringASavedBlockBringsEveryParameterBackAndTellsTheHost)
{
    // Counts notifications by parameter index; the array has one slot for each of the four
    // parameters.
    struct ChangeCounter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
        {
            ++changes[index];
        }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
        int changes[4] = {};
    };

    RecordingProcessor p;
    setNonDefaults(p);
    const auto saved = saveState(p.processor);
    const auto savedValues = rawValues(p);

    RecordingProcessor other;
    ChangeCounter counter;
    // Listens only during the restore. The counter is destroyed before the processor, so it has to
    // be removed again first.
    other.processor.addListener(&counter);
    other.processor.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    other.processor.removeListener(&counter);

    expectValues(other, savedValues);
    // Every saved value differs from the new instance's default, so each parameter has exactly one
    // change to report.
    for (int changes : counter.changes)
        EXPECT_EQ(changes, 1);
    EXPECT_EQ(other.processor.getCurrentProgram(), 0);

    // The restored values reach the signal processing at the next block.
    other.processor.prepareToPlay(48000.0, 64);
    other.processBlock();
    // The whole list is compared: one push per parameter, in index order and in raw units, with no
    // default pushed before the restored values.
    EXPECT_EQ(other.dsp->pushes,
              (std::vector<std::pair<int, float>>{{0, 0.0f}, {1, 3.0f}, {2, 6.0f}, {3, 1.0f}}));
}

TEST(StateBlock, MalformedBlocksAreIgnored)
{
    const std::string goodText =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK><PARAM id=\"Z\" value=\"1\"/></OK>";
    // The cut-off cases below are the first bytes of this block, so only their length is wrong.
    const auto good = frame(goodText);

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };
    // Eight bytes are a header without text. The wrong magic number differs in its lowest bit. The
    // 20-byte block holds 12 bytes of text, "<?xml versio", although its length word promises all
    // of it.
    const Case cases[] = {
        {"empty", {}},
        {"eight bytes", juce::MemoryBlock(good.getData(), 8)},
        {"wrong magic", frame(goodText, static_cast<int>(goodText.size()), 0x21324357)},
        {"length word 0", frame(goodText, 0)},
        {"negative length word", frame(goodText, -5)},
        {"not XML", frame("this is no xml")},
        {"another root", frame("<?xml version=\"1.0\"?> <STATE><PARAM id=\"Z\" value=\"1\"/></STATE>")},
        {"truncated text", juce::MemoryBlock(good.getData(), 20)},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingProcessor p;
        setNonDefaults(p);
        const auto before = rawValues(p);
        // The tree is compared as text too, since it could change while the four raw values stay
        // the same.
        const auto stateBefore = p.processor.apvts.copyState().toXmlString();
        p.processor.setStateInformation(c.block.getData(), static_cast<int>(c.block.getSize()));
        expectValues(p, before);
        EXPECT_EQ(p.processor.apvts.copyState().toXmlString(), stateBefore);
    }

    // A null pointer must be refused even with a positive size. This instance was never changed,
    // so it has to show its defaults.
    RecordingProcessor p;
    p.processor.setStateInformation(nullptr, 100);
    expectValues(p, {1.0f, 0.0f, 10.0f, 0.0f});
}

TEST(StateBlock, ReadsWhatItCanOfImperfectButValidBlocks)
{
    RecordingProcessor p;
    setNonDefaults(p);

    // Root tag in other letter case, no element for Z, Pow above its range.
    const auto block = frame("<?xml version=\"1.0\"?> <ok><PARAM id=\"Pow\" value=\"3\"/>"
                             "<PARAM id=\"LowCut\" value=\"2\"/><PARAM id=\"HiCut\" value=\"4\"/>"
                             "<PARAM id=\"Unknown\" value=\"1\"/></ok>");
    p.processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    // Pow 3 is limited to 1, and LowCut and HiCut are taken as they are. Z keeps the 1 set above
    // instead of going to its default 0, and the unknown id does no harm.
    expectValues(p, {1.0f, 2.0f, 4.0f, 1.0f});
    EXPECT_EQ(p.parameter("Pow").getCurrentValueAsText(), "On");

    // A length word past the end of the data is cut to the data.
    const std::string text = "<?xml version=\"1.0\"?> <OK><PARAM id=\"LowCut\" value=\"7\"/></OK>";
    const auto longWord = frame(text, 100000);
    p.processor.setStateInformation(longWord.getData(), static_cast<int>(longWord.getSize()));
    // LowCut was 2 after the first block, so 7 can only come from this one.
    EXPECT_EQ(p.raw("LowCut"), 7.0f);
}

TEST(StateBlock, ANonNumericValueFallsBackToTheDefault)
{
    RecordingProcessor p;
    setNonDefaults(p);
    // Before the restore LowCut is 3, HiCut 6 and Z 1. Ending at 0, 10 and 0 therefore means the
    // defaults, not kept values. Limiting to the range would not pass either: it would put HiCut
    // at its bottom and Z at its top.
    const auto block = frame("<?xml version=\"1.0\"?> <OK><PARAM id=\"LowCut\" value=\"nan\"/>"
                             "<PARAM id=\"HiCut\" value=\"-inf\"/><PARAM id=\"Z\" value=\"inf\"/></OK>");
    p.processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    EXPECT_EQ(p.raw("LowCut"), 0.0f);
    EXPECT_EQ(p.raw("HiCut"), 10.0f);
    EXPECT_EQ(p.raw("Z"), 0.0f);
    for (auto* parameter : p.processor.getParameters())
        EXPECT_TRUE(std::isfinite(parameter->getValue()));
}

TEST(StateBlock, SurvivesRandomAndTruncatedBlocks)
{
    RecordingProcessor reference;
    setNonDefaults(reference);
    const auto saved = saveState(reference.processor);

    std::mt19937 random(1234);
    // One processor takes all the blocks in turn, so a bad state left by one round would carry
    // over into the next.
    RecordingProcessor p;
    p.processor.prepareToPlay(48000.0, 64);

    for (int round = 0; round < 400; ++round)
    {
        juce::MemoryBlock block;
        if (round % 2 == 0)
        {
            // The length runs from 0 to the full size inclusive, so an empty block and the intact
            // one can both occur.
            block = juce::MemoryBlock(saved.getData(), random() % (saved.getSize() + 1));
        }
        else
        {
            block = saved;
            auto* bytes = static_cast<juce::uint8*>(block.getData());
            // The bound is drawn again on each pass, so at least one and at most eight bytes are
            // overwritten, with small counts more likely.
            for (int flips = 0; flips < 1 + static_cast<int>(random() % 8); ++flips)
                bytes[random() % block.getSize()] = static_cast<juce::uint8>(random());
            // Only odd rounds get here, so this applies to rounds 1, 11, 21 and so on: the damaged
            // block is also cut to 0 to 63 bytes.
            if (round % 5 == 1)
                block.setSize(random() % 64, true);
        }

        p.processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        p.processBlock();
        for (auto* parameter : p.processor.getParameters())
        {
            const float v = parameter->getValue();
            // Normalised values must stay within 0 to 1. A NaN fails as well, because both
            // comparisons are then false.
            ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << "round " << round;
        }
    }
}

namespace
{
// Puts `levels` elements inside the root, so the depth is one more: 2 gives
// <OK><a><a></a></a></OK>.
std::string nestedText(int levels)
{
    std::string text = "<OK>";
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text + "</OK>";
}

// Restores the block into a processor that is prepared and off its defaults, and expects no change
// in values or tree. A good block must then still work.
void expectIgnored(const juce::MemoryBlock& block)
{
    RecordingProcessor p;
    setNonDefaults(p);
    p.processor.prepareToPlay(48000.0, 64);
    const auto before = rawValues(p);
    const auto stateBefore = p.processor.apvts.copyState().toXmlString();

    p.processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    expectValues(p, before);
    EXPECT_EQ(p.processor.apvts.copyState().toXmlString(), stateBefore);

    // Still alive and still taking good blocks.
    p.processBlock();
    const auto good = frame("<?xml version=\"1.0\"?> <OK><PARAM id=\"LowCut\" value=\"9\"/></OK>");
    p.processor.setStateInformation(good.getData(), static_cast<int>(good.getSize()));
    // LowCut goes from 3 to 9, so the refused block has not stopped later restores.
    EXPECT_EQ(p.raw("LowCut"), 9.0f);
}
} // namespace

TEST(StateBlock, HostileBlocksAreIgnoredAndLeaveTheStateAsItWas)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    const struct
    {
        const char* what;
        juce::MemoryBlock block;
    } cases[] = {
        // The 63-byte block that kept the parser looping forever.
        {"processing instruction then text", frame(declaration + "<OK><?x?>A</OK>")},
        // 18 bytes, length word 0xa7, no zero byte: a double free in the DTD reader.
        {"DOCTYPE and a stray byte", frame("<!DOCTYPE\xbe", 0xa7, xmlStateMagic, false)},
        {"invalid UTF-8 after the root", frame("<OK>\xff")},
        {"unterminated character reference", frame(declaration + "<OK>&#x")},
        {"nested 5 000 deep", frame(nestedText(5000))},
        {"nested 40 000 deep", frame(nestedText(40000))},
        {"an entity from an inline DTD",
         frame("<!DOCTYPE OK [<!ENTITY v \"5\">]><OK><PARAM id=\"LowCut\" value=\"&v;\"/></OK>")},
        {"far too long", frame("<OK>" + std::string(1 << 20, ' ') + "</OK>")},
    };
    // Checks the hand-built sizes before use: 8 + 39 + 15 + 1 = 63 for the first, and 8 + 10 = 18
    // for the second, which has no zero byte.
    ASSERT_EQ(cases[0].block.getSize(), 63u);
    ASSERT_EQ(cases[1].block.getSize(), 18u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        expectIgnored(c.block);
    }
}

TEST(StateBlock, SurvivesValidBlocksMutatedWithHostileText)
{
    RecordingProcessor reference;
    setNonDefaults(reference);
    const auto saved = saveState(reference.processor);
    // Strips the 8 header bytes and the closing zero byte, leaving the XML text alone for the
    // edits.
    const std::string valid(static_cast<const char*>(saved.getData()) + 8, saved.getSize() - 9);

    // Pieces that have broken XML parsers, and pieces of the block itself.
    const char* const pieces[] = {"<?x?>",
                                  "<?",
                                  "<!DOCTYPE",
                                  "<!--",
                                  "-->",
                                  "<![CDATA[",
                                  "]]>",
                                  "&#x",
                                  "&#",
                                  "&amp;",
                                  "&",
                                  ";",
                                  "\xff",
                                  "\xbe",
                                  "\xc3",
                                  "\xe2\x82",
                                  "<a>",
                                  "</a>",
                                  "<",
                                  ">",
                                  "/>",
                                  "\"",
                                  "'",
                                  "=",
                                  " ",
                                  "\r\n",
                                  "<OK>",
                                  "</OK>",
                                  "<PARAM id=\"Z\" value=\"1\"/>"};

    std::mt19937 random(20261230);
    RecordingProcessor p;
    p.processor.prepareToPlay(48000.0, 64);
    for (int round = 0; round < 5000; ++round)
    {
        auto text = valid;
        // Makes one to three edits; the count is drawn once, when the loop starts.
        for (int edits = 1 + static_cast<int>(random() % 3); --edits >= 0;)
        {
            // May equal the text's size. Inserting there appends and erasing there does nothing,
            // but overwriting needs the check in case 2.
            const auto at = random() % (text.size() + 1);
            switch (random() % 4)
            {
            case 0:
                text.insert(at, pieces[random() % std::size(pieces)]);
                break;
            case 1:
                text.erase(at, random() % 16);
                break;
            case 2:
                if (at < text.size())
                    text[at] = static_cast<char>(random());
                break;
            default:
                // Copies up to 39 bytes of the text to another place. The modulo needs a non-empty
                // text: each round starts from the full one, and an edit removes at most 15 bytes.
                text.insert(at, text.substr(random() % text.size(), random() % 40));
                break;
            }
        }
        // Puts a nested document of its own right behind the root tag, 4 being the length of
        // "<OK>", or at the very front if the edits destroyed that tag.
        if (round % 50 == 0) // now and then nested deep enough to have hurt
            text.insert(text.find("<OK>") == std::string::npos ? 0 : text.find("<OK>") + 4,
                        nestedText(2000 + static_cast<int>(random() % 3000)));

        // Takes the length word from the edited text, so the framing is right and the outcome
        // depends on the text alone.
        const auto block = frame(text);
        p.processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        p.processBlock();
        for (auto* parameter : p.processor.getParameters())
        {
            const float v = parameter->getValue();
            ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << "round " << round;
        }
    }
}
