// The Hotelling data pass: the samples formed from the cases (or each case one individual
// observation), their sizes, means and co-moments by one-pass updates; the standards (mean
// vector and covariance matrix) pooled from the samples, taken from all observations or
// read from a standards matrix file; the inversion by sweeping and T² of every sample.
#pragma once

#include <cstdint>

#include "qua/hotelling/hotelling_data.h"

namespace qua {

// Status codes of the pass.
constexpr int16_t kT2Ok = 0;
constexpr int16_t kT2EmptySample = 1;
constexpr int16_t kT2SampleBelow2 = 2;
constexpr int16_t kT2NoVariance = 3;
constexpr int16_t kT2FileRefused = 4;
constexpr int16_t kT2SampleTooLarge = 7;
constexpr int16_t kT2TooFewCases = 8;
constexpr int16_t kT2CaseBeyondCodes = 9;
constexpr int16_t kT2Singular = 11;
constexpr int16_t kT2Stopped = 99;
// Warnings.
constexpr int16_t kT2NoSpread = 1;
constexpr int16_t kT2OnlyFirst200 = 3;

// A pivot not above this fraction of its variable's variance ends the inversion: with
// means and co-moments held in single precision a smaller residual cannot be told from 0.
constexpr double kRelativePivot = 1.0e-6;

// The pass over the open data file for the definition; results in the work area and the
// chart options' sample count, equal-sizes flag and average sample size.
void reduce_hotelling_samples(int16_t& warning, int16_t& status);

// Pools the standards of k samples of p variables (each sample weighing the same): means of
// the sample means, averages of the sample variances and covariances. kT2Ok, or
// kT2SampleBelow2; a sample without spread in a variable sets the warning and is pooled.
int16_t pool_sample_standards(HotellingWorkArea& w, int k, int p, int16_t& warning);

// One sweep of the packed p×p matrix a on pivot k (1-based): kT2Singular, with a unchanged,
// when |a(k,k)| is not above kRelativePivot times `scale` (the variable's variance).
int16_t sweep_inverse(double* a, int p, int k, double scale);

// w.p (S) inverted in place into S⁻¹ by sweeping every pivot; w.q holds S. kT2Ok or
// kT2Singular.
int16_t invert_standards(HotellingWorkArea& w, int p);

// T² of samples 1 to k: (x̄ − m)ᵀ S⁻¹ (x̄ − m), times `scale`.
void compute_t2(HotellingWorkArea& w, int k, int p, double scale);

}  // namespace qua
