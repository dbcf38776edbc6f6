// Registry_p.h - how the registry's font keys are made of fontconfig's
// answers (Registry.cpp): a listed font pattern read into a font file, and
// the values of the TrueType and Type 1 font keys for a list of them.
//
// In platform/posix; used by the fuzz target of these readers. Invariant:
// the providers of the two keys answer with exactly these values for the
// list fontconfig gives.
#pragma once

#include <string>
#include <vector>

#include "win/Registry.h"

typedef struct _FcPattern FcPattern;

namespace zelfonts {

struct FontFile {
  std::string file, family, style, format;
};

// The font of a pattern of fontconfig's list: its file, format and English
// (else first) family and style; false for a pattern without a file, a face
// after the first of a collection, or a variable font.
bool ReadFontPattern(FcPattern* p, FontFile* pFont);
// The TrueType fonts key: "<family> <style> (TrueType)" -> the program's
// name of the file (the first file by list order for a face), single-face
// TrueType files only, with the metric aliases the report templates name.
std::vector<REGISTRY_VALUE> TrueTypeFontValues(const std::vector<FontFile>& fonts);
// The Type 1 fonts key: PFM stem -> "T", the PFM file, the font file; from
// the list's Type 1 fonts with a PFM file beside them and the PFM files in
// the shell's fonts folder.
std::vector<REGISTRY_VALUE> Type1FontValues(const std::vector<FontFile>& list);

}  // namespace zelfonts
