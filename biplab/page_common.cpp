/*
 * Animates a line by redrawing it from its start point, longer at each step.
 */
#include "page_common.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>

namespace biplab {

using namespace labscreen;

void GrowLine(int x0, int y0, int dx, int dy, int count, int pause_ms) {
  for (int k = 0; k < count; ++k) {
    Line(x0, y0, x0 + k * dx, y0 + k * dy);
    Delay(pause_ms);
  }
}

}  // namespace biplab
