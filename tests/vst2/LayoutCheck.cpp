// Compiled, never linked, for other targets (32-bit x86, Windows) by the ctest checks in
// this folder: the static assertions in the header hold it to the hosts' layout there.

namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffect.h"
#include "pluginterfaces/vst2.x/aeffectx.h"
} // namespace Vst2

static_assert(sizeof(Vst2::VstIntPtr) == sizeof(void*), "pointer-sized integer");
