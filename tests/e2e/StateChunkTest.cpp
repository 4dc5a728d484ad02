// The state block that hosts store with their projects: program and bank chunk alike.

#include "PluginFixture.h"

#include <cstring>
#include <regex>
#include <string>

namespace PMA::E2E
{
namespace
{

using StateChunkTest = PluginTest;
using Chunk = std::vector<unsigned char>;

// A block is four magic bytes, a four-byte length, the text and one zero byte, so the text runs
// from offset 8 to one before the end. Nine bytes or fewer give an empty string; with fewer than
// nine the start of the range would lie beyond its end.
std::string xmlOf(const Chunk& chunk)
{
    return chunk.size() > 9 ? std::string(chunk.begin() + 8, chunk.end() - 1) : std::string();
}

// The pattern wants the id first and the value right after it, and the id goes in unescaped, so it
// must hold no regex characters. A missing element gives -1.0, which no test here expects as a
// stored value.
double storedValue(const std::string& xml, const std::string& id)
{
    std::smatch match;
    const std::regex element("<PARAM id=\"" + id + "\" value=\"([^\"]*)\"/>");
    if (!std::regex_search(xml, match, element))
        return -1.0;
    return std::stod(match[1]);
}

// The length word is passed apart from the text so that a test can make the two disagree. It is
// written low byte first: 0xa7 becomes the bytes a7 00 00 00.
Chunk frame(const std::string& xml, int lengthWord)
{
    std::string bytes = "VC2!";
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<unsigned>(lengthWord) >> (8 * i)) & 0xff);
    bytes += xml;
    // The closing zero belongs to the block but is not counted in a matching length word: 10 bytes
    // of text make a block of 19.
    bytes += '\0';
    return Chunk(bytes.begin(), bytes.end());
}

Chunk frame(const std::string& xml)
{
    return frame(xml, static_cast<int>(xml.size()));
}

// Snapshot of the state as a host would show it, for comparing before and after.
std::vector<std::string> displays(HostedEffect& effect)
{
    std::vector<std::string> texts;
    for (int i = 0; i < effect.numParameters(); ++i)
        texts.push_back(effect.parameterDisplay(i));
    return texts;
}

TEST_F(StateChunkTest, ChunkIsFramedXmlOfEveryParameter)
{
    const auto program = effect->chunk(HostedEffect::ChunkKind::program);
    const auto bank = effect->chunk(HostedEffect::ChunkKind::bank);
    // Must stop the test on a short block, since the lines below index up to byte 7 and subtract 9
    // from the size.
    ASSERT_GT(program.size(), 9u);
    EXPECT_EQ(program, bank);

    EXPECT_EQ(std::memcmp(program.data(), "VC2!", 4), 0);
    // The top byte is widened to unsigned first: promoted to int, a byte of 0x80 or more shifted
    // by 24 would run into the sign bit.
    const unsigned length =
        program[4] | (program[5] << 8) | (program[6] << 16) | (static_cast<unsigned>(program[7]) << 24);
    EXPECT_EQ(length, program.size() - 9);
    EXPECT_EQ(program.back(), 0);

    const auto xml = xmlOf(program);
    EXPECT_EQ(xml.find('\n'), std::string::npos);
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK>", 0), 0u) << xml;
    EXPECT_EQ(storedValue(xml, "Pow"), 1.0);
    EXPECT_EQ(storedValue(xml, "LowCut"), 0.0);
    // Stored values are in the parameter's own units, here 10.0, not the 0 to 1 that setParameter
    // takes.
    EXPECT_EQ(storedValue(xml, "HiCut"), 10.0);
    EXPECT_EQ(storedValue(xml, "Z"), 0.0);
}

TEST_F(StateChunkTest, RestoringAChunkBringsBackEveryParameterAndTellsTheHost)
{
    start();
    effect->setProgram(3);
    for (const auto kind : {HostedEffect::ChunkKind::program, HostedEffect::ChunkKind::bank})
    {
        effect->setParameter(pow, 0.0f);
        effect->setParameter(impedance, 1.0f);
        const auto saved = displays(*effect);
        const auto chunk = effect->chunk(kind);

        // Moves the parameters away from the saved state, so that equal displays afterwards must
        // come from the chunk.
        effect->setParameter(pow, 1.0f);
        effect->setParameter(lowCut, 0.2f);
        effect->setParameter(hiCut, 0.5f);
        effect->setParameter(impedance, 0.0f);
        // Notices caused by the changes above must not count towards the restore's own.
        effect->clearHostCalls();

        effect->setChunk(kind, chunk);
        EXPECT_EQ(displays(*effect), saved);
        EXPECT_GE(effect->hostCallCount(Vst2::audioMasterAutomate), 4)
            << "the host must learn the restored values";
        EXPECT_EQ(effect->currentProgram(), 3);
    }
}

TEST_F(StateChunkTest, RestoredStateSurvivesTheProgramRequestsOfLoading)
{
    auto state = frame("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK><PARAM id=\"LowCut\" value=\"5.0\"/>"
                       "<PARAM id=\"Pow\" value=\"0.0\"/></OK>");
    effect->setChunk(HostedEffect::ChunkKind::program, state);
    // A program request after the chunk must not put preset values over the restored ones, either
    // here or after the resume below.
    effect->setProgram(0);
    EXPECT_EQ(effect->parameterDisplay(lowCut), "250 CPS");

    effect->setSampleRate(48000.0);
    effect->resume();
    effect->setProgram(0);
    EXPECT_EQ(effect->parameterDisplay(lowCut), "250 CPS");
    EXPECT_EQ(effect->parameterDisplay(pow), "Off");
    EXPECT_EQ(effect->parameterDisplay(hiCut), "Off");
}

TEST_F(StateChunkTest, MalformedChunksAreIgnored)
{
    start();
    effect->setParameter(lowCut, 0.5f);
    const auto before = displays(*effect);
    const std::string lowCutTen =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK><PARAM id=\"LowCut\" value=\"10.0\"/></OK>";

    const auto wellFormed = frame(lowCutTen);
    auto wrongMagic = wellFormed;
    wrongMagic[0] = 'X';
    // The blocks that carry a LowCut value ask for 10.0, while the plug-in stands at half travel,
    // so one taken by mistake would change the displays.
    const std::pair<const char*, Chunk> cases[] = {
        {"empty", {}},
        {"eight bytes", Chunk(wellFormed.begin(), wellFormed.begin() + 8)},
        {"wrong magic", wrongMagic},
        {"length word 0", frame(lowCutTen, 0)},
        {"not XML", frame("no markup here")},
        {"other root",
         frame("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KO><PARAM id=\"LowCut\" value=\"10.0\"/></KO>")},
    };
    for (const auto& [name, chunk] : cases)
    {
        effect->setChunk(HostedEffect::ChunkKind::program, chunk);
        EXPECT_EQ(displays(*effect), before) << name;
    }

    // The undamaged block is accepted, which shows that the variants above were refused for what
    // was altered in them.
    effect->setChunk(HostedEffect::ChunkKind::bank, wellFormed);
    EXPECT_EQ(effect->parameterDisplay(lowCut), "2000 CPS") << "a well-formed block is taken";
}

TEST_F(StateChunkTest, HostileChunksLeaveThePluginAliveAndItsStateAsItWas)
{
    start();
    effect->setParameter(lowCut, 0.5f);
    effect->setParameter(impedance, 1.0f);
    const auto before = displays(*effect);
    // The chunk holds the stored numbers, so comparing it also catches a change too small to alter
    // a display text.
    const auto chunkBefore = effect->chunk(HostedEffect::ChunkKind::bank);

    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    std::string nested = "<OK>";
    for (int i = 0; i < 40000; ++i)
        nested += "<a>";
    for (int i = 0; i < 40000; ++i)
        nested += "</a>";
    nested += "</OK>";

    // The length word claims 167 bytes where 10 bytes of text follow, so the declared length
    // reaches past the end of the block.
    auto doctype = frame("<!DOCTYPE\xbe", 0xa7);
    doctype.pop_back(); // the block that freed twice: 18 bytes, no zero byte
    const std::pair<const char*, Chunk> cases[] = {
        {"processing instruction then text (hung)", frame(declaration + "<OK><?x?>A</OK>")},
        {"DOCTYPE and a stray byte (freed twice)", doctype},
        {"invalid UTF-8 after the root", frame("<OK>\xff")},
        {"unterminated character reference", frame(declaration + "<OK>&#x")},
        {"nested 40 000 deep (overflowed the stack)", frame(nested)},
    };
    for (const auto& [name, chunk] : cases)
    {
        for (const auto kind : {HostedEffect::ChunkKind::program, HostedEffect::ChunkKind::bank})
            effect->setChunk(kind, chunk);
        EXPECT_EQ(displays(*effect), before) << name;
        EXPECT_EQ(effect->chunk(HostedEffect::ChunkKind::bank), chunkBefore) << name;
    }

    playSilence(512);
    effect->setChunk(
        HostedEffect::ChunkKind::program,
        frame("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK><PARAM id=\"LowCut\" value=\"10.0\"/></OK>"));
    EXPECT_EQ(effect->parameterDisplay(lowCut), "2000 CPS") << "and still takes a good block";
}

} // namespace
} // namespace PMA::E2E
