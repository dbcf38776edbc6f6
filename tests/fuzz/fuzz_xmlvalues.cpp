// fuzz_xmlvalues.cpp - libFuzzer target: the XML value helpers on every
// element of a document; each value read is written, read back and must
// give the same value (texts exactly, numbers as the same written text); a
// number that is not finite is refused by the writer.
#include <cmath>
#include <string>

#include "FuzzInput.h"
#include "XmlFile.h"
#include "XmlValues.h"

namespace {

// Writes one value with add(), prints and parses it, returns its element's
// re-read value through get().
template <typename Add, typename Get>
bool ReadBack(Add add, Get get) {
  TiXmlElement parent("p");
  add(&parent);
  TiXmlPrinter printer;
  parent.Accept(&printer);
  TiXmlDocument doc;
  if (!XmlParseText(doc, printer.CStr(), printer.Size(), TIXML_DEFAULT_ENCODING)) return false;
  return get(doc.RootElement()->FirstChildElement("v"));
}

void Fail(const char* what, const CString& text) {
  std::fprintf(stderr, "%s read back differently: '%s'\n", what, text.GetString());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TiXmlDocument doc;
  if (!XmlParseText(doc, reinterpret_cast<const char*>(data), size, TIXML_DEFAULT_ENCODING) || !doc.RootElement())
    return 0;
  int n = 0;
  for (const TiXmlElement* e = doc.RootElement(); e && n < 64;
       e = e->FirstChildElement() ? e->FirstChildElement() : e->NextSiblingElement(), ++n) {
    CString text;
    if (XmlGetElementText(e, text)) {
      CString again;
      if (!ReadBack([&](TiXmlElement* p) { XmlAddTextElement(p, "v", text); },
                    [&](const TiXmlElement* v) { return XmlGetElementText(v, again); }) ||
          again != text)
        Fail("text", text);
    }
    double d;
    if (XmlGetElementDouble(e, &d) && !std::isfinite(d)) {
      // A number that is not finite is never written.
      TiXmlElement refused("p");
      if (XmlAddDoubleElement(&refused, "v", d) || refused.FirstChild() != nullptr) Fail("non-finite double", text);
    } else if (XmlGetElementDouble(e, &d)) {
      double once = 0, twice = 0;
      TiXmlElement a("a"), b("b");
      if (!ReadBack([&](TiXmlElement* p) { XmlAddDoubleElement(p, "v", d); },
                    [&](const TiXmlElement* v) { return XmlGetElementDouble(v, &once); }))
        Fail("double", text);
      ReadBack([&](TiXmlElement* p) { XmlAddDoubleElement(p, "v", once); },
               [&](const TiXmlElement* v) { return XmlGetElementDouble(v, &twice); });
      XmlAddDoubleElement(&a, "v", once);
      XmlAddDoubleElement(&b, "v", twice);
      if (std::string(a.FirstChildElement()->GetText()) != b.FirstChildElement()->GetText()) Fail("double", text);
    }
    int i;
    if (XmlGetElementInt(e, &i)) {
      int again = 0;
      if (!ReadBack([&](TiXmlElement* p) { XmlAddIntElement(p, "v", i); },
                    [&](const TiXmlElement* v) { return XmlGetElementInt(v, &again); }) ||
          again != i)
        Fail("int", text);
    }
    long l;
    if (XmlGetElementLong(e, &l)) {
      long again = 0;
      if (!ReadBack([&](TiXmlElement* p) { XmlAddLongElement(p, "v", l); },
                    [&](const TiXmlElement* v) { return XmlGetElementLong(v, &again); }) ||
          again != l)
        Fail("long", text);
    }
    XmlGetChildText(e, "value", text);
    XmlGetChildDouble(e, "value", &d);
  }
  return 0;
}
