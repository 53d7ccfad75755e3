/*
 * Decides quirks mode from a document type through a chain of tests where the first match settles
 * the answer. The force flag and the name come first, then the system identifier, then the public
 * identifier, whole or by prefix. Identifiers are matched without regard to ASCII case by lowering
 * the input only, so every literal compared here must be in lower case. An absent identifier is
 * not the same as an empty one, and two of the prefixes count only when the system identifier is
 * absent.
 */
#include "commands/publishing/html/quirks.h"

#include <algorithm>

namespace folvaren::html {
namespace {

// Any match gives the same answer, so order is free. The closing "//" ends the name: "-//w3c//dtd
// html 3.2//" does not match an identifier for "html 3.2s".
constexpr std::string_view kQuirksPublicPrefixes[] = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html 2.0 level 1//",
    "-//ietf//dtd html 2.0 level 2//",
    "-//ietf//dtd html 2.0 strict level 1//",
    "-//ietf//dtd html 2.0 strict level 2//",
    "-//ietf//dtd html 2.0 strict//",
    "-//ietf//dtd html 2.0//",
    "-//ietf//dtd html 2.1e//",
    "-//ietf//dtd html 3.0//",
    "-//ietf//dtd html 3.2 final//",
    "-//ietf//dtd html 3.2//",
    "-//ietf//dtd html 3//",
    "-//ietf//dtd html level 0//",
    "-//ietf//dtd html level 1//",
    "-//ietf//dtd html level 2//",
    "-//ietf//dtd html level 3//",
    "-//ietf//dtd html strict level 0//",
    "-//ietf//dtd html strict level 1//",
    "-//ietf//dtd html strict level 2//",
    "-//ietf//dtd html strict level 3//",
    "-//ietf//dtd html strict//",
    "-//ietf//dtd html//",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 html strict//",
    "-//microsoft//dtd internet explorer 2.0 html//",
    "-//microsoft//dtd internet explorer 2.0 tables//",
    "-//microsoft//dtd internet explorer 3.0 html strict//",
    "-//microsoft//dtd internet explorer 3.0 html//",
    "-//microsoft//dtd internet explorer 3.0 tables//",
    "-//netscape comm. corp.//dtd html//",
    "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//",
    "-//w3c//dtd html 3.2//",
    "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//",
    "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
};

// Folds A to Z only and passes other bytes through, independent of the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_lower(std::string_view text, std::string_view prefix) {
  // The size test keeps std::equal from reading past the end of a short text.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) { return p == lower(t); });
}

bool equals_lower(std::string_view text, std::string_view lower_case) {
  // With equal sizes, a matching prefix is the whole text.
  return text.size() == lower_case.size() && starts_with_lower(text, lower_case);
}

}  // namespace

bool is_quirks_document_type(const DocumentType& d) {
  // The name is compared exactly, since DocumentType holds it in lower case; a missing name is
  // empty and so means quirks.
  if (d.force_quirks || d.name != "html") return true;
  if (d.system_id && equals_lower(*d.system_id, "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd")) {
    return true;
  }
  // A plain "html" document type without identifiers ends here, in no quirks.
  if (!d.public_id) return false;
  const std::string_view id = *d.public_id;
  if (equals_lower(id, "-//w3o//dtd w3 html strict 3.0//en//") ||
      equals_lower(id, "-/w3c/dtd html 4.0 transitional/en") || equals_lower(id, "html")) {
    return true;
  }
  // "-//W3C//DTD HTML 3.2 Final//EN" is caught here, whatever language follows the last "//".
  for (std::string_view prefix : kQuirksPublicPrefixes) {
    if (starts_with_lower(id, prefix)) return true;
  }
  // HTML 4.01 Transitional is quirks on its own, but not once a system identifier of any other
  // value accompanies it.
  return !d.system_id && (starts_with_lower(id, "-//w3c//dtd html 4.01 frameset//") ||
                          starts_with_lower(id, "-//w3c//dtd html 4.01 transitional//"));
}

}  // namespace folvaren::html
