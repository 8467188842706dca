#include "hosting/geometry/matrix.h"

#include "hosting/geometry/math_utils.h"
#include "hosting/log_server.h"

namespace velk::HostingServer {
namespace {

/// Asks `element` row by row.
Matrix Generate(int rows, int columns, auto element) {
    Matrix result(rows, columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            result.Mat[row][column] = element(row, column);
    return result;
}

void SubtractRow(std::vector<double>& from, const std::vector<double>& row, double factor) {
    for (std::size_t column = 0; column < from.size(); ++column)
        from[column] -= factor * row[column];
}

}  // namespace

Matrix::Matrix(int a, int b) : Row(a), Rank(b) {
    if (a < 0 || b < 0)
        throw ArgumentOutOfRangeException(Format("A matrix cannot be {0} by {1}", a, b));
    Mat.assign(a, std::vector<double>(b));
}

double Matrix::Get(int row, int column) const {
    return At(At(Mat, row), column);
}

void Matrix::New() {
    *this = Generate(Row, Rank, [](int, int) { return MathUtils::Next(100); });
}

Matrix Matrix::AddScaled(const Matrix& a, double factor, const char* sizeError) const {
    if (Row != a.Row || Rank != a.Rank) {
        LogServer::Game.Error(sizeError);
        return {Row, Rank};
    }
    return Generate(Row, Rank, [&](int row, int column) { return Get(row, column) + factor * a.Get(row, column); });
}

Matrix& Matrix::Multiply(double a) {
    return *this = Generate(Row, Rank, [&](int row, int column) { return Get(row, column) * a; });
}

Matrix Matrix::Multiply(const Matrix& a) const {
    if (Rank != a.Row) {
        LogServer::Game.Error("Matrix Multiply errors!");
        return {Row, a.Rank};
    }
    return Generate(Row, a.Rank, [&](int row, int column) {
        double sum = 0;
        for (int k = 0; k < Rank; ++k)
            sum += Get(row, k) * a.Get(k, column);
        return sum;
    });
}

Matrix Matrix::Trans() const {
    return Generate(Rank, Row, [this](int row, int column) { return Get(column, row); });
}

Matrix Matrix::Invs() const {
    Elements left = Generate(Row, Row, [this](int row, int column) { return Get(row, column); }).Mat;
    Elements right = Generate(Row, Row, [](int row, int column) { return row == column; }).Mat;
    for (int pivot = 0; pivot < Row; ++pivot) {
        for (int row = 0; row < Row; ++row) {
            if (row == pivot)
                continue;
            const double factor = left[row][pivot] / left[pivot][pivot];
            SubtractRow(left[row], left[pivot], factor);
            SubtractRow(right[row], right[pivot], factor);
        }
    }
    return Generate(Row, Row, [&](int row, int column) { return right[row][column] / left[row][row]; });
}

}  // namespace velk::HostingServer
