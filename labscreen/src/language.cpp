// The languages the programs are built with, and LABSCREEN_LANG.
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <utility>

#include "catalogue_table.h"
#include "labscreen/catalogue.h"
#include "labscreen/cp866.h"

namespace labscreen {

namespace {

using Table = std::map<std::pair<std::string, std::string>, std::string, std::less<>>;

// The table in the programs' CP866, read once.
const Table& EnglishTable() {
  static const Table table = [] {
    Table t;
    for (const detail::CatalogueEntry* e = detail::kCatalogueEn; e->russian; ++e)
      t.emplace(std::pair{std::string(e->page), Utf8ToCp866(e->russian)}, Utf8ToCp866(e->text));
    return t;
  }();
  return table;
}

}  // namespace

Catalogue CatalogueForLanguage(std::string_view language) {
  if (language != "en") return {};
  return [](std::string_view page, std::string_view russian) -> std::optional<std::string_view> {
    const Table& table = EnglishTable();
    auto it = table.find(std::pair{std::string(page), std::string(russian)});
    // A text catalogued without a page (a message, a piece of a text put together with numbers)
    // is the same on every page.
    if (it == table.end()) it = table.find(std::pair{std::string(), std::string(russian)});
    if (it == table.end()) return std::nullopt;
    return std::string_view(it->second);
  };
}

std::string_view ChosenLanguage() {
  const char* env = std::getenv("LABSCREEN_LANG");
  return env && std::string_view(env) == "en" ? "en" : "ru";
}

Catalogue CatalogueFromEnvironment() {
  const char* env = std::getenv("LABSCREEN_LANG");
  const std::string_view language = env ? env : "";
  if (language.empty() || language == "ru") return {};
  if (language == "en") return CatalogueForLanguage(language);
  std::string shown;  // the value as far as it is plain letters, for the message
  for (const char c : language.substr(0, 16))
    shown += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ? c : '?';
  std::cerr << "LABSCREEN_LANG: unknown language \"" << shown << "\" (ru, en); Russian is used\n";
  return {};
}

}  // namespace labscreen
