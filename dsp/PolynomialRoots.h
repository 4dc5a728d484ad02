#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace PMA
{

using RootList = std::vector<std::complex<double>>;

// Roots of c0 + c1 s + ... + cn s^n (ascending powers, leading coefficient last) as the
// eigenvalues of the companion matrix, in the eigenvalue solver's order: real roots have an
// imaginary part of exactly 0, complex roots come as adjacent conjugate pairs, positive
// imaginary part first. Replaces the contents of `roots` with the n roots and returns 1 / cn.
// Throws std::bad_alloc when memory runs out.
double findPolynomialRoots(const double* coefficients, std::size_t numCoefficients, RootList& roots);

inline double findPolynomialRoots(const std::vector<double>& coefficients, RootList& roots)
{
    return findPolynomialRoots(coefficients.data(), coefficients.size(), roots);
}

// Stable ascending sort by squared magnitude, so a conjugate pair stays adjacent and in order.
void sortRootsByMagnitude(RootList& roots) noexcept;

} // namespace PMA
