/*
 * Declares the concrete processor that fills in the parameters, factory presets and editor for
 * BaseProcessor.
 */
#pragma once

#include "BaseProcessor.h"

namespace PMA
{

class KolbrinProcessor : public BaseProcessor
{
public:
    KolbrinProcessor();
    ~KolbrinProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;
    void createParameters() override;
    void createFactoryPresets() override;
};

} // namespace PMA
