#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLBRIN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KOLBRIN_ADDRESS_SANITIZER 1
#endif

#if defined(__GLIBC__) && !defined(KOLBRIN_ADDRESS_SANITIZER)
#define KOLBRIN_REPLACE_C_ALLOCATOR 1
#endif

namespace
{
// Plain thread-local values of the program itself: reading them allocates nothing.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

namespace AllocationCounter
{

Scope::Scope() noexcept
{
    allocations = 0;
    counting = true;
}

Scope::~Scope()
{
    counting = false;
}

std::size_t Scope::count() const noexcept
{
    return allocations;
}

bool countsLoadedLibraries() noexcept
{
#if defined(KOLBRIN_REPLACE_C_ALLOCATOR)
    return true;
#else
    return false;
#endif
}

} // namespace AllocationCounter

#if defined(KOLBRIN_REPLACE_C_ALLOCATOR)
// glibc lets a program replace malloc and its relatives; these count and hand on to glibc's
// own allocator, so every allocation of the process is seen, operator new's included.
extern "C"
{
    void* __libc_malloc(std::size_t size);
    void* __libc_calloc(std::size_t count, std::size_t size);
    void* __libc_realloc(void* pointer, std::size_t size);
    void* __libc_memalign(std::size_t alignment, std::size_t size);

    void* malloc(std::size_t size)
    {
        noteAllocation();
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }

    void* realloc(void* pointer, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc(pointer, size);
    }

    void* memalign(std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign(alignment, size);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** result, std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        void* pointer = __libc_memalign(alignment, size);
        if (pointer == nullptr)
            return ENOMEM;
        *result = pointer;
        return 0;
    }
}
#else
// Elsewhere, and under AddressSanitizer (which owns malloc and free), the program's own
// operator new is what can be replaced.
void* operator new(std::size_t size)
{
    noteAllocation();
    if (void* pointer = std::malloc(size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* pointer) noexcept
{
    std::free(pointer);
}

void operator delete[](void* pointer) noexcept
{
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    std::free(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    std::free(pointer);
}
#endif
