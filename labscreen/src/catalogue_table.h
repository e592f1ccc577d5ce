#pragma once
// The translations the programs are built with, one table per language made from its PO file
// (po/po_to_cpp.cmake), each ended by an entry of null pointers.

namespace labscreen::detail {

struct CatalogueEntry {
  const char* page;  // msgctxt: the page's name, empty for texts outside pages
  const char* russian;
  const char* text;
};

// A language built in: its code (the PO file's name) and its table.
struct BuiltLanguage {
  const char* code;
  const CatalogueEntry* table;
};

// The languages built in, ended by an entry of null pointers.
extern const BuiltLanguage kBuiltLanguages[];

}  // namespace labscreen::detail
