/*
 * Evaluates four periodic wave shapes by folding the argument into one period with Phase and
 * taking one linear piece of it, rounded through Currency to four decimals. Example: TRI(-0.5)
 * folds to w = 1.5 and gives 2 * 1.5 - 3 = 0.
 */
#include "game/hazards/periodic.h"

#include <cmath>

#include "game/core/numeric.h"

namespace {

// Position inside the period; negative arguments wrap around like positive ones.
double Phase(double u, double period) { return u - period * std::floor(u / period); }

double Fixed4(double v) { return Currency(v).ToDouble(); }

}  // namespace

double TRAP(double u) {
  const double w = Phase(u, 4);
  if (w < 1) return Fixed4(2 * w);
  if (w < 2) return 2;
  if (w < 3) return Fixed4(6 - 2 * w);
  return 0;
}

double TRI(double u) {
  const double w = Phase(u, 2);
  return Fixed4(w < 1 ? 1 - 2 * w : 2 * w - 3);
}

double PULSE(double u) {
  const double w = Phase(u, 3);
  if (w < 1) return Fixed4(w);
  if (w < 2) return Fixed4(2 - w);
  return 0;
}

double SAW(double u) {
  const double w = Phase(u, 3);
  return Fixed4(w < 1 ? w : 1.5 - w / 2);
}
