#pragma once

namespace biplab {

// The whole program; returns the exit code.
int RunBiplab();

}  // namespace biplab
