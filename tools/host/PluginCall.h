#pragma once

#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace PMA
{

#if defined(_WIN32) && defined(__i386__)
namespace detail
{
// Calls a cdecl function with `argBytes` bytes of arguments copied onto a stack whose
// pointer is `stackOffset` (4, 8 or 12) bytes past a 16-byte boundary at the call.
extern "C" std::uint64_t pmaCallWithStackOffsetInt(const void* function, const void* args, unsigned argBytes,
                                                   unsigned stackOffset);
extern "C" float pmaCallWithStackOffsetFloat(const void* function, const void* args, unsigned argBytes,
                                             unsigned stackOffset);
unsigned nextStackOffset();
} // namespace detail
#endif

// Every call from the host into the plug-in goes through here. On 32-bit Windows the stack
// is only guaranteed to be 4-byte aligned, and hosts built with other compilers call with
// whatever alignment they have; so do we, cycling through the three misalignments. A plug-in
// that assumes GCC's 16-byte alignment crashes here instead of in a user's host.
template <typename Result, typename... Params, typename... Args>
Result callPlugin(Result (*function)(Params...), Args&&... args)
{
#if defined(_WIN32) && defined(__i386__)
    static_assert(((sizeof(Params) == 4 && std::is_trivially_copyable_v<Params>)&&...),
                  "every argument must take exactly one 4-byte stack slot");
    using Returned = std::conditional_t<std::is_void_v<Result>, int, Result>;
    static_assert(std::is_same_v<Returned, float> || sizeof(Returned) <= 4,
                  "results come back in eax or st(0)");

    const std::tuple<Params...> converted(std::forward<Args>(args)...);
    std::uint32_t slots[sizeof...(Params) > 0 ? sizeof...(Params) : 1] = {};
    std::apply(
        [&slots](const auto&... values)
        {
            unsigned slot = 0;
            ((std::memcpy(&slots[slot++], &values, 4)), ...);
        },
        converted);

    const auto target = reinterpret_cast<const void*>(function);
    const unsigned argBytes = 4u * sizeof...(Params);
    const unsigned offset = detail::nextStackOffset();
    if constexpr (std::is_same_v<Result, float>)
    {
        return detail::pmaCallWithStackOffsetFloat(target, slots, argBytes, offset);
    }
    else if constexpr (std::is_void_v<Result>)
    {
        detail::pmaCallWithStackOffsetInt(target, slots, argBytes, offset);
    }
    else
    {
        const auto raw =
            static_cast<std::uint32_t>(detail::pmaCallWithStackOffsetInt(target, slots, argBytes, offset));
        Result result;
        std::memcpy(&result, &raw, sizeof(Result));
        return result;
    }
#else
    return function(std::forward<Args>(args)...);
#endif
}

} // namespace PMA
