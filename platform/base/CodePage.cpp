// CodePage.cpp - the code-page conversions of the platform base: our own
// Windows-1252 table and a UTF-8 coder.
//
// In platform_base. 1252 agrees with Latin-1 except in 0x80-0x9F,
// where the table below holds the Windows assignments; the five bytes that
// 1252 leaves undefined map to the C1 control of the same number, so every
// byte survives a round trip through Unicode.
#include "win/CodePage.h"

#include <cstring>

namespace {

const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

enum class Coding { Cp1252, Latin1, Utf8, Unsupported };

Coding CodingOf(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case CP_1252: return Coding::Cp1252;
    case 28591: return Coding::Latin1;
    case CP_UTF8: return Coding::Utf8;
    default: return Coding::Unsupported;
  }
}

const char32_t kBad = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at s[i] (n bytes available); advances i. An
// invalid or cut sequence gives kBad and skips one byte.
char32_t DecodeUtf8(const unsigned char* s, int n, int& i) {
  unsigned char c = s[i];
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra;
  char32_t cp, min;
  if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07, min = 0x10000;
  } else {
    ++i;
    return kBad;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
      ++i;
      return kBad;
    }
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kBad;
  }
  i += extra + 1;
  return cp;
}

void EncodeUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Stores the units in the caller's buffer, or only counts them when the
// buffer size is 0. Returns false when the buffer is too small.
template <class Unit>
struct Sink {
  Unit* buf;
  int cap;
  int count = 0;
  bool Put(Unit u) {
    if (cap > 0) {
      if (count >= cap) return false;
      buf[count] = u;
    }
    ++count;
    return true;
  }
};

}  // namespace

UINT GetACP() { return CP_1252; }
UINT GetOEMCP() { return CP_1252; }
BOOL IsValidCodePage(UINT CodePage) { return CodingOf(CodePage) != Coding::Unsupported; }

WCHAR Cp1252ToUnicode(BYTE ch) {
  if (ch >= 0x80 && ch <= 0x9F) return kCp1252High[ch - 0x80];
  return ch;
}

int UnicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == cp) return 0x80 + i;
  return -1;
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  Coding coding = CodingOf(CodePage);
  if (coding == Coding::Unsupported || lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 ||
      cchWideChar < 0 || (cchWideChar > 0 && lpWideCharStr == nullptr))
    return 0;
  int n = cbMultiByte == -1 ? static_cast<int>(std::strlen(lpMultiByteStr)) + 1 : cbMultiByte;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
  Sink<WCHAR> out{lpWideCharStr, cchWideChar};
  for (int i = 0; i < n;) {
    if (coding != Coding::Utf8) {
      WCHAR w = coding == Coding::Cp1252 ? Cp1252ToUnicode(s[i]) : s[i];
      if (!out.Put(w)) return 0;
      ++i;
      continue;
    }
    char32_t cp = DecodeUtf8(s, n, i);
    if (cp == kBad) {
      if (dwFlags & MB_ERR_INVALID_CHARS) return 0;
      cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      if (!out.Put(static_cast<WCHAR>(0xD800 + (cp >> 10))) || !out.Put(static_cast<WCHAR>(0xDC00 + (cp & 0x3FF))))
        return 0;
    } else if (!out.Put(static_cast<WCHAR>(cp))) {
      return 0;
    }
  }
  return out.count;
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  (void)dwFlags;
  Coding coding = CodingOf(CodePage);
  if (lpUsedDefaultChar) *lpUsedDefaultChar = FALSE;
  if (coding == Coding::Unsupported || lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 ||
      cbMultiByte < 0 || (cbMultiByte > 0 && lpMultiByteStr == nullptr))
    return 0;
  int n = cchWideChar;
  if (n == -1) {
    n = 0;
    while (lpWideCharStr[n] != 0) ++n;
    ++n;
  }
  const char defaultChar = lpDefaultChar ? *lpDefaultChar : '?';
  Sink<char> out{lpMultiByteStr, cbMultiByte};
  std::string utf8;
  for (int i = 0; i < n; ++i) {
    char32_t cp = lpWideCharStr[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && lpWideCharStr[i + 1] >= 0xDC00 && lpWideCharStr[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (lpWideCharStr[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (coding == Coding::Utf8) {
      utf8.clear();
      EncodeUtf8(cp, utf8);
      for (char c : utf8)
        if (!out.Put(c)) return 0;
      continue;
    }
    int b = coding == Coding::Cp1252 ? UnicodeToCp1252(cp) : (cp <= 0xFF ? static_cast<int>(cp) : -1);
    if (b < 0) {
      b = static_cast<unsigned char>(defaultChar);
      if (lpUsedDefaultChar) *lpUsedDefaultChar = TRUE;
    }
    if (!out.Put(static_cast<char>(b))) return 0;
  }
  return out.count;
}

std::string Cp1252ToUtf8(const char* psz) {
  std::string out;
  if (psz == nullptr) return out;
  out.reserve(std::strlen(psz));
  const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
  for (;;) {
    // A run of ASCII bytes is its own UTF-8: copied at once.
    const unsigned char* run = p;
    while (*p != 0 && *p < 0x80) ++p;
    out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
    if (*p == 0) return out;
    EncodeUtf8(Cp1252ToUnicode(*p++), out);
  }
}

namespace {
// The 1252 bytes of UTF-8 text; a character that 1252 lacks (or a malformed
// sequence) becomes the replacement, or ends the conversion with false when
// the replacement is negative.
bool ConvertUtf8To1252(const char* psz, int replacement, std::string* pOut) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(psz);
  int n = static_cast<int>(std::strlen(psz));
  for (int i = 0; i < n;) {
    char32_t cp = DecodeUtf8(s, n, i);
    int b = cp == kBad ? -1 : UnicodeToCp1252(cp);
    if (b < 0 && replacement < 0) return false;
    *pOut += static_cast<char>(b < 0 ? replacement : b);
  }
  return true;
}
}  // namespace

std::string Utf8ToCp1252(const char* psz, char replacement) {
  std::string out;
  if (psz != nullptr) ConvertUtf8To1252(psz, static_cast<unsigned char>(replacement), &out);
  return out;
}

BOOL Utf8ToCp1252Exact(const char* psz, std::string* pOut) {
  std::string out;
  if (psz == nullptr || !ConvertUtf8To1252(psz, -1, &out)) return FALSE;
  *pOut = out;
  return TRUE;
}
