#pragma once
// The teachers' tools' own words in the language LABSCREEN_LANG chooses. A tool writes its
// Russian texts (UTF-8) as Say("..."), values as %s (in order) or %1$s, %2$s (by number) and
// given apart; in English the catalogue's text under the tool's name (its msgctxt) stands for
// the Russian one, the values filled into it. A text the catalogue lacks stays Russian.
// The template lists every Say("...") of the tools' sources (tools/gallery/pot_tools.cpp).
#include <initializer_list>
#include <string>
#include <string_view>

#include "labscreen/catalogue.h"
#include "labscreen/cp866.h"
#include "labscreen/fill_form.h"

namespace tools {

using labscreen::FillForm;

class Words {
 public:
  explicit Words(std::string_view tool) : tool_(tool) {}

  // A language other than Russian is chosen ("en").
  bool Translated() const { return labscreen::ChosenLanguage() != "ru"; }
  // The chosen language's code, for <html lang>.
  std::string Language() const { return std::string(labscreen::ChosenLanguage()); }

  // The text in the chosen language, its values filled in.
  std::string operator()(std::string_view russian,
                         std::initializer_list<std::string_view> values = {}) const {
    std::string form(russian);
    if (Translated()) {
      const labscreen::Catalogue catalogue =
          labscreen::CatalogueForLanguage(labscreen::ChosenLanguage());
      if (catalogue) {
        if (const auto translated = catalogue(tool_, labscreen::Utf8ToCp866(russian)))
          form = labscreen::Cp866ToUtf8(*translated);
      }
    }
    if (values.size() == 0 && form.find('%') == std::string::npos) return form;
    return FillForm(form, values);
  }

  // "1 вопрос", "3 вопроса", "11 вопросов"; in another language (English) "1 question",
  // "3 questions" from the translations of the first and the last form.
  std::string Counted(long long n, std::string_view one, std::string_view few,
                      std::string_view many) const {
    if (Translated()) return std::to_string(n) + " " + (*this)(n == 1 ? one : many);
    const long long tens = n % 100, units = n % 10;
    const std::string_view word = tens >= 11 && tens <= 14   ? many
                                  : units == 1               ? one
                                  : units >= 2 && units <= 4 ? few
                                                             : many;
    return std::to_string(n) + " " + std::string(word);
  }

 private:
  std::string tool_;
};

}  // namespace tools
