#include "menu/MenuLayout.h"

#include <cmath>

namespace menu {

int RowStep(int count) {
  if (count == 1) return 0;
  const double span = (count >= 7 && count <= 10) ? 400.0 : 60.0 * count;
  return static_cast<int>(std::nearbyint(span / (count - 1.0)));
}

int RowTop(int n, int count) { return static_cast<int>(kFirstRowTop + static_cast<long long>(n - 1) * RowStep(count)); }

}  // namespace menu
