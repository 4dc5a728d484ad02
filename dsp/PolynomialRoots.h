#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace PMA
{

// The roots of one polynomial, held in place: a filter redesign runs on the audio thread,
// where nothing may touch the heap. Room for the sixth-order ladder; entries beyond the
// capacity are dropped.
class RootList
{
public:
    using value_type = std::complex<double>;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    static constexpr std::size_t capacity = 6;

    RootList() = default;
    RootList(std::initializer_list<value_type> values) noexcept
    {
        for (const auto& value : values)
            push_back(value);
    }

    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    void clear() noexcept { count = 0; }
    void resize(std::size_t newSize) noexcept { count = newSize < capacity ? newSize : capacity; }
    void push_back(const value_type& value) noexcept
    {
        if (count < capacity)
            items[count++] = value;
    }

    value_type& operator[](std::size_t i) noexcept { return items[i]; }
    const value_type& operator[](std::size_t i) const noexcept { return items[i]; }
    value_type* begin() noexcept { return items.data(); }
    value_type* end() noexcept { return items.data() + count; }
    const value_type* begin() const noexcept { return items.data(); }
    const value_type* end() const noexcept { return items.data() + count; }

    friend bool operator==(const RootList& a, const RootList& b) noexcept
    {
        if (a.count != b.count)
            return false;
        for (std::size_t i = 0; i < a.count; ++i)
            if (a.items[i] != b.items[i])
                return false;
        return true;
    }
    friend bool operator!=(const RootList& a, const RootList& b) noexcept { return !(a == b); }

private:
    std::array<value_type, capacity> items{};
    std::size_t count = 0;
};

// Roots of c0 + c1 s + ... + cn s^n (ascending powers, leading coefficient last) as the
// eigenvalues of the companion matrix, in the eigenvalue solver's order: real roots have an
// imaginary part of exactly 0, complex roots come as adjacent conjugate pairs, positive
// imaginary part first. Replaces the contents of `roots` with the n roots and returns 1 / cn.
// Uses no heap memory. A polynomial of a degree above RootList::capacity is not solved: the
// list is left empty and the result is NaN.
double findPolynomialRoots(const double* coefficients, std::size_t numCoefficients, RootList& roots) noexcept;

// For callers off the audio thread (the tests): the same from a vector of coefficients.
inline double findPolynomialRoots(const std::vector<double>& coefficients, RootList& roots) noexcept
{
    return findPolynomialRoots(coefficients.data(), coefficients.size(), roots);
}

// Stable ascending sort by squared magnitude, so a conjugate pair stays adjacent and in order.
void sortRootsByMagnitude(RootList& roots) noexcept;

} // namespace PMA
