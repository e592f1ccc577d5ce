// The languages the programs are built with, and LABSCREEN_LANG.
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "catalogue_table.h"
#include "labscreen/catalogue.h"
#include "labscreen/cp866.h"

namespace labscreen {

namespace {

// A language's texts by page and Russian text, and by the Russian text alone (the first page's).
struct Table {
  std::map<std::pair<std::string, std::string>, std::string, std::less<>> by_page;
  std::map<std::string, std::string, std::less<>> by_text;
};

const detail::BuiltLanguage* FindLanguage(std::string_view code) {
  for (const detail::BuiltLanguage* l = detail::kBuiltLanguages; l->code; ++l)
    if (code == l->code) return l;
  return nullptr;
}

// A language's table in the programs' CP866, read once.
const Table& TableOf(const detail::BuiltLanguage& language) {
  static std::mutex mutex;
  static std::map<std::string, Table, std::less<>> tables;
  const std::lock_guard lock(mutex);
  const auto known = tables.find(language.code);
  if (known != tables.end()) return known->second;
  Table& t = tables[language.code];
  for (const detail::CatalogueEntry* e = language.table; e->russian; ++e) {
    t.by_page.emplace(std::pair{std::string(e->page), Utf8ToCp866(e->russian)},
                      Utf8ToCp866(e->text));
    t.by_text.emplace(Utf8ToCp866(e->russian), Utf8ToCp866(e->text));
  }
  return t;
}

// The codes built in, for a message: "ru, en".
std::string BuiltCodes() {
  std::string codes = "ru";
  for (const detail::BuiltLanguage* l = detail::kBuiltLanguages; l->code; ++l)
    codes += std::string(", ") + l->code;
  return codes;
}

}  // namespace

Catalogue CatalogueForLanguage(std::string_view language) {
  const detail::BuiltLanguage* built = FindLanguage(language);
  if (!built) return {};
  const Table* table = &TableOf(*built);
  return
      [table](std::string_view page, std::string_view russian) -> std::optional<std::string_view> {
        const auto it = table->by_page.find(std::pair{std::string(page), std::string(russian)});
        if (it != table->by_page.end()) return std::string_view(it->second);
        // A text catalogued without a page (a message, a piece of a text put together with
        // numbers) is the same on every page; so is a text on a page no walk shows it on (a
        // footer under an error message), as another page has it.
        const auto pageless = table->by_page.find(std::pair{std::string(), std::string(russian)});
        if (pageless != table->by_page.end()) return std::string_view(pageless->second);
        const auto elsewhere = table->by_text.find(russian);
        if (elsewhere != table->by_text.end()) return std::string_view(elsewhere->second);
        return std::nullopt;
      };
}

std::string_view ChosenLanguage() {
  const char* env = std::getenv("LABSCREEN_LANG");
  const detail::BuiltLanguage* built = FindLanguage(env ? env : "");
  return built ? built->code : "ru";
}

std::string ChosenLanguageText(std::string_view context, std::string_view utf8) {
  if (const detail::BuiltLanguage* built = FindLanguage(ChosenLanguage())) {
    for (const detail::CatalogueEntry* e = built->table; e->russian; ++e)
      if (context == e->page && utf8 == e->russian) return e->text;
  }
  return std::string(utf8);
}

Catalogue CatalogueFromEnvironment() {
  const char* env = std::getenv("LABSCREEN_LANG");
  const std::string_view language = env ? env : "";
  if (language.empty() || language == "ru") return {};
  if (FindLanguage(language)) return CatalogueForLanguage(language);
  std::string shown;  // the value as far as it is plain letters, for the message
  for (const char c : language.substr(0, 16))
    shown += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ? c : '?';
  std::cerr << "LABSCREEN_LANG: unknown language \"" << shown << "\" (" << BuiltCodes()
            << "); Russian is used\n";
  return {};
}

}  // namespace labscreen
