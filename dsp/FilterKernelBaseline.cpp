#include "FilterKernelImpl.h"

namespace PMA
{

void runFilterChunkBaseline(FilterChunk& chunk) noexcept
{
    runFilterChunk(chunk);
}

bool avx2KernelSupported() noexcept
{
#if KOLBRIN_AVX2_KERNEL
    // Checks the operating system's support for the wider registers as well.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

} // namespace PMA
