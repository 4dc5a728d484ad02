#pragma once

// Our VST2 interface, in the namespace JUCE also puts it in.
namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffect.h"
#include "pluginterfaces/vst2.x/aeffectx.h"
} // namespace Vst2
