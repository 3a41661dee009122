// N_("...") marks a literal in a table as a text for translation (po/
// update.sh extracts it); it is looked up with _() where it is drawn (see
// core/Translate.h). The literal itself stays as it is.
#pragma once

#define N_(text) text
