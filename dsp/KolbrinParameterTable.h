#pragma once

#include <iterator>

// Kolbrin's four parameters: index, ID (which is also the name), choice texts in position
// order, and default position. The host, the presets, the saved state, the signal processing,
// the editor's controls and the tests all address parameters through this table; it is plain
// C++ so that the signal processing, which knows no JUCE, reads the same facts.
namespace PMA::KolbrinParameters
{

// The order in which the processor adds them, and so the host's parameter index.
enum Index : int
{
    pow = 0,
    lowCut = 1,
    hiCut = 2,
    impedance = 3
};

constexpr int count = 4;

inline constexpr const char* powChoiceTexts[] = {"Off", "On"};
// Both corner lists ascend in frequency; "Off" is the low end of the one and the high end of
// the other, where the ladder's component values move that corner out of the audio band.
inline constexpr const char* lowCutChoiceTexts[] = {"Off",      "50 CPS",   "80 CPS",  "100 CPS",
                                                    "150 CPS",  "250 CPS",  "500 CPS", "750 CPS",
                                                    "1000 CPS", "1500 CPS", "2000 CPS"};
inline constexpr const char* hiCutChoiceTexts[] = {"1.5 KCS", "2 KCS",  "3 KCS",  "4 KCS",  "5 KCS", "6 KCS",
                                                   "8 KCS",   "10 KCS", "12 KCS", "15 KCS", "Off"};
inline constexpr const char* impedanceChoiceTexts[] = {"500 Ohm", "600 Ohm"};

struct Definition
{
    Index index;
    const char* id;
    const char* const* choices;
    int numPositions;
    int defaultPosition;
};

inline constexpr Definition table[count] = {
    {pow, "Pow", powChoiceTexts, static_cast<int>(std::size(powChoiceTexts)), 1},
    {lowCut, "LowCut", lowCutChoiceTexts, static_cast<int>(std::size(lowCutChoiceTexts)), 0},
    {hiCut, "HiCut", hiCutChoiceTexts, static_cast<int>(std::size(hiCutChoiceTexts)), 10},
    {impedance, "Z", impedanceChoiceTexts, static_cast<int>(std::size(impedanceChoiceTexts)), 0},
};

constexpr int numPositions(Index index)
{
    return table[index].numPositions;
}

constexpr int defaultPosition(Index index)
{
    return table[index].defaultPosition;
}

namespace Checks
{
constexpr bool sameText(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b)
    {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr bool tableIsInIndexOrder()
{
    for (int i = 0; i < count; ++i)
        if (table[i].index != i)
            return false;
    return true;
}

constexpr bool defaultsAreChoices()
{
    for (const auto& parameter : table)
        if (parameter.defaultPosition < 0 || parameter.defaultPosition >= parameter.numPositions)
            return false;
    return true;
}
} // namespace Checks

static_assert(Checks::tableIsInIndexOrder(), "the table's row is the parameter's index");
static_assert(Checks::defaultsAreChoices(), "every default is one of the parameter's choices");
static_assert(Checks::sameText(lowCutChoiceTexts[0], "Off") &&
                  Checks::sameText(hiCutChoiceTexts[numPositions(hiCut) - 1], "Off"),
              "the design puts LowCut's \"Off\" first and HiCut's last");

} // namespace PMA::KolbrinParameters
