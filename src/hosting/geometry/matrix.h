#pragma once

#include <vector>

namespace velk::HostingServer {

/// A small dense matrix. An operand of the wrong size is logged and gives a zero matrix.
class Matrix {
public:
    using Elements = std::vector<std::vector<double>>;

    /// `a` rows of `b` zeros.
    Matrix(int a, int b);

    /// Fills it with random whole numbers from 0 to 99.
    void New();
    /// `Row` and `Rank` stay; an operation that then misses an element throws `IndexOutOfRangeException`.
    void Init(Elements i) { Mat = std::move(i); }

    Matrix Plus(const Matrix& a) const { return AddScaled(a, 1, "MatrixAdd error!"); }
    Matrix Minus(const Matrix& a) const { return AddScaled(a, -1, "MatrixMinus error!"); }
    /// In place.
    Matrix& Multiply(double a);
    Matrix Multiply(const Matrix& a) const;
    Matrix Trans() const;
    /// The inverse of a square matrix. It does not pivot: a zero on the diagonal gives elements that are not finite.
    Matrix Invs() const;

    int Row;
    /// The number of columns.
    int Rank;
    Elements Mat;

private:
    double Get(int row, int column) const;
    Matrix AddScaled(const Matrix& a, double factor, const char* sizeError) const;
};

}  // namespace velk::HostingServer
