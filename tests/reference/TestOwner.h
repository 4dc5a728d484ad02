#pragma once

#include <cstddef>

namespace PMA
{
class BaseProcessor;
}

namespace PMA::test
{

// KolbrinDsp only keeps the address of its owner and never dereferences it, so the tests and
// the benchmarks hand it a reference to storage that holds no processor at all. BaseProcessor stays an
// incomplete type here: nothing can touch its members, which is exactly the guarantee needed.
inline BaseProcessor& unusedOwner()
{
    alignas(std::max_align_t) static unsigned char storage[64];
    return *reinterpret_cast<BaseProcessor*>(storage);
}

} // namespace PMA::test
