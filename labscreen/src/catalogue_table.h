#pragma once
// The translations the programs are built with, one table per language made from its PO file
// (po/po_to_cpp.cmake), ended by an entry of null pointers.

namespace labscreen::detail {

struct CatalogueEntry {
  const char* page;  // msgctxt: the page's name, empty for texts outside pages
  const char* russian;
  const char* text;
};

extern const CatalogueEntry kCatalogueEn[];

}  // namespace labscreen::detail
