#include "BaseProcessor.h"
#include "StateBlockCheck.h"

namespace PMA
{

namespace
{
// A hand-edited or damaged project can carry "nan" or "inf" as a value; such a value has
// no nearest choice, so the parameter falls back to its default instead.
void dropNonFiniteValues(juce::XmlElement& root)
{
    for (auto* element : root.getChildIterator())
    {
        if (!element->hasAttribute("value"))
            continue;

        const auto value = element->getStringAttribute("value").getDoubleValue();
        if (!std::isfinite(value))
            element->removeAttribute("value");
    }
}

bool hasElementFor(const juce::XmlElement& root, const juce::String& id)
{
    for (auto* element : root.getChildIterator())
        if (element->getStringAttribute("id") == id)
            return true;
    return false;
}
} // namespace

void BaseProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();
    if (auto xml = state.createXml())
        copyXmlToBinary(*xml, destData);
}

void BaseProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // A block that fails the check is ignored like one that does not parse.
    const auto text = stateBlockText(data, sizeInBytes);
    if (!text || !isPlausibleStateText(*text))
        return;

    auto xml = juce::parseXML(juce::String::fromUTF8(text->data(), static_cast<int>(text->size())));
    if (xml == nullptr || !xml->getTagName().equalsIgnoreCase(apvts.state.getType().toString()))
        return;

    dropNonFiniteValues(*xml);

    // The store would give a parameter that the block does not mention its default; an
    // older or partial block must leave such a parameter as it is.
    for (int i = 0; i < numParams; ++i)
    {
        if (hasElementFor(*xml, paramIDs[i]))
            continue;
        auto* element = xml->createNewChildElement("PARAM");
        element->setAttribute("id", paramIDs[i]);
        element->setAttribute("value", juce::var(rawParamValues[i]->load()).toString());
    }

    apvts.replaceState(juce::ValueTree::fromXml(*xml));
}

} // namespace PMA
