#include "shell.h"

#include <labscreen/graph.h>

namespace faultlab {

int RunFaultlab() {
  int driver = labscreen::Detect, mode = 0;
  labscreen::InitGraph(driver, mode, "");
  return labscreen::GraphResult() == labscreen::grOk ? 0 : 1;
}

}  // namespace faultlab
