// XmlMutator.h - the mutator of the fuzz targets whose input is an XML
// document (data files, settings, user units, translator documents, report
// templates, the XML values' documents, skin definitions). libFuzzer's byte mutations mostly break the markup, so the
// inputs stay in the XML parser and seldom reach the readers behind it.
// This one changes the document's tree instead: parsed as the readers
// parse it, changed in one place and printed again.
//
// Linked into those targets by the fuzz build only (XmlMutator.cpp defines
// libFuzzer's LLVMFuzzerCustomMutator and LLVMFuzzerCustomCrossOver for
// them); the replay build of the normal tests has no mutator.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Mutates the input in place and returns its new size, at most maxSize.
// The XML text runs from byte textStart to the first zero byte (or the
// end); the bytes before and after it are kept. One change is made to the
// text's tree: an attribute's value or an element's text changed (a number
// in it, another value of the document, a few bytes), an element moved
// among its siblings, copied, dropped, copied into another element or
// renamed, an attribute copied from another element or dropped (an element
// dropped when the changes tried do not fit in maxSize). Instead, one call
// in sixteen flips a bit of the bytes before the text, and one in eight
// hands the bytes after its end to libFuzzer's byte mutator. A text that
// does not parse goes to that mutator whole.
size_t MutateXml(uint8_t* data, size_t size, size_t maxSize, unsigned seed, size_t textStart);

// Writes into out (at most maxOutSize bytes) the input data with an element
// of the other input's document copied into its document: in place of an
// element of the same name, or into an element named as the copied one's
// parent (so that a record one input lacks comes from another), else into
// any element. Returns the size written; 0 when either text does not parse
// or the result does not fit.
size_t CrossOverXml(const uint8_t* data, size_t size, const uint8_t* other, size_t otherSize, uint8_t* out,
                    size_t maxOutSize, unsigned seed, size_t textStart);

}  // namespace fuzz
