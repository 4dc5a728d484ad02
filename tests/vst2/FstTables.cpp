// Compiled against FST's header only. Deprecation warnings are errors in this file: FST
// marks the constants it does not know as deprecated, so only its real values get in.

#include <pluginterfaces/fst/aeffectx.h>

#include "InterfaceTables.h"

#include <cstddef>

namespace PMA::Vst2Test
{

std::vector<NamedValue> fstConstants()
{
    std::vector<NamedValue> table{
#define KOLBRIN_CONSTANT(ours, fst) {#ours, #fst, static_cast<long long>(fst)},
#define KOLBRIN_CONSTANT_UNNAMED_IN_FST(ours, fst)
#include "FstKnownConstants.inc"
#undef KOLBRIN_CONSTANT
#undef KOLBRIN_CONSTANT_UNNAMED_IN_FST
    };

#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
#define KOLBRIN_CONSTANT(ours, fst)
#define KOLBRIN_CONSTANT_UNNAMED_IN_FST(ours, fst)                                                           \
    table.push_back({#ours, #fst, static_cast<long long>(fst)});
#include "FstKnownConstants.inc"
#undef KOLBRIN_CONSTANT
#undef KOLBRIN_CONSTANT_UNNAMED_IN_FST
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

    return table;
}

std::vector<NamedValue> fstLayout()
{
    return {
#define KOLBRIN_FIELD(type, ours, fst) {#type "." #ours, #fst, static_cast<long long>(offsetof(type, fst))},
#define KOLBRIN_SIZE(type) {"sizeof(" #type ")", #type, static_cast<long long>(sizeof(type))},
#include "FstKnownLayout.inc"
#undef KOLBRIN_FIELD
#undef KOLBRIN_SIZE
    };
}

} // namespace PMA::Vst2Test
