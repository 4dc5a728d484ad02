#include "KolbrinParameters.h"

namespace PMA
{

namespace
{
juce::StringArray choiceTexts(KolbrinParameters::Index index)
{
    const auto& parameter = KolbrinParameters::definition(index);
    return juce::StringArray(parameter.choices, parameter.numPositions);
}
} // namespace

const juce::StringArray& powChoices()
{
    static const juce::StringArray choices = choiceTexts(KolbrinParameters::pow);
    return choices;
}

const juce::StringArray& lowCutChoices()
{
    static const juce::StringArray choices = choiceTexts(KolbrinParameters::lowCut);
    return choices;
}

const juce::StringArray& hiCutChoices()
{
    static const juce::StringArray choices = choiceTexts(KolbrinParameters::hiCut);
    return choices;
}

const juce::StringArray& impedanceChoices()
{
    static const juce::StringArray choices = choiceTexts(KolbrinParameters::impedance);
    return choices;
}

const juce::StringArray& choicesOf(KolbrinParameters::Index index)
{
    switch (index)
    {
    case KolbrinParameters::pow:
        return powChoices();
    case KolbrinParameters::lowCut:
        return lowCutChoices();
    case KolbrinParameters::hiCut:
        return hiCutChoices();
    case KolbrinParameters::impedance:
        break;
    }
    return impedanceChoices();
}

} // namespace PMA
