#pragma once

#include <cstddef>

// Counts the heap allocations that the calling thread makes while a scope is open. Linked
// into its own test program, which replaces the allocator's entry points for the purpose.
namespace AllocationCounter
{

// Whether the count covers the whole process, libraries loaded at run time included (the C
// allocator is replaced), or only what this program allocates through operator new (where
// the C allocator cannot be replaced, or a sanitizer owns it).
bool countsLoadedLibraries() noexcept;

class Scope
{
public:
    Scope() noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Allocations on this thread since the scope opened.
    std::size_t count() const noexcept;
};

} // namespace AllocationCounter
