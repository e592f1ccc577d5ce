#pragma once
// A program's own lines in the trace (LABSCREEN_TRACE): `kind <ms> field...`, fields
// separated by a tab, each CP866 text written as UTF-8 with \t, \n, \\ escaped.
#include <string>
#include <string_view>
#include <vector>

namespace labscreen {

void TraceRecord(std::string_view kind, const std::vector<std::string>& cp866_fields);

}  // namespace labscreen
