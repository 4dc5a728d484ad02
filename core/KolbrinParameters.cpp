#include "KolbrinParameters.h"

#include <array>

namespace PMA
{

const juce::StringArray& choicesOf(KolbrinParameters::Index index)
{
    // Built once per process on first use; every instance copies them into its parameters.
    static const auto lists = []
    {
        std::array<juce::StringArray, KolbrinParameters::count> result;
        for (const auto& parameter : KolbrinParameters::table)
            result[static_cast<size_t>(parameter.index)] =
                juce::StringArray(parameter.choices, parameter.numPositions);
        return result;
    }();
    return lists[static_cast<size_t>(index)];
}

} // namespace PMA
