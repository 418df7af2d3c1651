#pragma once
// Text helpers of the model: the game's emphasis tags, pronouns by gender, capitalisation, file
// names, mail addresses and star wildcards.

#include <string>
#include <string_view>

#include "models/extensions/Gender.h"
#include "models/extensions/VexlingsTextMode.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

// Every "<em>" and "</em>" turned into the rich-text style of the mode; a mode without tags is a
// KeyNotFoundException.
std::string ApplyVexlingsFormatting(std::string text, VexlingsTextMode mode);

// "[HE]", "[HIS]" and "[HIM]" replaced, in that order, by the gender's pronouns.
std::string FixGenders(std::string text, Gender gender);
// NotSupportedException for a value that names no gender.
std::string HeShe(Gender gender);
std::string HisHer(Gender gender);
std::string HimHer(Gender gender);

// The first character in upper case (invariant rules), the rest unchanged; empty stays empty.
std::string UppercaseFirst(std::string_view text);

// Every character that file names may not hold replaced by "_".
std::string ToValidFilename(std::string inputString);

// Whether the whole text is one mail address (no display name, no surrounding white space).
bool IsValidEmailAddress(std::string_view address);

// An anchored regular expression that matches the text literally except that "*" matches anything.
std::string WildCardToRegex(std::string_view stringWithWildcard);

} // namespace Vexlings::Models::Extensions::ExtensionMethods
