// XmlMutator.cpp - the structure-aware mutator of the XML fuzz targets (see
// XmlMutator.h), and libFuzzer's LLVMFuzzerCustomMutator for them: the
// target's build says where its XML text starts (ZEL_FUZZ_XML_TEXT_START,
// the bytes of a header before it).
#include "XmlMutator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "XmlFile.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

class Random {
 public:
  explicit Random(unsigned seed) : m_engine(seed) {}
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(m_engine() % n); }
  bool OneIn(size_t n) { return Below(n) == 0; }
  template <typename T>
  T& Pick(std::vector<T>& items) {
    return items[Below(items.size())];
  }

 private:
  std::minstd_rand m_engine;
};

// The parts of a document a change is made to.
struct Tree {
  std::vector<TiXmlElement*> elements;  // the root first
  std::vector<TiXmlAttribute*> attributes;
  std::vector<TiXmlText*> texts;
  std::vector<std::string> values;  // of every attribute and text
  std::vector<std::string> names;   // of every element
};

void Collect(TiXmlElement* element, Tree* tree) {
  tree->elements.push_back(element);
  tree->names.push_back(element->ValueStr());
  for (TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
    tree->attributes.push_back(a);
    tree->values.push_back(a->ValueStr());
  }
  for (TiXmlNode* child = element->FirstChild(); child != nullptr; child = child->NextSibling()) {
    if (TiXmlElement* e = child->ToElement()) {
      Collect(e, tree);
    } else if (TiXmlText* text = child->ToText()) {
      tree->texts.push_back(text);
      tree->values.push_back(text->ValueStr());
    }
  }
}

// Numbers the readers meet at their edges, split at '|': the ends of the
// integer types and of doubles, and what strtod reads beyond numbers.
const char kEdgeNumbers[] =
    "0|-1|127|128|255|256|32767|32768|65535|65536|2147483647|2147483648|-2147483648|-2147483649|4294967296|"
    "9223372036854775807|18446744073709551616|1e308|1e309|-1e308|4.9e-324|1e-7|nan|inf|-inf|0x10| 1|1 |+1|";

std::string EdgeNumber(Random& random) {
  static std::vector<std::string> numbers = [] {
    std::vector<std::string> split(1);
    for (const char* p = kEdgeNumbers; *p != '\0'; ++p) {
      if (*p == '|')
        split.emplace_back();
      else
        split.back() += *p;
    }
    return split;
  }();
  return random.Pick(numbers);
}

// A number written whole (as "%.0f"), with six decimals (as the data files
// write them) or exactly.
enum class Style { kWhole, kDecimals, kExact };
std::string Formatted(double value, Style style) {
  char buffer[400];
  if (style == Style::kExact || !(std::fabs(value) < 1e18))
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
  else
    std::snprintf(buffer, sizeof buffer, style == Style::kWhole ? "%.0f" : "%.6f", value);
  return buffer;
}

// Another number in place of the text of one.
std::string ChangedNumber(const std::string& number, Random& random) {
  const double value = std::strtod(number.c_str(), nullptr);
  const Style style = number.find_first_of(".eE") == std::string::npos ? Style::kWhole : Style::kDecimals;
  switch (random.Below(9)) {
    case 0: return Formatted(value + 1, style);
    case 1: return Formatted(value - 1, style);
    case 2: return Formatted(-value, style);
    case 3: return Formatted(value * 10, style);
    case 4: return Formatted(value / 10, Style::kExact);
    case 5: return Formatted(static_cast<double>(random.Below(2001)) - 1000, style);
    case 6: return Formatted(value, style == Style::kWhole ? Style::kDecimals : Style::kWhole);
    default: return EdgeNumber(random);
  }
}

// Where the numbers of a value stand (start and length): a sign, digits, a
// fraction, an exponent, as in "10pt", "1;1;1;1", "-2.5e3".
std::vector<std::pair<size_t, size_t>> NumbersIn(const std::string& text) {
  std::vector<std::pair<size_t, size_t>> numbers;
  for (size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t start = i;
    if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+')) --start;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E') &&
        (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '-'))
      for (i += 2; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));) ++i;
    numbers.emplace_back(start, i - start);
  }
  return numbers;
}

// A changed value: one of its numbers changed, another value of the
// document, a few bytes changed by the byte mutator, doubled, or emptied.
std::string ChangedValue(const std::string& value, Tree& tree, Random& random) {
  const std::vector<std::pair<size_t, size_t>> numbers = NumbersIn(value);
  if (!numbers.empty() && !random.OneIn(4)) {
    const auto& [start, length] = numbers[random.Below(numbers.size())];
    return value.substr(0, start) + ChangedNumber(value.substr(start, length), random) + value.substr(start + length);
  }
  switch (random.Below(5)) {
    case 0: return random.Pick(tree.values);
    case 1: return value + value;
    case 2: return std::string();
    case 3: return EdgeNumber(random);
    default: {
      std::string bytes = value;
      bytes.resize(value.size() * 2 + 16);
      const size_t n = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(&bytes[0]), value.size(), bytes.size());
      bytes.resize(n);
      return bytes;
    }
  }
}

bool Contains(const TiXmlNode* outer, const TiXmlNode* inner) {
  for (const TiXmlNode* p = inner; p != nullptr; p = p->Parent())
    if (p == outer) return true;
  return false;
}

// One change to the tree; false when the change picked has nothing to work
// on in this document.
bool ChangeTree(Tree& tree, Random& random) {
  TiXmlElement* element = random.Pick(tree.elements);
  const bool root = element == tree.elements.front();
  TiXmlNode* parent = element->Parent();
  switch (random.Below(10)) {
    case 0:
    case 1:
    case 2: {  // an attribute's value
      if (tree.attributes.empty()) return false;
      TiXmlAttribute* a = random.Pick(tree.attributes);
      a->SetValue(ChangedValue(a->ValueStr(), tree, random));
      return true;
    }
    case 3:
    case 4: {  // an element's text
      if (tree.texts.empty()) return false;
      TiXmlText* text = random.Pick(tree.texts);
      text->SetValue(ChangedValue(text->ValueStr(), tree, random));
      return true;
    }
    case 5: {  // the order: the element goes after its next sibling
      TiXmlElement* next = root ? nullptr : element->NextSiblingElement();
      if (next == nullptr) return false;
      parent->InsertAfterChild(next, *element);
      parent->RemoveChild(element);
      return true;
    }
    case 6: {  // the count: copied beside itself, or dropped
      if (root) return false;
      if (random.OneIn(2))
        parent->InsertAfterChild(element, *element);
      else
        parent->RemoveChild(element);
      return true;
    }
    case 7: {  // copied into another element, as its first or last child
      TiXmlElement* into = random.Pick(tree.elements);
      if (root || Contains(element, into)) return false;
      if (random.OneIn(2) && into->FirstChild() != nullptr)
        into->InsertBeforeChild(into->FirstChild(), *element);
      else
        into->InsertEndChild(*element);
      return true;
    }
    case 8: {  // an attribute copied from another element, or one dropped
      if (tree.attributes.empty()) return false;
      if (random.OneIn(3)) {
        TiXmlAttribute* a = element->FirstAttribute();
        if (a == nullptr) return false;
        element->RemoveAttribute(a->Name());
      } else {
        const TiXmlAttribute* a = random.Pick(tree.attributes);
        element->SetAttribute(a->NameTStr(), a->ValueStr());
      }
      return true;
    }
    default: {  // renamed as another element of the document, or given a text
      if (random.OneIn(2)) {
        element->SetValue(random.Pick(tree.names));
      } else {
        if (tree.values.empty() || element->FirstChild() != nullptr) return false;
        element->InsertEndChild(TiXmlText(random.Pick(tree.values)));
      }
      return true;
    }
  }
}

// The element dropped from its parent; false for the root.
bool DropElement(Tree& tree, Random& random) {
  TiXmlElement* element = random.Pick(tree.elements);
  if (element == tree.elements.front()) return false;
  element->Parent()->RemoveChild(element);
  return true;
}

bool HasChildNamed(const TiXmlElement* element, const std::string& name) {
  for (const TiXmlElement* c = element->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
    if (c->ValueStr() == name) return true;
  return false;
}

// A child this document lacks copied from the other one: an element of the
// other whose namesake here has no child of that name gets a copy of it (a
// data file without results gets the results of another); false when the
// documents lack nothing of each other.
bool TakeMissingChild(Tree& tree, Tree& other, Random& random) {
  std::map<std::string, std::vector<const TiXmlElement*>> named;
  for (const TiXmlElement* there : other.elements) named[there->ValueStr()].push_back(there);
  std::vector<std::pair<TiXmlElement*, const TiXmlElement*>> missing;  // where, what
  for (TiXmlElement* here : tree.elements) {
    const auto found = named.find(here->ValueStr());
    if (found == named.end()) continue;
    for (int n = 0; n < 2; ++n) {  // a few of the namesakes: a document may have hundreds
      const TiXmlElement* there = random.Pick(found->second);
      for (const TiXmlElement* c = there->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
        if (!HasChildNamed(here, c->ValueStr())) missing.emplace_back(here, c);
    }
  }
  if (missing.empty()) return false;
  const auto& [where, what] = missing[random.Below(missing.size())];
  where->InsertEndChild(*what);
  return true;
}

// An element of the other document copied into this one: in place of an
// element of its name, or into an element named as its parent there (a
// record of one data file into the root of another), else anywhere.
bool TakeElement(Tree& tree, Tree& other, Random& random) {
  // Any element, or as often one of its ancestors: the records below the
  // root are few among their many elements.
  const TiXmlElement* taken = random.Pick(other.elements);
  int depth = 0;
  for (const TiXmlNode* p = taken->Parent(); p != nullptr && p->ToElement() != nullptr; p = p->Parent()) ++depth;
  for (size_t up = random.OneIn(2) ? random.Below(depth) : 0; up > 0; --up) taken = taken->Parent()->ToElement();
  if (taken == other.elements.front() && other.elements.size() > 1) return false;
  std::vector<TiXmlElement*> sameName, parents;
  const TiXmlElement* parent = taken->Parent() != nullptr ? taken->Parent()->ToElement() : nullptr;
  for (TiXmlElement* e : tree.elements) {
    if (e->ValueStr() == taken->ValueStr() && e != tree.elements.front()) sameName.push_back(e);
    if (parent != nullptr && e->ValueStr() == parent->ValueStr()) parents.push_back(e);
  }
  if (!sameName.empty() && random.OneIn(2)) {
    TiXmlElement* replaced = random.Pick(sameName);
    replaced->Parent()->ReplaceChild(replaced, *taken);
  } else {
    random.Pick(parents.empty() ? tree.elements : parents)->InsertEndChild(*taken);
  }
  return true;
}

// The document printed as the text it came from: a byte order mark (which
// names the encoding) stays.
std::string Printed(const TiXmlDocument& doc, bool bom) {
  TiXmlPrinter printer;
  printer.SetStreamPrinting();
  doc.Accept(&printer);
  return (bom ? "\xEF\xBB\xBF" : "") + std::string(printer.CStr(), printer.Size());
}

bool HasBom(const char* text, size_t length) { return length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0; }

// The XML text of an input: from textStart to the first zero byte.
size_t TextLength(const uint8_t* data, size_t size, size_t textStart) {
  const void* zero = std::memchr(data + textStart, 0, size - textStart);
  return zero != nullptr ? static_cast<const uint8_t*>(zero) - (data + textStart) : size - textStart;
}

bool Parse(TiXmlDocument& doc, const uint8_t* text, size_t length) {
  return XmlParseText(doc, reinterpret_cast<const char*>(text), length, TIXML_DEFAULT_ENCODING) &&
         doc.RootElement() != nullptr;
}

// The text with one change made to its tree, printed in at most room
// bytes; empty when it does not parse or no change fits. When the changes
// tried do not fit, an element is dropped.
std::string Changed(const uint8_t* text, size_t length, size_t room, Random& random) {
  TiXmlDocument parsed;
  if (!Parse(parsed, text, length)) return std::string();
  const bool bom = HasBom(reinterpret_cast<const char*>(text), length);
  for (int attempt = 0; attempt < 12; ++attempt) {
    TiXmlDocument doc(parsed);
    Tree tree;
    Collect(doc.RootElement(), &tree);
    if (!(attempt < 8 ? ChangeTree(tree, random) : DropElement(tree, random))) continue;
    const std::string printed = Printed(doc, bom);
    if (printed.size() <= room) return printed;
  }
  return std::string();
}

// Puts the text in place of data[textStart, textStart + length); the bytes
// after it move. Returns the new size.
size_t Replace(uint8_t* data, size_t size, size_t textStart, size_t length, const std::string& text) {
  const size_t rest = size - textStart - length;
  std::memmove(data + textStart + text.size(), data + textStart + length, rest);
  std::memcpy(data + textStart, text.data(), text.size());
  return textStart + text.size() + rest;
}

}  // namespace

namespace fuzz {

size_t MutateXml(uint8_t* data, size_t size, size_t maxSize, unsigned seed, size_t textStart) {
  Random random(seed);
  if (textStart < size) {
    // Now and then a bit of the header instead.
    if (textStart > 0 && random.OneIn(16)) {
      data[random.Below(textStart)] ^= static_cast<uint8_t>(1u << random.Below(8));
      return size;
    }
    const size_t length = TextLength(data, size, textStart);
    const size_t frame = size - length;  // the header and the bytes after the text
    // Now and then the bytes after the text's end (a file the document
    // names, as a report template's picture) instead.
    const size_t tail = textStart + length + 1;
    if (tail < size && maxSize > tail && random.OneIn(8))
      return tail + LLVMFuzzerMutate(data + tail, size - tail, maxSize - tail);
    const std::string changed = maxSize > frame ? Changed(data + textStart, length, maxSize - frame, random) : "";
    if (!changed.empty()) return Replace(data, size, textStart, length, changed);
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

size_t CrossOverXml(const uint8_t* data, size_t size, const uint8_t* other, size_t otherSize, uint8_t* out,
                    size_t maxOutSize, unsigned seed, size_t textStart) {
  if (textStart >= size || textStart >= otherSize || size > maxOutSize) return 0;
  Random random(seed);
  const size_t length = TextLength(data, size, textStart);
  TiXmlDocument parsed, from;
  if (!Parse(parsed, data + textStart, length) ||
      !Parse(from, other + textStart, TextLength(other, otherSize, textStart)))
    return 0;
  Tree fromTree;
  Collect(from.RootElement(), &fromTree);
  const bool bom = HasBom(reinterpret_cast<const char*>(data) + textStart, length);
  for (int attempt = 0; attempt < 4; ++attempt) {
    TiXmlDocument doc(parsed);
    Tree tree;
    Collect(doc.RootElement(), &tree);
    if (!(random.OneIn(2) && TakeMissingChild(tree, fromTree, random)) && !TakeElement(tree, fromTree, random))
      continue;
    const std::string printed = Printed(doc, bom);
    if (printed.size() + size - length > maxOutSize) continue;
    std::memcpy(out, data, size);
    return Replace(out, size, textStart, length, printed);
  }
  return 0;
}

}  // namespace fuzz

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  return fuzz::MutateXml(data, size, maxSize, seed, ZEL_FUZZ_XML_TEXT_START);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data1, size_t size1, const uint8_t* data2, size_t size2,
                                            uint8_t* out, size_t maxOutSize, unsigned seed) {
  return fuzz::CrossOverXml(data1, size1, data2, size2, out, maxOutSize, seed, ZEL_FUZZ_XML_TEXT_START);
}
