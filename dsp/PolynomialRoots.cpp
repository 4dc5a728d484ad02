#include "PolynomialRoots.h"

#include <Eigen/Eigenvalues>

#include <cmath>
#include <limits>

namespace PMA
{

namespace
{

using Complex = std::complex<double>;

// Power-of-two exponent e such that s = 2^e t gives the polynomial in t coefficients of
// comparable size: 2^e is about the geometric mean of the root magnitudes (from the lowest
// non-zero coefficient to the leading one). A power of two scales without rounding.
int balancingExponent(const double* coefficients, std::size_t degree) noexcept
{
    std::size_t lowest = 0;
    while (lowest < degree && coefficients[lowest] == 0.0)
        ++lowest;
    if (lowest == degree)
        return 0;

    const double ratio = std::abs(coefficients[lowest] / coefficients[degree]);
    const double meanMagnitude = std::pow(ratio, 1.0 / static_cast<double>(degree - lowest));
    if (!std::isfinite(meanMagnitude) || meanMagnitude == 0.0)
        return 0;
    return std::ilogb(meanMagnitude);
}

// Value and derivative of the polynomial at s (Horner).
Complex evaluate(const double* coefficients, std::size_t numCoefficients, Complex s,
                 Complex& derivative) noexcept
{
    Complex value = 0.0;
    derivative = 0.0;
    for (std::size_t i = numCoefficients; i-- > 0;)
    {
        derivative = derivative * s + value;
        value = value * s + coefficients[i];
    }
    return value;
}

// Newton steps on the original polynomial, taken only while they bring its value closer to
// zero. A real root stays on the real axis (imaginary part exactly 0); a complex root stays
// in its half-plane, so its conjugate partner can be restored exactly.
Complex polish(const double* coefficients, std::size_t numCoefficients, Complex root) noexcept
{
    constexpr int maxSteps = 8;
    const bool isReal = root.imag() == 0.0;

    Complex derivative;
    Complex value = evaluate(coefficients, numCoefficients, root, derivative);
    for (int step = 0; step < maxSteps && value != 0.0 && derivative != 0.0; ++step)
    {
        Complex next = root - value / derivative;
        if (isReal)
            next.imag(0.0);
        else if (!(next.imag() * root.imag() > 0.0))
            break;

        Complex nextDerivative;
        const Complex nextValue = evaluate(coefficients, numCoefficients, next, nextDerivative);
        if (!(std::abs(nextValue) < std::abs(value)))
            break;

        root = next;
        value = nextValue;
        derivative = nextDerivative;
    }
    return root;
}

} // namespace

double findPolynomialRoots(const double* coefficients, std::size_t numCoefficients, RootList& roots) noexcept
{
    if (numCoefficients == 0 || numCoefficients - 1 > RootList::capacity)
    {
        // No leading coefficient to divide by, or more roots than there is room for.
        roots.clear();
        return std::numeric_limits<double>::quiet_NaN();
    }

    const double reciprocal = 1.0 / coefficients[numCoefficients - 1];
    const std::size_t degree = numCoefficients - 1;
    const auto n = static_cast<Eigen::Index>(degree);

    if (degree == 0)
    {
        roots.clear();
        return reciprocal;
    }

    // The ladder's coefficients span some thirty decades; the eigenvalues of so unbalanced a
    // companion matrix can be wrong by tens of percent. The roots are found for s = 2^e t,
    // scaled back exactly, and then polished on the polynomial as given.
    const int exponent = balancingExponent(coefficients, degree);

    // Sized at run time within a fixed maximum, so the matrix and the solver's work arrays
    // live on the stack.
    using Matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor,
                                 static_cast<int>(RootList::capacity), static_cast<int>(RootList::capacity)>;
    Matrix companion = Matrix::Zero(n, n);
    companion.block(1, 0, n - 1, n - 1).setIdentity();
    for (std::size_t i = 0; i < degree; ++i)
        companion(static_cast<Eigen::Index>(i), n - 1) =
            std::ldexp(-coefficients[i] * reciprocal, -exponent * static_cast<int>(degree - i));

    roots.resize(degree);

    const Eigen::EigenSolver<Matrix> solver(companion, false);
    const auto& eigenvalues = solver.eigenvalues();
    for (std::size_t i = 0; i < degree; ++i)
    {
        const Complex& t = eigenvalues[static_cast<Eigen::Index>(i)];
        roots[i] = Complex(std::ldexp(t.real(), exponent), std::ldexp(t.imag(), exponent));
    }

    for (std::size_t i = 0; i < degree; ++i)
    {
        if (roots[i].imag() == 0.0)
            roots[i] = polish(coefficients, numCoefficients, roots[i]);
        else if (roots[i].imag() > 0.0 && i + 1 < degree && roots[i + 1] == std::conj(roots[i]))
        {
            roots[i] = polish(coefficients, numCoefficients, roots[i]);
            roots[i + 1] = std::conj(roots[i]);
            ++i;
        }
    }

    return reciprocal;
}

void sortRootsByMagnitude(RootList& roots) noexcept
{
    // Insertion sort: stable, allocation-free and plenty for lists of a handful of roots.
    const auto key = [](const std::complex<double>& root)
    { return root.real() * root.real() + root.imag() * root.imag(); };

    for (std::size_t i = 1; i < roots.size(); ++i)
    {
        const auto root = roots[i];
        const double rootKey = key(root);
        std::size_t j = i;
        // The strict comparison makes the sort stable: equal keys stop the shift, so a conjugate
        // pair is not swapped.
        while (j > 0 && rootKey < key(roots[j - 1]))
        {
            roots[j] = roots[j - 1];
            --j;
        }
        roots[j] = root;
    }
}

} // namespace PMA
