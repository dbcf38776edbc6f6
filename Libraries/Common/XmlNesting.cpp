// XmlNesting.cpp - the depth of element nesting that TinyXML's recursive
// parser reaches on a text, found without recursion (see XmlFile.h).
//
// TinyXML 2.6.2 recurses once for every element it meets inside another, so
// a deep document overflows the stack before any check on the tree can run.
// A scan of its own reading (tags, quotes, comments) could be walked around:
// TinyXML reads a declaration's attribute values quoted, steps over whole
// UTF-8 sequences (swallowing the '<' after a lead byte) and stops at its
// first error. So this file follows TinyXML's parser function by function
// (Document, Identify, Element, ReadValue, Attribute, Text, Comment, Unknown,
// Declaration, ReadText, GetChar, GetEntity, SkipWhiteSpace) on the same
// bytes, the same encoding switch (a UTF-8 byte order mark, the encoding
// named by the first declaration) and the same classification functions,
// and counts each element where TinyXML would create one. Texts and values
// are read but not kept, except a declaration's encoding value; names are
// pointers into the text, and the attribute names of one tag (TinyXML
// refuses a name given twice) go into a list reused from tag to tag. The
// differential fuzz target tests/fuzz/fuzz_xmlnesting.cpp holds this
// against the tree that the library builds.
#include "XmlFile.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

const unsigned char kLead0 = 0xefU, kLead1 = 0xbbU, kLead2 = 0xbfU;

class CParseMirror {
 public:
  CParseMirror(TiXmlEncoding encoding, int nLimit)
      : m_encoding(encoding), m_nLimit(nLimit), m_bCondense(TiXmlBase::IsWhiteSpaceCondensed()) {}

  // TiXmlDocument::Parse: the deepest nesting reached, at most m_nLimit + 1.
  int Document(const char* p);

 private:
  enum class Node { Declaration, Comment, Cdata, Unknown, Element };

  // One element whose content is being read: its end tag is "</" + name.
  struct Open {
    const char* name;
    size_t length;
  };

  static bool IsWhiteSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r'; }
  static bool IsAlpha(unsigned char c) { return c < 127 ? std::isalpha(c) != 0 : true; }
  static bool IsAlphaNum(unsigned char c) { return c < 127 ? std::isalnum(c) != 0 : true; }
  // TiXmlBase::ToLower: the same call for every byte in either encoding.
  static int ToLower(int v) { return std::tolower(v); }

  bool Utf8() const { return m_encoding == TIXML_ENCODING_UTF8; }
  static bool StringEqual(const char* p, const char* tag, bool ignoreCase);
  // The first mark at or after p, else the end of the text: the loop
  // "while (p && *p && !StringEqual(p, mark, false)) ++p;" of TinyXML.
  static const char* SkipTo(const char* p, const char* mark);
  const char* SkipWhiteSpace(const char* p) const;
  static const char* ReadName(const char* p, std::string_view* pName);
  const char* GetEntity(const char* p, char* value, int* length) const;
  const char* GetChar(const char* p, char* value, int* length) const;
  // pText NULL: the text is read but not kept.
  const char* ReadText(const char* p, std::string* pText, bool trimWhiteSpace, const char* endTag) const;
  bool Identify(const char* p, Node* pNode) const;
  // pValue NULL: the value is read but not kept.
  const char* Attribute(const char* p, std::string_view* pName, std::string* pValue) const;
  const char* Text(const char* p, bool cdata) const;
  const char* Comment(const char* p) const;
  const char* Unknown(const char* p) const;
  const char* Declaration(const char* p, std::string* pEncoding) const;
  const char* Leaf(Node node, const char* p) const;
  const char* Element(const char* p);
  // The start tag of an element at p: FALSE when TinyXML fails there; else
  // *pEnd after it and *pOpen TRUE when content follows ('>', not "/>").
  BOOL StartTag(const char* p, const char** pEnd, BOOL* pOpen, Open* pElement);
  // FALSE when the tag being read has an attribute of that name already;
  // else the name is added to the tag's names.
  bool AddAttributeName(std::string_view name);
  // Counts an element at depth nDepth; FALSE once beyond the limit.
  bool Count(int nDepth) {
    if (nDepth > m_nMax) m_nMax = nDepth;
    return m_nMax <= m_nLimit;
  }

  TiXmlEncoding m_encoding;
  const int m_nLimit;
  const bool m_bCondense;
  int m_nMax = 0;
  // The attribute names of the tag being read: a list while it is short, a
  // set beyond that (so that a tag with very many attributes stays linear).
  std::vector<std::string_view> m_attributeNames;
  std::unordered_set<std::string_view> m_attributeNameSet;
};

const size_t kAttributeListMax = 16;

const char* CParseMirror::SkipTo(const char* p, const char* mark) {
  const char* found = std::strstr(p, mark);
  return found ? found : p + std::strlen(p);
}

bool CParseMirror::StringEqual(const char* p, const char* tag, bool ignoreCase) {
  if (!p || !*p) return false;
  const char* q = p;
  if (ignoreCase) {
    while (*q && *tag && ToLower(*q) == ToLower(*tag)) ++q, ++tag;
  } else {
    while (*q && *tag && *q == *tag) ++q, ++tag;
  }
  return *tag == 0;
}

const char* CParseMirror::SkipWhiteSpace(const char* p) const {
  if (!p || !*p) return nullptr;
  if (Utf8()) {
    while (*p) {
      const auto* pU = reinterpret_cast<const unsigned char*>(p);
      if (pU[0] == kLead0 && ((pU[1] == kLead1 && pU[2] == kLead2) || (pU[1] == 0xbfU && pU[2] == 0xbeU) ||
                              (pU[1] == 0xbfU && pU[2] == 0xbfU))) {
        p += 3;
        continue;
      }
      if (IsWhiteSpace(*p))
        ++p;
      else
        break;
    }
  } else {
    while (*p && IsWhiteSpace(*p)) ++p;
  }
  return p;
}

const char* CParseMirror::ReadName(const char* p, std::string_view* pName) {
  *pName = std::string_view();
  if (p && *p && (IsAlpha(static_cast<unsigned char>(*p)) || *p == '_')) {
    const char* start = p;
    while (p && *p && (IsAlphaNum(static_cast<unsigned char>(*p)) || *p == '_' || *p == '-' || *p == '.' || *p == ':'))
      ++p;
    *pName = std::string_view(start, static_cast<size_t>(p - start));
    return p;
  }
  return nullptr;
}

const char* CParseMirror::GetEntity(const char* p, char* value, int* length) const {
  *length = 0;
  if (*(p + 1) && *(p + 1) == '#' && *(p + 2)) {
    unsigned long ucs = 0;
    ptrdiff_t delta = 0;
    unsigned mult = 1;
    if (*(p + 2) == 'x') {
      if (!*(p + 3)) return nullptr;
      const char* q = std::strchr(p + 3, ';');
      if (!q || !*q) return nullptr;
      delta = q - p;
      --q;
      while (*q != 'x') {
        if (*q >= '0' && *q <= '9')
          ucs += mult * static_cast<unsigned>(*q - '0');
        else if (*q >= 'a' && *q <= 'f')
          ucs += mult * static_cast<unsigned>(*q - 'a' + 10);
        else if (*q >= 'A' && *q <= 'F')
          ucs += mult * static_cast<unsigned>(*q - 'A' + 10);
        else
          return nullptr;
        mult *= 16;
        --q;
      }
    } else {
      const char* q = std::strchr(p + 2, ';');
      if (!q || !*q) return nullptr;
      delta = q - p;
      --q;
      while (*q != '#') {
        if (*q >= '0' && *q <= '9')
          ucs += mult * static_cast<unsigned>(*q - '0');
        else
          return nullptr;
        mult *= 10;
        --q;
      }
    }
    if (Utf8()) {
      // TiXmlBase::ConvertUTF32ToUTF8.
      static const unsigned long kFirst[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
      int n = ucs < 0x80 ? 1 : ucs < 0x800 ? 2 : ucs < 0x10000 ? 3 : ucs < 0x200000 ? 4 : 0;
      *length = n;
      for (int i = n - 1; i > 0; --i) {
        value[i] = static_cast<char>((ucs | 0x80) & 0xBF);
        ucs >>= 6;
      }
      if (n) value[0] = static_cast<char>(ucs | kFirst[n]);
    } else {
      *value = static_cast<char>(ucs);
      *length = 1;
    }
    return p + delta + 1;
  }
  static const struct {
    const char* text;
    size_t length;
    char chr;
  } kEntities[] = {{"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''}};
  for (const auto& e : kEntities) {
    if (std::strncmp(e.text, p, e.length) == 0) {
      *value = e.chr;
      *length = 1;
      return p + e.length;
    }
  }
  *value = *p;  // TinyXML leaves *length 0: the '&' is dropped
  return p + 1;
}

const char* CParseMirror::GetChar(const char* p, char* value, int* length) const {
  *length = Utf8() ? TiXmlBase::utf8ByteTable[static_cast<unsigned char>(*p)] : 1;
  if (*length == 1) {
    if (*p == '&') return GetEntity(p, value, length);
    *value = *p;
    return p + 1;
  }
  if (*length) {
    for (int i = 0; p[i] && i < *length; ++i) value[i] = p[i];
    return p + *length;  // even past a terminating zero, as TinyXML does
  }
  return nullptr;
}

const char* CParseMirror::ReadText(const char* p, std::string* pText, bool trimWhiteSpace, const char* endTag) const {
  if (pText) pText->clear();
  if (!trimWhiteSpace || !m_bCondense) {
    const char chEnd = endTag[0];
    const bool bOneByteEnd = endTag[1] == '\0';
    while (p && *p && !(bOneByteEnd ? *p == chEnd : StringEqual(p, endTag, false))) {
      if (!Utf8() && *p != '&') {
        // GetChar's reading of a plain byte in the legacy encoding.
        if (pText) *pText += *p;
        ++p;
        continue;
      }
      int len = 0;
      char c[4] = {0, 0, 0, 0};
      p = GetChar(p, c, &len);
      if (pText) pText->append(c, static_cast<size_t>(len));
    }
  } else {
    bool whitespace = false;
    p = SkipWhiteSpace(p);
    while (p && *p && !StringEqual(p, endTag, false)) {
      if (IsWhiteSpace(*p)) {
        whitespace = true;
        ++p;
      } else {
        if (whitespace) {
          if (pText) *pText += ' ';
          whitespace = false;
        }
        int len = 0;
        char c[4] = {0, 0, 0, 0};
        p = GetChar(p, c, &len);
        if (pText) pText->append(c, static_cast<size_t>(len));
      }
    }
  }
  if (p && *p) p += std::strlen(endTag);
  return (p && *p) ? p : nullptr;
}

bool CParseMirror::Identify(const char* p, Node* pNode) const {
  p = SkipWhiteSpace(p);
  if (!p || !*p || *p != '<') return false;
  if (StringEqual(p, "<?xml", true))
    *pNode = Node::Declaration;
  else if (StringEqual(p, "<!--", false))
    *pNode = Node::Comment;
  else if (StringEqual(p, "<![CDATA[", false))
    *pNode = Node::Cdata;
  else if (StringEqual(p, "<!", false))
    *pNode = Node::Unknown;
  else if (IsAlpha(static_cast<unsigned char>(*(p + 1))) || *(p + 1) == '_')
    *pNode = Node::Element;
  else
    *pNode = Node::Unknown;
  return true;
}

const char* CParseMirror::Attribute(const char* p, std::string_view* pName, std::string* pValue) const {
  if (pValue) pValue->clear();
  p = SkipWhiteSpace(p);
  if (!p || !*p) return nullptr;
  p = ReadName(p, pName);
  if (!p || !*p) return nullptr;
  p = SkipWhiteSpace(p);
  if (!p || !*p || *p != '=') return nullptr;
  ++p;
  p = SkipWhiteSpace(p);
  if (!p || !*p) return nullptr;
  if (*p == '\'') return ReadText(p + 1, pValue, false, "'");
  if (*p == '"') return ReadText(p + 1, pValue, false, "\"");
  while (p && *p && !IsWhiteSpace(*p) && *p != '/' && *p != '>') {
    if (*p == '\'' || *p == '"') return nullptr;
    if (pValue) *pValue += *p;
    ++p;
  }
  return p;
}

const char* CParseMirror::Text(const char* p, bool cdata) const {
  if (cdata || StringEqual(p, "<![CDATA[", false)) {
    if (!StringEqual(p, "<![CDATA[", false)) return nullptr;
    p = SkipTo(p + 9, "]]>");
    return ReadText(p, nullptr, false, "]]>");
  }
  p = ReadText(p, nullptr, true, "<");
  if (p && *p) return p - 1;
  return nullptr;
}

const char* CParseMirror::Comment(const char* p) const {
  p = SkipWhiteSpace(p);
  if (!StringEqual(p, "<!--", false)) return nullptr;
  p = SkipTo(p + 4, "-->");
  if (p && *p) p += 3;
  return p;
}

const char* CParseMirror::Unknown(const char* p) const {
  p = SkipWhiteSpace(p);
  if (!p || !*p || *p != '<') return nullptr;
  ++p;
  while (p && *p && *p != '>') ++p;
  if (p && *p == '>') return p + 1;
  return p;
}

const char* CParseMirror::Declaration(const char* p, std::string* pEncoding) const {
  pEncoding->clear();
  p = SkipWhiteSpace(p);
  if (!p || !*p || !StringEqual(p, "<?xml", true)) return nullptr;
  p += 5;
  std::string_view name;
  std::string value;
  while (p && *p) {
    if (*p == '>') return p + 1;
    p = SkipWhiteSpace(p);
    if (!p || !*p) break;  // the library's fix of CVE-2023-34194
    if (StringEqual(p, "version", true) || StringEqual(p, "standalone", true)) {
      p = Attribute(p, &name, nullptr);
    } else if (StringEqual(p, "encoding", true)) {
      p = Attribute(p, &name, &value);
      *pEncoding = value;
    } else {
      while (p && *p && *p != '>' && !IsWhiteSpace(*p)) ++p;
    }
  }
  return nullptr;
}

const char* CParseMirror::Leaf(Node node, const char* p) const {
  switch (node) {
    case Node::Declaration: {
      std::string encoding;
      return Declaration(p, &encoding);
    }
    case Node::Comment: return Comment(p);
    case Node::Cdata: return Text(p, true);
    default: return Unknown(p);
  }
}

bool CParseMirror::AddAttributeName(std::string_view name) {
  if (m_attributeNames.size() < kAttributeListMax) {
    for (const std::string_view& other : m_attributeNames)
      if (other == name) return false;
    m_attributeNames.push_back(name);
    if (m_attributeNames.size() == kAttributeListMax)
      m_attributeNameSet.insert(m_attributeNames.begin(), m_attributeNames.end());
    return true;
  }
  return m_attributeNameSet.insert(name).second;
}

BOOL CParseMirror::StartTag(const char* p, const char** pEnd, BOOL* pOpen, Open* pElement) {
  p = SkipWhiteSpace(p);
  if (!p || !*p || *p != '<') return FALSE;
  p = SkipWhiteSpace(p + 1);
  std::string_view name;
  const char* start = p;
  p = ReadName(p, &name);
  if (!p || !*p) return FALSE;
  pElement->name = start;
  pElement->length = name.size();
  if (m_attributeNames.size() >= kAttributeListMax) m_attributeNameSet.clear();
  m_attributeNames.clear();
  while (p && *p) {
    p = SkipWhiteSpace(p);
    if (!p || !*p) return FALSE;
    if (*p == '/') {
      ++p;
      if (*p != '>') return FALSE;
      *pEnd = p + 1;
      *pOpen = FALSE;
      return TRUE;
    }
    if (*p == '>') {
      *pEnd = p + 1;
      *pOpen = TRUE;
      return TRUE;
    }
    p = Attribute(p, &name, nullptr);
    if (!p || !*p) return FALSE;
    if (!AddAttributeName(name)) return FALSE;  // a second attribute of the name
  }
  *pEnd = p;
  *pOpen = FALSE;
  return TRUE;
}

// TiXmlElement::Parse with its ReadValue, the recursion kept in a list of
// the elements whose content is being read.
const char* CParseMirror::Element(const char* p) {
  std::vector<Open> open;
  Open element{};
  BOOL bOpen = FALSE;
  if (!Count(1) || !StartTag(p, &p, &bOpen, &element)) return nullptr;
  if (!bOpen) return p;
  open.push_back(element);
  // ReadValue of the innermost open element, from p.
  const char* pWithWhiteSpace = p;
  p = SkipWhiteSpace(p);
  for (;;) {
    if (!p || !*p) return nullptr;  // ReadValue ended without an end tag: an error
    if (*p != '<') {
      p = Text(m_bCondense ? p : pWithWhiteSpace, false);
    } else if (StringEqual(p, "</", false)) {
      // The end of ReadValue: the end tag "</name", white space, '>'.
      const Open& e = open.back();
      if (std::strncmp(p + 2, e.name, e.length) != 0) return nullptr;
      p = SkipWhiteSpace(p + 2 + e.length);
      if (!p || !*p || *p != '>') return nullptr;
      ++p;
      open.pop_back();
      if (open.empty()) return p;
    } else {
      Node node = Node::Unknown;
      if (!Identify(p, &node)) return nullptr;
      if (node != Node::Element) {
        p = Leaf(node, p);
      } else {
        if (!Count(static_cast<int>(open.size()) + 1) || !StartTag(p, &p, &bOpen, &element)) return nullptr;
        if (bOpen) open.push_back(element);
      }
    }
    pWithWhiteSpace = p;
    p = SkipWhiteSpace(p);
  }
}

int CParseMirror::Document(const char* p) {
  if (!p || !*p) return 0;
  if (m_encoding == TIXML_ENCODING_UNKNOWN) {
    const auto* pU = reinterpret_cast<const unsigned char*>(p);
    if (pU[0] == kLead0 && pU[1] == kLead1 && pU[2] == kLead2) m_encoding = TIXML_ENCODING_UTF8;
  }
  p = SkipWhiteSpace(p);
  while (p && *p && m_nMax <= m_nLimit) {
    Node node = Node::Unknown;
    if (!Identify(p, &node)) break;
    if (node == Node::Element) {
      p = Element(p);
    } else if (node == Node::Declaration) {
      std::string encoding;
      p = Declaration(p, &encoding);
      if (m_encoding == TIXML_ENCODING_UNKNOWN) {
        const char* enc = encoding.c_str();
        m_encoding = (*enc == 0 || StringEqual(enc, "UTF-8", true) || StringEqual(enc, "UTF8", true))
                         ? TIXML_ENCODING_UTF8
                         : TIXML_ENCODING_LEGACY;
      }
    } else {
      p = Leaf(node, p);
    }
    p = SkipWhiteSpace(p);
  }
  return m_nMax;
}

}  // namespace

int XmlParseDepth(const char* pszText, TiXmlEncoding encoding, int nLimit) {
  return CParseMirror(encoding, nLimit).Document(pszText);
}
