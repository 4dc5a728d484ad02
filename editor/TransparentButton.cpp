/*
 * Passes a fixed component name to juce::Button, which handles the clicks.
 */
#include "TransparentButton.h"

namespace PMA
{

TransparentButton::TransparentButton() : juce::Button("TransparentButton") {}

TransparentButton::~TransparentButton() = default;

} // namespace PMA
