#pragma once

namespace faultlab {

// The whole program; returns the exit code.
int RunFaultlab();

}  // namespace faultlab
