// fuzz_records.cpp - libFuzzer target: a data file opened the way the Open
// command opens one: loaded from a file, the root element checked ("mid",
// with physical data), then the physical, customer and result records read
// into fresh records, each reader's answer taken. A record that read is
// written, read again and must write the same text; one that did not read,
// or read a number that is not finite (a file the command refuses), is not
// used, as the command does not use it. A record that read only finite
// numbers must write: a case that opens also saves.
#include <string>

#include "CustomerData.h"
#include "FuzzCore.h"
#include "FuzzInput.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "XmlFile.h"
#include "XmlValues.h"

namespace {

// The record written into an element of that name, printed; the program
// ends when the record refuses to write.
template <typename Write>
std::string Written(const char* name, Write write) {
  TiXmlElement element(name);
  if (!write(&element)) {
    std::fprintf(stderr, "%s: a record that read does not write\n", name);
    std::abort();
  }
  TiXmlPrinter printer;
  element.Accept(&printer);
  return printer.CStr();
}

// Reads the record from pElement as the Open command does; when the reader
// accepts it, writes it, reads what it wrote into a fresh record (which
// must accept it too) and compares what the two write.
template <typename Record, typename Write>
void ReadAndRoundTrip(const char* name, TiXmlElement* pElement, Write write) {
  if (pElement == nullptr) return;
  Record first;
  const unsigned long nNonFinite = XmlNonFiniteNumbersRead();
  if (!first.ReadXml(pElement) || XmlNonFiniteNumbersRead() != nNonFinite) return;
  const std::string text = Written(name, [&](TiXmlElement* e) { return write(first, e); });
  TiXmlDocument doc;
  if (!XmlParseText(doc, text.data(), text.size(), TIXML_DEFAULT_ENCODING)) {
    std::fprintf(stderr, "%s: the written text does not parse:\n%s\n", name, text.c_str());
    std::abort();
  }
  Record second;
  if (!second.ReadXml(doc.RootElement())) {
    std::fprintf(stderr, "%s: what was written does not read:\n%s\n", name, text.c_str());
    std::abort();
  }
  if (Written(name, [&](TiXmlElement* e) { return write(second, e); }) != text) {
    std::fprintf(stderr, "%s: read back differently:\n%s\n", name, text.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpCore();
  CUnitManager::GetInstance()->RemoveUserUnits();
  TiXmlDocument doc;
  if (XmlLoadFile(doc, fuzz::WriteInput(data, size, ".xml").c_str())) {
    TiXmlElement* pRoot = doc.RootElement();
    TiXmlElement* pPhysical =
        pRoot != nullptr && pRoot->ValueStr() == "mid" ? pRoot->FirstChildElement("physical_data") : nullptr;
    if (pPhysical != nullptr) {
      ReadAndRoundTrip<CPhysicalData>("physical_data", pPhysical,
                                      [](const CPhysicalData& r, TiXmlElement* e) { return r.WriteXml(e); });
      ReadAndRoundTrip<CCustomerData>("customer_data", pRoot->FirstChildElement("customer_data"),
                                      [](const CCustomerData& r, TiXmlElement* e) { return r.WriteXml(e); });
      ReadAndRoundTrip<CResultData>("result_data", pRoot->FirstChildElement("result_data"),
                                    [](const CResultData& r, TiXmlElement* e) { return r.WriteXml(e, FALSE); });
    }
  }
  CUnitManager::GetInstance()->RemoveUserUnits();
  return 0;
}
