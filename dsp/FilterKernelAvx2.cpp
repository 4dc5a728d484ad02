// The same kernel built for AVX2; only this file is compiled with the wider instruction set
// (and without fused multiply-adds), and it is only called once the processor has shown it.
#include "FilterKernelImpl.h"

namespace PMA
{

void runFilterChunkAvx2(FilterChunk& chunk) noexcept
{
    runFilterChunk(chunk);
}

} // namespace PMA
