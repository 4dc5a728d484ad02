#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace PMA
{

// A display that the editor feeds with a signal-processing meter value while its timer runs.
class Meter : public juce::Component
{
public:
    virtual void setValue(double newValue) = 0;
};

// An indicator that the editor lights while a signal-processing meter value is at least 1.
class Lamp : public juce::Component
{
public:
    bool lit = false;
};

} // namespace PMA
