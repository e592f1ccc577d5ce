#pragma once
// The text catalogue. Every text a page draws or writes (OutTextXY, Write, WriteLn, and so the
// question engine's texts) passes through CatalogueText on its way to the screen; with a catalogue
// set, the catalogue may give another text in its place. A text is found as gettext finds it:
// the context is the name of the page named last (NamePage), the key is the Russian text
// itself, CP866 as the page draws it. Without a catalogue every text stays as written.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace labscreen {

// Gives the text to draw for `russian` on the page `page_name`, or nothing to keep the Russian
// text. The text given must live as long as the catalogue is set.
using Catalogue = std::function<std::optional<std::string_view>(std::string_view page_name,
                                                                std::string_view russian)>;

// Sets the catalogue every text passes through; an empty one restores the Russian texts.
void SetCatalogue(Catalogue catalogue);

// The catalogue of a language the programs are built with ("en"); empty (Russian) for others.
// A text catalogued without a page (a message, a piece of a text put together with numbers)
// stands for it on every page that has no entry of its own; failing that, a text takes the
// translation another page gives it (a page reached on a path no walk takes).
Catalogue CatalogueForLanguage(std::string_view language);
// The catalogue LABSCREEN_LANG chooses: "en" English; unset, empty or "ru" Russian; any other
// value Russian with one line on stderr. The catalogue starts as this one.
Catalogue CatalogueFromEnvironment();
// The language LABSCREEN_LANG chooses, as above: "en" or "ru". Files a lab reads in its
// language (muxlab's questions) follow it.
std::string_view ChosenLanguage();

// A text outside the pages (the window's title) in the language LABSCREEN_LANG chooses: the
// catalogue's translation under `context` of the Russian `utf8`, or the text itself. UTF-8.
std::string ChosenLanguageText(std::string_view context, std::string_view utf8);

// The text to draw for `cp866_text` on the current page: the catalogue's, or the text itself.
std::string_view CatalogueText(std::string_view cp866_text);

// A piece of a text a page puts together with numbers or names that differ from run to run
// ("Значение " + value + " вне пределов 0-" + max): write each piece as
// TextPiece("Значение "_cp866) where it is joined. Each piece is catalogued on its own, without a
// page (scripts/make-pot finds them in the sources), and the text put together is not.
std::string_view TextPiece(std::string_view cp866_piece);

}  // namespace labscreen
