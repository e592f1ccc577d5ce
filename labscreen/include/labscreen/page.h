#pragma once
// Page names in the trace. A shell names each page just before it shows it; every key wait
// then belongs to the page named last before it (tests and the page gallery read it so).
#include <string_view>

namespace labscreen {

// Writes the trace line `page <ms> <procedure>`.
void NamePage(std::string_view procedure);

// A page procedure with its name, as the shells' tables hold it; write it LABSCREEN_PAGE(Proc).
struct NamedPage {
  void (*show)();
  std::string_view name;

  void Show() const {
    NamePage(name);
    show();
  }
};

}  // namespace labscreen

// The page procedure `procedure` with its name, from one token.
#define LABSCREEN_PAGE(procedure) (::labscreen::NamedPage{procedure, #procedure})
// The name of a page procedure that takes arguments; the procedure must exist.
#define LABSCREEN_PAGE_NAME(procedure) \
  (static_cast<void>(&procedure), ::std::string_view(#procedure))
