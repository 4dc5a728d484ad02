// Compiled against our interface header only, exactly as JUCE includes it.

namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffect.h"
#include "pluginterfaces/vst2.x/aeffectx.h"
} // namespace Vst2

#include "InterfaceTables.h"

#include <cstddef>

namespace PMA::Vst2Test
{

using namespace Vst2;

// Expands the shared list into one row per entry. Only the first argument is evaluated; the FST
// name is merely turned into text, so it need not exist in this translation unit.
std::vector<NamedValue> ourConstants()
{
    return {
#define KOLBRIN_CONSTANT(ours, fst) {#ours, #fst, static_cast<long long>(ours)},
#define KOLBRIN_CONSTANT_UNNAMED_IN_FST(ours, fst) KOLBRIN_CONSTANT(ours, fst)
#include "FstKnownConstants.inc"
#undef KOLBRIN_CONSTANT
#undef KOLBRIN_CONSTANT_UNNAMED_IN_FST
    };
}

// Offsets are taken from our field names, and the row name is built from them too, as in
// "Struct.field", which is the key the comparison looks up.
std::vector<NamedValue> ourLayout()
{
    return {
#define KOLBRIN_FIELD(type, ours, fst) {#type "." #ours, #fst, static_cast<long long>(offsetof(type, ours))},
#define KOLBRIN_SIZE(type) {"sizeof(" #type ")", #type, static_cast<long long>(sizeof(type))},
#include "FstKnownLayout.inc"
#undef KOLBRIN_FIELD
#undef KOLBRIN_SIZE
    };
}

} // namespace PMA::Vst2Test
