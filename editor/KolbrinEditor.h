#pragma once

#include "BaseEditor.h"

namespace PMA
{

// Kolbrin's editor: the power switch and the LowCut, HiCut and Z knobs on the shared frame.
class KolbrinEditor : public BaseEditor
{
public:
    explicit KolbrinEditor(BaseProcessor& processorToUse);
};

} // namespace PMA
