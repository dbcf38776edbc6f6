// fuzz_xmlnesting.cpp - libFuzzer target, differential: the nesting depth
// that the XML helpers' scan (XmlParseDepth) finds against the depth of the
// tree that TinyXML builds from the same bytes, for each encoding and both
// white-space settings; any difference aborts. TinyXML runs on a thread with
// a large stack, so that the deepest input libFuzzer makes cannot overflow
// it whatever the scan says.
#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "XmlFile.h"

namespace {

struct Run {
  const std::string* text;
  TiXmlEncoding encoding;
  int depth;
};

// The deepest element of the tree, walked without recursion.
int TreeDepth(const TiXmlNode* root) {
  int deepest = 0;
  std::vector<std::pair<const TiXmlNode*, int>> stack{{root, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (node->ToElement() != nullptr) ++depth;
    if (depth > deepest) deepest = depth;
    for (const TiXmlNode* c = node->FirstChild(); c != nullptr; c = c->NextSibling()) stack.emplace_back(c, depth);
  }
  return deepest;
}

// One thread with a large stack parses every text handed to it (a thread
// made for each text costs more than the parse).
class CBigStackParser {
 public:
  CBigStackParser() {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 512u << 20);
    if (pthread_create(&m_thread, &attr, Main, this) != 0) std::abort();
    pthread_attr_destroy(&attr);
  }
  int Depth(const std::string& text, TiXmlEncoding encoding) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_run = Run{&text, encoding, -1};
    m_pending = true;
    m_cv.notify_all();
    m_cv.wait(lock, [this] { return !m_pending; });
    return m_run.depth;
  }

 private:
  static void* Main(void* arg) {
    auto* self = static_cast<CBigStackParser*>(arg);
    std::unique_lock<std::mutex> lock(self->m_mutex);
    for (;;) {
      self->m_cv.wait(lock, [self] { return self->m_pending; });
      auto* doc = new TiXmlDocument;
      doc->Parse(self->m_run.text->c_str(), nullptr, self->m_run.encoding);
      self->m_run.depth = TreeDepth(doc);
      delete doc;  // the destructor recurses as deeply as the parser
      self->m_pending = false;
      self->m_cv.notify_all();
    }
    return nullptr;
  }
  pthread_t m_thread{};
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_pending = false;
  Run m_run{};
};

int TinyXmlDepth(const std::string& text, TiXmlEncoding encoding) {
  static CBigStackParser* parser = new CBigStackParser;
  return parser->Depth(text, encoding);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.append(XML_TEXT_PADDING, '\0');
  const bool old = TiXmlBase::IsWhiteSpaceCondensed();
  for (bool condense : {false, true}) {
    TiXmlBase::SetCondenseWhiteSpace(condense);
    for (TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY}) {
      const int scanned = XmlParseDepth(text.c_str(), encoding, 1 << 30);
      const int parsed = TinyXmlDepth(text, encoding);
      if (scanned != parsed) {
        std::fprintf(stderr, "fuzz_xmlnesting: the scan found depth %d, TinyXML built %d (encoding %d, %s)\n", scanned,
                     parsed, static_cast<int>(encoding), condense ? "condensed" : "white space kept");
        std::abort();
      }
      // The verdict with the program's limit agrees as well.
      const int bounded = XmlParseDepth(text.c_str(), encoding, XML_MAX_DEPTH);
      if ((bounded <= XML_MAX_DEPTH) != (parsed <= XML_MAX_DEPTH) || (parsed <= XML_MAX_DEPTH && bounded != parsed)) {
        std::fprintf(stderr, "fuzz_xmlnesting: bounded scan %d, TinyXML %d\n", bounded, parsed);
        std::abort();
      }
    }
  }
  TiXmlBase::SetCondenseWhiteSpace(old);
  return 0;
}
