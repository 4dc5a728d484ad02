/*
 * Finds polynomial roots as matrix eigenvalues and sorts them by magnitude.
 */
#include "PolynomialRoots.h"

#include <Eigen/Eigenvalues>

#include <limits>

namespace PMA
{

double findPolynomialRoots(const double* coefficients, std::size_t numCoefficients, RootList& roots)
{
    if (numCoefficients == 0)
    {
        // No leading coefficient to divide by: no roots and no meaningful scale.
        roots.clear();
        return std::numeric_limits<double>::quiet_NaN();
    }

    // The leading coefficient must be nonzero, since the whole polynomial is divided by it to make
    // it monic.
    const double reciprocal = 1.0 / coefficients[numCoefficients - 1];
    const auto degree = static_cast<Eigen::Index>(numCoefficients - 1);

    if (degree == 0)
    {
        roots.clear();
        return reciprocal;
    }

    // Ones below the diagonal and the negated monic coefficients in the last column. For 6 - 5s +
    // s^2 the rows are (0, -6) and (1, 5), whose eigenvalues are 2 and 3.
    Eigen::MatrixXd companion = Eigen::MatrixXd::Zero(degree, degree);
    companion.block(1, 0, degree - 1, degree - 1).setIdentity();
    for (Eigen::Index i = 0; i < degree; ++i)
        companion(i, degree - 1) = -coefficients[i] * reciprocal;

    roots.resize(static_cast<std::size_t>(degree));

    // The false flag skips the eigenvectors, which are not needed here.
    const Eigen::EigenSolver<Eigen::MatrixXd> solver(companion, false);
    const auto& eigenvalues = solver.eigenvalues();
    for (Eigen::Index i = 0; i < degree; ++i)
        roots[static_cast<std::size_t>(i)] = eigenvalues[i];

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
