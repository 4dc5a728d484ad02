// Our VST2 interface header against FST, the clean-room header Debian ships: every value
// and every structure offset that FST knows must be ours too. FST guesses some things
// and gives placeholders for many; those are exactly what we could not take from it.

#include "InterfaceTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace PMA::Vst2Test
{
namespace
{

std::map<std::string, NamedValue> byName(const std::vector<NamedValue>& table)
{
    std::map<std::string, NamedValue> map;
    for (const auto& entry : table)
        map.emplace(entry.name, entry);
    return map;
}

// Where FST has a value of its own that hosts do not use. Each one is held to FST's
// value too, so that a corrected FST shows up here.
struct FstDeparture
{
    long long fstValue;
    long long interfaceValue;
};

const std::map<std::string, FstDeparture>& fstDepartures()
{
    static const std::map<std::string, FstDeparture> departures{
        // FST counts the terminating zero; hosts pass 24 characters plus the zero.
        {"kVstMaxProgNameLen", {25, 24}},
        // FST's own generous guess; hosts' buffers hold 64 characters.
        {"kVstMaxVendorStrLen", {128, 64}},
        {"kVstMaxProductStrLen", {128, 64}},
    };
    return departures;
}

TEST(Vst2Header, ConstantsAgreeWithEveryValueFstKnows)
{
    const auto ours = byName(ourConstants());

    for (const auto& fst : fstConstants())
    {
        SCOPED_TRACE(fst.name);
        // FST's placeholders are 100000 plus the line number in its header.
        ASSERT_FALSE(fst.value >= 100000 && fst.value < 110000)
            << "an FST placeholder got into the comparison";

        const auto our = ours.find(fst.name);
        ASSERT_NE(our, ours.end());

        if (const auto departure = fstDepartures().find(fst.name); departure != fstDepartures().end())
        {
            EXPECT_EQ(fst.value, departure->second.fstValue);
            EXPECT_EQ(our->second.value, departure->second.interfaceValue);
        }
        else
        {
            EXPECT_EQ(our->second.value, fst.value);
        }
    }
}

TEST(Vst2Header, StructureLayoutAgreesWithFst)
{
    const auto ours = byName(ourLayout());
    const auto fstTable = fstLayout();
    ASSERT_FALSE(fstTable.empty());

    for (const auto& fst : fstTable)
    {
        SCOPED_TRACE(fst.name);
        const auto our = ours.find(fst.name);
        ASSERT_NE(our, ours.end());
        EXPECT_EQ(our->second.value, fst.value);
    }
}

// Reads the real-valued constants straight out of fst.h, so that a value FST learns in
// a later release cannot go unchecked because our list of names lacks it.
std::map<std::string, long long> realValuesInFstHeader(const std::string& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;

    static const std::map<std::string, std::pair<std::string, bool>> prefixByMacro{
        {"FST_HOST_OPCODE", {"audioMaster", false}},
        {"FST_HOST_OPCODE_EXPERIMENTAL", {"audioMaster", false}},
        {"FST_EFFECT_OPCODE", {"eff", false}},
        {"FST_EFFECT_OPCODE_EXPERIMENTAL", {"eff", false}},
        {"FST_EFFECT_CATEGORY", {"kPlugCateg", false}},
        {"FST_EFFECT_CATEGORY_EXPERIMENTAL", {"kPlugCateg", false}},
        {"FST_EFFECT_FLAG", {"effFlags", true}},
        {"FST_SPEAKER", {"kSpeaker", false}},
        {"FST_SPEAKER_EXPERIMENTAL", {"kSpeaker", false}},
        {"FST_CONST", {"k", false}},
        {"FST_CONSTANT", {"kVst", false}},
        {"FST_CONSTANT_EXPERIMENTAL", {"kVst", false}},
        {"FST_FLAG", {"kVst", true}},
    };
    const std::regex entry(R"((FST_[A-Z_]+)\(\s*(\w+)\s*,\s*(-?(?:0x[0-9A-Fa-f]+|\d+))\s*\))");
    const std::regex define(R"(^\s*#\s*define\s+(k\w+)\s+(\d+)\s*$)");
    const std::regex unnamed(R"(FST_DEPRECATE_UNKNOWN\((fst_\w+)\)\s*=\s*(\d+))");

    std::map<std::string, long long> values;
    std::string line;
    while (std::getline(file, line))
    {
        std::smatch match;
        if (std::regex_search(line, match, entry))
        {
            const auto kind = prefixByMacro.find(match[1]);
            EXPECT_NE(kind, prefixByMacro.end()) << "FST uses a macro this test does not know: " << line;
            if (kind == prefixByMacro.end())
                continue;
            const long long number = std::stoll(match[3], nullptr, 0);
            const auto& [prefix, isBit] = kind->second;
            values[prefix + match[2].str()] = isBit ? (1LL << number) : number;
        }
        else if (std::regex_search(line, match, define) || std::regex_search(line, match, unnamed))
        {
            values[match[1]] = std::stoll(match[2], nullptr, 0);
        }
    }
    return values;
}

TEST(Vst2Header, ComparisonCoversEveryValueInFstHeader)
{
    const auto inHeader = realValuesInFstHeader(KOLBRIN_FST_HEADER);
    ASSERT_GT(inHeader.size(), 50u) << "fst.h was not read";

    std::map<std::string, long long> compared;
    for (const auto& entry : fstConstants())
        compared[entry.fstName] = entry.value;

    for (const auto& [name, value] : inHeader)
    {
        SCOPED_TRACE(name);
        const auto entry = compared.find(name);
        ASSERT_NE(entry, compared.end()) << "add it to FstKnownConstants.inc";
        EXPECT_EQ(entry->second, value);
    }
}

} // namespace
} // namespace PMA::Vst2Test
