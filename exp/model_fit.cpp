// Least squares by modified Gram-Schmidt orthogonalisation (with one reorthogonalisation of
// each column): every column, made orthogonal to the mean and the columns before it, takes
// its component out of the response; a term's sum of squares is the sum of its columns'
// squared components.
#include "exp/model_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace design {
namespace {

// A column whose part outside the earlier columns is below this share of its squares is
// taken as spanned by them (for columns of +1/-1 or of level indicators rounding leaves
// some 1e-15 of it).
constexpr double kSpannedShare = 1.0e-9;

double dot(const std::vector<double>& a, const std::vector<double>& b, int n) {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += a[size_t(i)] * b[size_t(i)];
    return s;
}

}  // namespace

TermFit fit_terms(const ModelColumns& model, const std::vector<double>& response,
                  const std::vector<int>& terms) {
    const int n = std::min<int>(model.runs, int(response.size()));
    TermFit fit;
    if (n <= 0) return fit;
    std::vector<std::vector<double>> basis;
    basis.emplace_back(size_t(n), 1.0 / std::sqrt(double(n)));
    std::vector<double> left(response.begin(), response.begin() + n);
    double mean = 0.0;
    for (int i = 0; i < n; ++i) mean += (left[size_t(i)] - mean) / double(i + 1);
    for (double& y : left) y -= mean;
    for (int t : terms) {
        double added = 0.0;
        int degrees = 0;
        for (size_t c = 0; c < model.columns.size(); ++c) {
            if (model.term[c] != t || int(model.columns[c].size()) < n) continue;
            std::vector<double> v(model.columns[c].begin(), model.columns[c].begin() + n);
            const double original = dot(v, v, n);
            if (!(original > 0.0)) continue;
            for (int pass = 0; pass < 2; ++pass)
                for (const auto& q : basis) {
                    const double p = dot(q, v, n);
                    for (int i = 0; i < n; ++i) v[size_t(i)] -= p * q[size_t(i)];
                }
            const double outside = dot(v, v, n);
            if (!(outside > kSpannedShare * original)) continue;
            const double norm = std::sqrt(outside);
            for (double& x : v) x /= norm;
            const double component = dot(v, left, n);
            for (int i = 0; i < n; ++i) left[size_t(i)] -= component * v[size_t(i)];
            added += component * component;
            ++degrees;
            basis.push_back(std::move(v));
        }
        fit.squares.push_back(added);
        fit.degrees.push_back(degrees);
    }
    fit.rank = int(basis.size());
    fit.residual = dot(left, left, n);
    return fit;
}

double adjusted_squares(const ModelColumns& model, const std::vector<double>& response,
                        std::vector<int> others, int term, int& degrees) {
    others.erase(std::remove(others.begin(), others.end(), term), others.end());
    others.push_back(term);
    const TermFit fit = fit_terms(model, response, others);
    degrees = fit.degrees.back();
    return fit.squares.back();
}

}  // namespace design
