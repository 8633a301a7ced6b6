/*
 * Checks the eigenvalue command on matrices given column by column, one scan per column. A test
 * stores the files, runs Eigen with empty input because it asks nothing, and reads the printed
 * eigenvalues, the new selection and the two result files. For each accepted matrix the eigenvalue
 * file comes first and the eigenvector file right after it, both behind all files stored before,
 * which fixes the indices used in the checks. Expected values come from closed forms, and
 * eigenvectors are compared without regard to their free sign.
 */
#include "ops/eigensystem.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ops/table_test_support.h"

namespace {

class Eigensystem : public TableTest {};

TEST_F(Eigensystem, SmallMatricesPrintTheirEigenvaluesInDecreasingOrder)
{
    struct Case {
        std::vector<V> columns;
        const char* printed;
    };
    // The first matrix has the eigenvalues 2+1 and 2-1. The unit matrix covers a repeated
    // eigenvalue, which must be listed twice, and the last case a single negative element.
    const Case cases[] = {
        {{{2, 1}, {1, 2}}, "eval 0: 3\neval 1: 1\n"},
        {{{1, 0}, {0, 1}}, "eval 0: 1\neval 1: 1\n"},
        {{{-4}}, "eval 0: -4\n"},
    };
    for (const Case& c : cases) {
        Clear();
        COld d = Columns("m", c.columns);
        Store({&d}, "0");
        EXPECT_EQ(Typed("", NOperate::Eigen), c.printed);
        ASSERT_EQ(NOlm::MOM.size(), 3u);
        EXPECT_EQ(NOlm::FSel.V, (std::vector<unsigned>{1, 2}));
    }
}

// The second difference matrix: 2 on the diagonal and -1 beside it has the
// eigenvalues 2 - 2 cos(m pi / (n+1)) with the eigenvectors
// sqrt(2/(n+1)) sin((l+1) m pi / (n+1)). Its strict upper triangle (point
// i < j of scan j) holds 1e6, which must not take part.
TEST_F(Eigensystem, SecondDifferenceMatrixAgainstItsClosedForm)
{
    const unsigned n = 10;
    std::vector<V> cols(n, V(n, 0));
    // The upper triangle makes the matrix unsymmetric on purpose: if a single 1e6 were read, the
    // eigenvalues would be far from the closed form, which stays between 0 and 4.
    for (unsigned j = 0; j < n; ++j)
        for (unsigned i = 0; i < n; ++i)
            cols[j][i] = i < j ? 1e6 : i == j ? 2 : i == j + 1 ? -1 : 0;
    COld d = Columns("lap", cols, V(n, 5));
    // One file parameter is enough to see below that the result takes over the header of the
    // source.
    d.RPar = {CParam("E0", "meV", 1)};
    Store({&d}, "0");
    Typed("", NOperate::Eigen);
    ASSERT_EQ(NOlm::MOM.size(), 3u);

    const COld& values = D(1);
    EXPECT_EQ(values.xco.str(), "idx");
    EXPECT_EQ(values.yco.str(), "lambda");
    EXPECT_TRUE(values.ZCo.empty());
    EXPECT_EQ(values.lDoc.back(), "y := eigenvalues");
    EXPECT_EQ(values.RPar.size(), 1u);
    ASSERT_EQ(values.nScan(), 1u);
    EXPECT_TRUE(values.VS[0].z.empty());

    const COld& vectors = D(2);
    // The eigenvector file keeps the x and y coordinates of the source and replaces only z,
    // whereas the eigenvalue file replaces x and y and drops z.
    EXPECT_EQ(vectors.xco.str(), "q (A-1)");
    EXPECT_EQ(vectors.yco.str(), "S");
    ASSERT_EQ(vectors.ZCo.size(), 1u);
    EXPECT_EQ(vectors.ZCo[0].str(), "idx");
    EXPECT_EQ(vectors.lDoc.back(), "y := eigenvectors");
    ASSERT_EQ(vectors.nScan(), n);

    const double pi = std::acos(-1.0);
    for (unsigned k = 0; k < n; ++k) {
        // The closed form grows with m, but the file is in decreasing order, so the count runs
        // backwards: k = 0 is m = 10 with about 3.919, and k = 9 is m = 1 with about 0.081.
        const unsigned m = n - k;
        EXPECT_EQ(values.VS[0].x[k], k);
        EXPECT_NEAR(values.VS[0].y[k], 2 - 2 * std::cos(m * pi / (n + 1)), 1e-12) << k;
        const CScan& s = vectors.VS[k];
        EXPECT_EQ(s.z, V{double(k)});
        ASSERT_EQ(s.size(), n);
        // The sign of an eigenvector is free: compare against the sign of its
        // first component.
        const double first = std::sqrt(2.0 / (n + 1)) * std::sin(m * pi / (n + 1));
        // The first component is a usable reference because sin(m pi / 11) is positive for every m
        // from 1 to 10, so it is not zero.
        const double sign = s.y[0] * first < 0 ? -1 : 1;
        for (unsigned l = 0; l < n; ++l) {
            EXPECT_EQ(s.x[l], l);
            EXPECT_NEAR(sign * s.y[l], std::sqrt(2.0 / (n + 1)) * std::sin((l + 1) * m * pi / (n + 1)),
                        1e-12)
                << "vector " << k << " component " << l;
        }
    }
}

TEST_F(Eigensystem, FilesThatAreNoSquareMatrixAreReportedAndSkipped)
{
    // Three ways to fail: two scans of three points are equally long but not square, scans of two
    // and one points differ in length, and a file without scans has size 0. The square file comes
    // last to show that the loop goes on after each message.
    COld rect = Columns("rect", {{1, 2, 3}, {4, 5, 6}});
    COld ragged = Columns("ragged", {{1, 2}, {3}});
    COld empty = Columns("empty", {});
    COld square = Columns("square", {{1, 0}, {0, 1}});
    Store({&rect, &ragged, &empty, &square}, "0-3");
    NOlm::overwrite = true;
    EXPECT_EQ(Typed("", NOperate::Eigen),
              "! Eigen: file must contain a quadratic matrix\n"
              "! Eigen: scans must have equal length\n"
              "! Eigen: file must contain a quadratic matrix\n"
              "eval 0: 1\neval 1: 1\n");
    // A new selection even under the overwrite flag.
    EXPECT_EQ(NOlm::FSel.V, (std::vector<unsigned>{4, 5}));
    // Four stored files plus two results: the skipped files add nothing.
    EXPECT_EQ(NOlm::MOM.size(), 6u);
}

TEST_F(Eigensystem, CurveFilesAreSkipped)
{
    COld square = Columns("square", {{3}});
    COlc c;
    Store({&c, &square}, "0-1");
    EXPECT_EQ(Typed("", NOperate::Eigen), "eval 0: 3\n");
    // The curve file at index 0 gives neither a message nor a result, so the results of the matrix
    // at index 1 follow at 2 and 3.
    EXPECT_EQ(NOlm::FSel.V, (std::vector<unsigned>{2, 3}));
}

// [[1, 1], [1, -1]] times 1e308: eigenvalues +-sqrt(2) 1e308 (by decimal
// arithmetic in python3), eigenvectors those of [[1, 1], [1, -1]] at the
// angles pi/8 and 5 pi/8, up to their signs.
TEST_F(Eigensystem, MatricesNearTheEndsOfTheDoubles)
{
    // Products of two elements would overflow for 1e308 and underflow to zero for 1e-300, which is
    // where the scaling in solve is needed; 1.0 is the ordinary case for comparison.
    for (double scale : {1e308, 1e-300, 1.0}) {
        Clear();
        COld d = Columns("m", {{scale, scale}, {scale, -scale}});
        Store({&d}, "0");
        Typed("", NOperate::Eigen);
        ASSERT_EQ(NOlm::MOM.size(), 3u);
        const CScan& values = D(1).VS[0];
        // Dividing by the scale lets one tolerance serve all three cases. The largest eigenvalue,
        // about 1.414e308, still fits below the largest double, about 1.798e308.
        EXPECT_NEAR(values.y[0] / scale, 1.4142135623730951, 1e-15) << scale;
        EXPECT_NEAR(values.y[1] / scale, -1.4142135623730951, 1e-15) << scale;
        const double c = std::cos(M_PI / 8), s = std::sin(M_PI / 8);
        const std::vector<CScan>& vectors = D(2).VS;
        // Only magnitudes are compared, since either sign of an eigenvector is valid.
        EXPECT_NEAR(std::fabs(vectors[0].y[0]), c, 1e-15) << scale;
        EXPECT_NEAR(std::fabs(vectors[0].y[1]), s, 1e-15) << scale;
        EXPECT_NEAR(std::fabs(vectors[1].y[0]), s, 1e-15) << scale;
        EXPECT_NEAR(std::fabs(vectors[1].y[1]), c, 1e-15) << scale;
    }
}

}  // namespace
