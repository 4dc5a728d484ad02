/*
 * Checks a polynomial root finder and the magnitude sort applied to its results. Coefficients go
 * in by ascending power, the roots are written into a caller-supplied list, and the return value
 * is the reciprocal of the leading coefficient, or NaN when the input is refused. Several tests
 * compare with exact equality on purpose, because a real root must have an imaginary part of
 * exactly zero and a complex pair must be exact conjugates with the positive imaginary part first.
 * Where the order of distinct roots matters, the list is sorted before it is compared.
 */
#include "PolynomialRoots.h"

#include <gtest/gtest.h>

#include <cmath>

namespace PMA
{
namespace
{

using C = std::complex<double>;

TEST(PolynomialRoots, PureMonomialHasExactZeroRoots)
{
    RootList roots;
    const double r = findPolynomialRoots({0.0, 0.0, 0.0, 7.8e-5}, roots);

    EXPECT_EQ(r, 1.0 / 7.8e-5);
    ASSERT_EQ(roots.size(), 3u);
    for (const auto& root : roots)
    {
        EXPECT_EQ(root.real(), 0.0);
        EXPECT_EQ(root.imag(), 0.0);
    }
}

TEST(PolynomialRoots, RealRootsHaveExactlyZeroImaginaryParts)
{
    RootList roots;
    // 2 - 3s + s^2 = (s - 1)(s - 2), so the roots are 1 and 2.
    const double r = findPolynomialRoots({2.0, -3.0, 1.0}, roots);

    EXPECT_EQ(r, 1.0);
    ASSERT_EQ(roots.size(), 2u);
    sortRootsByMagnitude(roots);
    EXPECT_NEAR(roots[0].real(), 1.0, 1e-14);
    EXPECT_NEAR(roots[1].real(), 2.0, 1e-14);
    EXPECT_EQ(roots[0].imag(), 0.0);
    EXPECT_EQ(roots[1].imag(), 0.0);
}

TEST(PolynomialRoots, ConjugatePairComesPositiveImaginaryFirst)
{
    RootList roots;
    const double r = findPolynomialRoots({1.0, 0.0, 1.0}, roots);

    EXPECT_EQ(r, 1.0);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NEAR(roots[0].real(), 0.0, 1e-15);
    EXPECT_NEAR(roots[0].imag(), 1.0, 1e-15);
    EXPECT_EQ(roots[1], std::conj(roots[0]));
}

TEST(PolynomialRoots, LinearAndConstantPolynomials)
{
    RootList roots;
    EXPECT_EQ(findPolynomialRoots({6.0, 2.0}, roots), 0.5);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], C(-3.0, 0.0));

    // The list still holds the root of the linear case, so this also shows that a constant clears
    // it.
    EXPECT_EQ(findPolynomialRoots({4.0}, roots), 0.25);
    EXPECT_TRUE(roots.empty());
}

TEST(PolynomialRoots, ReplacesPreviousContents)
{
    RootList roots = {C(5.0, 5.0), C(5.0, 5.0), C(5.0, 5.0), C(5.0, 5.0), C(5.0, 5.0), C(5.0, 5.0)};
    findPolynomialRoots({1.0, 2.0, 3.0, 4.0}, roots);
    EXPECT_EQ(roots.size(), 3u);
}

TEST(PolynomialRoots, SixthOrderRootsSatisfyThePolynomial)
{
    // (s + 1)(s + 2)(s^2 + 2s + 5)(s^2 + 1): two real roots and two conjugate pairs.
    const std::vector<double> c = {10.0, 19.0, 21.0, 23.0, 13.0, 5.0, 1.0};
    RootList roots;
    findPolynomialRoots(c, roots);
    ASSERT_EQ(roots.size(), 6u);

    int numReal = 0;
    for (std::size_t i = 0; i < roots.size(); ++i)
    {
        C value = 0.0;
        // Horner's scheme from the highest power down; the test-then-decrement visits 6 to 0
        // without wrapping the unsigned index.
        for (std::size_t p = c.size(); p-- > 0;)
            value = value * roots[i] + c[p];
        EXPECT_LT(std::abs(value), 1e-11) << "root " << i;

        if (roots[i].imag() == 0.0)
            ++numReal;
        else if (roots[i].imag() > 0.0)
        {
            // Stops the test before the next line could read past the end.
            ASSERT_LT(i + 1, roots.size());
            EXPECT_EQ(roots[i + 1], std::conj(roots[i]));
        }
    }
    EXPECT_EQ(numReal, 2);
}

TEST(PolynomialRoots, RootsSpanningDecadesComeOutRight)
{
    // Roots from a few rad/s to 1.6e6 rad/s, the spread of the ladder with HiCut off: the
    // monic coefficients run from 1 up to some 1e31. Each root must come out to a few
    // units in the last place, a pair as exact conjugates, a real root exactly real.
    const RootList expected = {C(-20.0, 40.0),    C(-20.0, -40.0), C(-2.5e5, 1.6e6),
                               C(-2.5e5, -1.6e6), C(-3.0, 0.0),    C(-5.0e5, 0.0)};
    std::vector<C> product = {C(1.0, 0.0)};
    for (const auto& root : expected)
    {
        std::vector<C> next(product.size() + 1, C(0.0, 0.0));
        for (std::size_t i = 0; i < product.size(); ++i)
        {
            // Multiplies by (s - root): the s term moves each coefficient up one power, the other
            // subtracts root times it. From {1}, the root -20+40i gives {20-40i, 1}.
            next[i + 1] += product[i];
            next[i] -= root * product[i];
        }
        product = next;
    }
    std::vector<double> c;
    // The conjugate pairs cancel the imaginary parts up to rounding, so only the real parts are
    // kept.
    for (const auto& value : product)
        c.push_back(value.real());
    // Scaled as the ladder's are: constant term 1, leading term tiny.
    const double scale = 1.0 / c[0];
    // A common factor leaves the roots where they are.
    for (auto& value : c)
        value *= scale;

    RootList roots;
    findPolynomialRoots(c, roots);
    ASSERT_EQ(roots.size(), 6u);
    sortRootsByMagnitude(roots);

    // The magnitudes are 3, about 44.7 twice, 5e5 and about 1.62e6 twice.
    const RootList sortedExpected = {C(-3.0, 0.0),   C(-20.0, 40.0),   C(-20.0, -40.0),
                                     C(-5.0e5, 0.0), C(-2.5e5, 1.6e6), C(-2.5e5, -1.6e6)};
    // The error is relative, so that the root at -3 is held as tightly as those near 1.6e6.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_LT(std::abs(roots[i] / sortedExpected[i] - 1.0), 1e-12) << "root " << i << ": " << roots[i];
    EXPECT_EQ(roots[0].imag(), 0.0);
    EXPECT_EQ(roots[3].imag(), 0.0);
    EXPECT_EQ(roots[2], std::conj(roots[1]));
    EXPECT_EQ(roots[5], std::conj(roots[4]));
    EXPECT_GT(roots[1].imag(), 0.0);
    EXPECT_GT(roots[4].imag(), 0.0);
}

TEST(PolynomialRoots, EmptyAndDegenerateInputDoNotCrash)
{
    RootList roots = {C(1.0, 0.0), C(2.0, 0.0), C(3.0, 0.0)};
    EXPECT_TRUE(std::isnan(findPolynomialRoots(nullptr, 0, roots)));
    EXPECT_TRUE(roots.empty());

    // More roots than the list has room for: none, rather than some.
    roots = {C(1.0, 0.0)};
    // Eight coefficients make degree seven.
    EXPECT_TRUE(std::isnan(findPolynomialRoots({1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0}, roots)));
    EXPECT_TRUE(roots.empty());

    findPolynomialRoots({1.0, 2.0, 0.0}, roots); // zero leading coefficient
    // The degree follows the number of coefficients, even with a zero on top; only the count is
    // checked, not the values.
    EXPECT_EQ(roots.size(), 2u);
}

TEST(SortRootsByMagnitude, AscendingAndStableForEqualMagnitudes)
{
    RootList roots = {C(3.0, 0.0), C(-1.0, 1.0), C(-1.0, -1.0), C(0.5, 0.0)};
    sortRootsByMagnitude(roots);
    const RootList expected = {C(0.5, 0.0), C(-1.0, 1.0), C(-1.0, -1.0), C(3.0, 0.0)};
    EXPECT_EQ(roots, expected);

    // The negative imaginary part stays first: equal magnitudes keep their incoming order and are
    // not rearranged by sign.
    RootList reversedPair = {C(2.0, 0.0), C(0.0, -1.0), C(0.0, 1.0)};
    sortRootsByMagnitude(reversedPair);
    EXPECT_EQ(reversedPair, (RootList{C(0.0, -1.0), C(0.0, 1.0), C(2.0, 0.0)}));
}

} // namespace
} // namespace PMA
