// The text catalogue every drawn text passes through.
#include "labscreen/catalogue.h"

#include <utility>

#include "labscreen/page.h"

namespace labscreen {

namespace {

// Built from the environment on first use; SetCatalogue replaces the same object.
Catalogue& TheCatalogue() {
  static Catalogue catalogue = CatalogueFromEnvironment();
  return catalogue;
}

}  // namespace

void SetCatalogue(Catalogue catalogue) { TheCatalogue() = std::move(catalogue); }

std::string_view CatalogueText(std::string_view cp866_text) {
  const Catalogue& catalogue = TheCatalogue();
  // With no catalogue, an empty text or no translation found, the caller gets its own view back.
  if (!catalogue || cp866_text.empty()) return cp866_text;
  return catalogue(CurrentPageName(), cp866_text).value_or(cp866_text);
}

std::string_view TextPiece(std::string_view cp866_piece) {
  const Catalogue& catalogue = TheCatalogue();
  if (!catalogue || cp866_piece.empty()) return cp866_piece;
  // Looked up under an empty page name, so the result does not depend on the page named last.
  return catalogue("", cp866_piece).value_or(cp866_piece);
}

}  // namespace labscreen
