# A lab's window title and icon as a source of its own: the function LabWindowIdentity()
# that the lab's main() calls before the graphics start. The icon's PNG is embedded.
function(labscreen_window_identity target title icon_png)
  file(READ "${icon_png}" bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
  string(REPLACE "\\" "\\\\" title "${title}")
  string(REPLACE "\"" "\\\"" title "${title}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_identity.cpp")
  file(CONFIGURE OUTPUT "${out}" CONTENT "// Generated from the lab's title and icon.
#include <labscreen/graph.h>

namespace {
const unsigned char kIcon[] = {
    ${bytes}
};
}  // namespace

void LabWindowIdentity() { labscreen::SetWindowIdentity(\"${title}\", kIcon, sizeof kIcon); }
" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${icon_png}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
