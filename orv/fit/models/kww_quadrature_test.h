// Test support: Kc + i Ks, the cosine and sine transforms of exp(-t^beta)
// over t >= 0, by GSL's Fourier integral over the half axis, as the
// reference of the KWW tables, their models and the series.
#pragma once

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>

#include <cmath>
#include <complex>

namespace orv {

inline double stretched_exponential(double t, void* beta) {
  return std::exp(-std::pow(t, *static_cast<double*>(beta)));
}

inline std::complex<double> qawf_transform(double u, double beta) {
  gsl_function f{stretched_exponential, &beta};
  double part[2] = {0, 0};
  gsl_error_handler_t* old = gsl_set_error_handler_off();
  for (int k = 0; k < 2; ++k) {
    gsl_integration_workspace* work = gsl_integration_workspace_alloc(5000);
    gsl_integration_workspace* cycles = gsl_integration_workspace_alloc(5000);
    gsl_integration_qawo_table* table = gsl_integration_qawo_table_alloc(
        u, 1.0, k == 0 ? GSL_INTEG_COSINE : GSL_INTEG_SINE, 60);
    double abserr = 0;
    gsl_integration_qawf(&f, 0.0, 1e-13, 5000, work, cycles, table, &part[k],
                         &abserr);
    gsl_integration_qawo_table_free(table);
    gsl_integration_workspace_free(cycles);
    gsl_integration_workspace_free(work);
  }
  gsl_set_error_handler(old);
  return {part[0], part[1]};
}

}  // namespace orv
