// Version.cpp - the file-version calls of the POSIX backend (win/Version.h).
//
// In platform_posix. The running program's version block is its own
// VERSIONINFO resource (from the compiled resource table); a resource pack's
// is the pack's. VerQueryValue walks the VS_VERSIONINFO tree with every
// length checked against its parent's, starting from the root's length, so
// a damaged block gives FALSE instead of a read past its end.
#include <sys/stat.h>
#include <algorithm>
#include <cstring>
#include <set>

#include "ResourceModule_p.h"
#include "SystemName_p.h"
#include "win/NeverDestroyed.h"
#include "win/Version.h"

namespace {

using zelres::Item;
using zelres::Module;

WORD Word(const BYTE* block, std::size_t at) { return static_cast<WORD>(block[at] | (block[at + 1] << 8)); }

// A version block's root must not claim more bytes than the block holds:
// VerQueryValue has no other bound.
void ClampRootLength(BYTE* block, std::size_t size) {
  if (Word(block, 0) > size) {
    block[0] = static_cast<BYTE>(size & 0xFF);
    block[1] = static_cast<BYTE>((size >> 8) & 0xFF);
  }
}

// The module's VS_VERSION_INFO resource; false with the error code when it
// has none (or one too short to hold even its root's header).
bool CopyVersionResource(const Module& module, std::vector<BYTE>& bytes, DWORD& error) {
  const Item* item = zelres::FindItem(module, MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION, &error);
  if (item == nullptr || item->size < 6 || item->size > 0xFFFF) {
    error = ERROR_RESOURCE_TYPE_NOT_FOUND;
    return false;
  }
  bytes.assign(item->data, item->data + item->size);
  ClampRootLength(bytes.data(), bytes.size());
  return true;
}

// The file's version resource bytes; false with the error code when it has
// none.
bool VersionBytes(LPCSTR name, std::vector<BYTE>& bytes, DWORD& error) {
  if (name == nullptr || *name == '\0') {
    error = ERROR_INVALID_PARAMETER;
    return false;
  }
  const std::string path = posixkernel::SystemName(name);
  if (zelres::IsProgramFile(path)) {
    std::lock_guard<zel::CheckedMutex> lock(zelres::ModuleLock());
    return CopyVersionResource(*zelres::LookupModuleLocked(PROGRAM_MODULE_HANDLE), bytes, error);
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = ERROR_FILE_NOT_FOUND;
    return false;
  }
  std::unique_ptr<Module> pack;
  if (zelres::ReadPackFile(path, pack) != zelres::PackResult::kOk) {
    error = ERROR_RESOURCE_TYPE_NOT_FOUND;  // a file without version resource
    return false;
  }
  return CopyVersionResource(*pack, bytes, error);
}

std::size_t Align4(std::size_t v) { return (v + 3) & ~static_cast<std::size_t>(3); }

// One node of the VS_VERSIONINFO tree, bounds already checked.
struct Node {
  std::size_t start = 0, end = 0;          // [start, end) within the block
  std::size_t keyStart = 0, keyUnits = 0;  // the key, without its terminator
  std::size_t value = 0, valueBytes = 0;
  WORD type = 0;
  std::size_t children = 0;  // first child offset (aligned)
};

// Reads the node at `at`, which must end by `limit`.
bool ReadNode(const BYTE* block, std::size_t at, std::size_t limit, Node& n) {
  if (at + 6 > limit) return false;
  const std::size_t length = Word(block, at);
  if (length < 6 || at + length > limit) return false;
  n.start = at;
  n.end = at + length;
  n.type = Word(block, at + 4);
  n.keyStart = at + 6;
  std::size_t p = n.keyStart;
  while (true) {
    if (p + 2 > n.end) return false;  // no terminator inside the node
    if (Word(block, p) == 0) break;
    p += 2;
  }
  n.keyUnits = (p - n.keyStart) / 2;
  n.value = Align4(p + 2);
  const std::size_t valueLength = Word(block, at + 2);
  n.valueBytes = n.type == 1 ? valueLength * 2 : valueLength;
  if (n.valueBytes == 0) {
    n.value = std::min(n.value, n.end);
  } else if (n.value > n.end || n.valueBytes > n.end - n.value) {
    // Some compilers count a text value in bytes; keep what lies inside.
    if (n.value > n.end) return false;
    n.valueBytes = n.end - n.value;
  }
  n.children = Align4(n.value + n.valueBytes);
  return true;
}

bool KeyEquals(const BYTE* block, const Node& n, const std::string& key) {
  if (n.keyUnits != key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    WORD c = Word(block, n.keyStart + 2 * i);
    WORD k = static_cast<unsigned char>(key[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<WORD>(c - 'a' + 'A');
    if (k >= 'a' && k <= 'z') k = static_cast<WORD>(k - 'a' + 'A');
    if (c != k) return false;
  }
  return true;
}

// Texts handed out by VerQueryValue stay valid for the whole run.
const char* Intern(const std::string& text) {
  static zel::NeverDestroyed<std::mutex> s_lock;
  static zel::NeverDestroyed<std::set<std::string>> s_texts;
  std::lock_guard<std::mutex> guard(*s_lock);
  return s_texts->insert(text).first->c_str();
}

}  // namespace

DWORD GetFileVersionInfoSize(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (lpdwHandle != nullptr) *lpdwHandle = 0;
  std::vector<BYTE> bytes;
  DWORD error = 0;
  if (!VersionBytes(lptstrFilename, bytes, error)) {
    SetLastError(error);
    return 0;
  }
  return static_cast<DWORD>(bytes.size());
}

BOOL GetFileVersionInfo(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, LPVOID lpData) {
  (void)dwHandle;
  if (lpData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<BYTE> bytes;
  DWORD error = 0;
  if (!VersionBytes(lptstrFilename, bytes, error)) {
    SetLastError(error);
    return FALSE;
  }
  if (dwLen < 6) {  // not even the root's header fits
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const std::size_t n = std::min<std::size_t>(bytes.size(), dwLen);
  std::memcpy(lpData, bytes.data(), n);
  ClampRootLength(static_cast<BYTE*>(lpData), n);  // a cut block ends at the buffer's end
  return TRUE;
}

BOOL VerQueryValue(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
  if (lplpBuffer != nullptr) *lplpBuffer = nullptr;
  if (puLen != nullptr) *puLen = 0;
  if (pBlock == nullptr || lpSubBlock == nullptr || lplpBuffer == nullptr) return FALSE;
  const BYTE* block = static_cast<const BYTE*>(pBlock);

  std::vector<std::string> path;
  for (const char* p = lpSubBlock; *p != '\0';) {
    if (*p == '\\') {
      ++p;
      continue;
    }
    const char* q = p;
    while (*q != '\0' && *q != '\\') ++q;
    path.emplace_back(p, q);
    p = q;
  }

  Node node;
  if (!ReadNode(block, 0, Word(block, 0), node) || !KeyEquals(block, node, "VS_VERSION_INFO")) return FALSE;
  for (const std::string& key : path) {
    bool found = false;
    for (std::size_t at = node.children; at + 6 <= node.end;) {
      Node child;
      if (!ReadNode(block, at, node.end, child)) return FALSE;
      if (KeyEquals(block, child, key)) {
        node = child;
        found = true;
        break;
      }
      at = Align4(child.end);
    }
    if (!found) return FALSE;
  }
  if (node.valueBytes == 0) return FALSE;  // a block, not a value
  if (node.type == 1 && !path.empty()) {
    const char* text = Intern(zelres::Utf16LeToAnsi(block + node.value, node.valueBytes / 2));
    *lplpBuffer = const_cast<char*>(text);
    if (puLen != nullptr) *puLen = static_cast<UINT>(std::strlen(text) + 1);
    return TRUE;
  }
  *lplpBuffer = const_cast<BYTE*>(block + node.value);
  if (puLen != nullptr) *puLen = static_cast<UINT>(node.valueBytes);
  return TRUE;
}
