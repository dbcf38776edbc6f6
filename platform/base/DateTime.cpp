// DateTime.cpp - COleDateTime and COleDateTimeSpan of the platform base.
//
// In platform_base (the conversions from a time_t and the current time,
// which need the system's time zone, are in platform/posix/LocalTime.cpp).
// Dates are converted through a day count from the proleptic Gregorian
// calendar; arithmetic works on the "linear" value (days as a plain real
// number) because the OLE value runs its fraction forward even below zero.
// Times are rounded to the nearest second when split.
#include "win/DateTime.h"

#include "win/CodePage.h"
#include "win/Kernel.h"
#include "win/Locale.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace {

const int kMinYear = 100;
const int kMaxYear = 9999;
const double kSecondsPerDay = 86400.0;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to y-m-d (the usual civil-calendar arithmetic).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const long kEpochOffset = DaysFromCivil(1899, 12, 30);  // OLE day 0 in Unix days

// The OLE value as a plain day count and back: below zero the OLE value's
// fraction counts forward into the day, so -1.25 is linear -0.75.
double ToLinear(DATE dt) {
  if (dt >= 0) return dt;
  double whole = std::ceil(dt);
  return 2.0 * whole - dt;
}

DATE FromLinear(double lin) {
  if (lin >= 0) return lin;
  double whole = std::floor(lin);
  return 2.0 * whole - lin;
}

bool FieldsValid(int y, int mo, int d, int h, int mi, int s) {
  return y >= kMinYear && y <= kMaxYear && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) && h >= 0 &&
         h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// The DATE of valid fields.
DATE MakeDate(int y, int mo, int d, int h, int mi, int s) {
  double days = static_cast<double>(DaysFromCivil(y, mo, d) - kEpochOffset);
  double frac = (h * 3600.0 + mi * 60.0 + s) / kSecondsPerDay;
  return days >= 0 ? days + frac : days - frac;
}

// The highest DATE still in year 9999 and the lowest in year 100.
const double kMaxLinear = ToLinear(MakeDate(kMaxYear, 12, 31, 23, 59, 59));
const double kMinLinear = ToLinear(MakeDate(kMinYear, 1, 1, 0, 0, 0));

// ---- parsing helpers: each advances p on success ----
bool Digits(const char*& p, int minCount, int maxCount, int& value) {
  int n = 0;
  value = 0;
  while (n < maxCount && p[n] >= '0' && p[n] <= '9') value = value * 10 + (p[n++] - '0');
  if (n < minCount) return false;
  p += n;
  return true;
}

bool Expect(const char*& p, char c) {
  if (*p != c) return false;
  ++p;
  return true;
}

// The fields are only set on success.
bool ParseDatePart(const char*& p, int& y, int& mo, int& d) {
  const char* q = p;
  int a, b, c;
  if (Digits(q, 4, 4, a) && (*q == '-' || *q == '/')) {
    char sep = *q++;
    if (Digits(q, 1, 2, b) && Expect(q, sep) && Digits(q, 1, 2, c)) {
      p = q, y = a, mo = b, d = c;
      return true;
    }
    return false;
  }
  q = p;
  if (Digits(q, 1, 2, a) && Expect(q, '.') && Digits(q, 1, 2, b) && Expect(q, '.') && Digits(q, 4, 4, c)) {
    p = q, d = a, mo = b, y = c;
    return true;
  }
  return false;
}

bool ParseTimePart(const char*& p, int& h, int& mi, int& s) {
  const char* q = p;
  int a, b, c = 0;
  if (!Digits(q, 1, 2, a) || !Expect(q, ':') || !Digits(q, 2, 2, b)) return false;
  if (*q == ':' && !(++q, Digits(q, 2, 2, c))) return false;
  p = q, h = a, mi = b, s = c;
  return true;
}

// Dates compare at millisecond resolution, so that a value reached by span
// arithmetic equals the same moment built from its fields despite rounding.
long long Ticks(DATE dt) { return std::llround(ToLinear(dt) * kSecondsPerDay * 1000.0); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the time category of a locale name ("de_DE.UTF-8", or the
// composite "LC_CTYPE=...;LC_TIME=...;..." form) writes UTF-8.
bool TimeCategoryIsUtf8(const std::string& name) {
  std::string time = name;
  const size_t at = name.find("LC_TIME=");
  if (at != std::string::npos) time = name.substr(at + 8, name.find(';', at) - (at + 8));
  for (char& c : time) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return time.find("utf-8") != std::string::npos || time.find("utf8") != std::string::npos;
}

// The fields formatted in the user's own locale, the one the environment
// names for times (LC_ALL, LC_TIME, LANG), whatever locale the program set
// for itself; as Windows-1252 text. False when the environment names no
// installed locale.
bool FormatInUserLocale(const struct tm& t, const char* format, CString& out) {
  std::locale user;
  try {
    user = std::locale("");
  } catch (const std::runtime_error&) {
    return false;
  }
  std::ostringstream os;
  os.imbue(user);
  os << std::put_time(&t, format);
  const std::string text = os.str();
  out = TimeCategoryIsUtf8(user.name()) ? Utf8ToCp1252(text.c_str()).c_str() : text.c_str();
  return true;
}

}  // namespace

// ---- COleDateTime ------------------------------------------------------------------

COleDateTime::COleDateTime(DATE dtSrc) { *this = dtSrc; }

COleDateTime::COleDateTime(const SYSTEMTIME& st) {
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) {
  m_dt = dtSrc;
  double lin = ToLinear(dtSrc);
  m_status = std::isfinite(dtSrc) && lin >= kMinLinear && lin < kMaxLinear + 1.0 / kSecondsPerDay ? valid : invalid;
  return *this;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  if (!FieldsValid(nYear, nMonth, nDay, nHour, nMin, nSec)) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  m_dt = MakeDate(nYear, nMonth, nDay, nHour, nMin, nSec);
  m_status = valid;
  return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }

int COleDateTime::SetTime(int nHour, int nMin, int nSec) {
  if (!FieldsValid(1899, 12, 30, nHour, nMin, nSec)) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  m_dt = (nHour * 3600.0 + nMin * 60.0 + nSec) / kSecondsPerDay;
  m_status = valid;
  return 0;
}

bool COleDateTime::Split(struct tm& t) const {
  std::memset(&t, 0, sizeof t);
  if (m_status != valid) return false;
  long long secs = std::llround(ToLinear(m_dt) * kSecondsPerDay);
  long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  long long rest = secs - days * 86400;
  int y, m, d;
  CivilFromDays(static_cast<long>(days + kEpochOffset), y, m, d);
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = static_cast<int>(rest / 3600);
  t.tm_min = static_cast<int>(rest % 3600 / 60);
  t.tm_sec = static_cast<int>(rest % 60);
  long unixDays = static_cast<long>(days + kEpochOffset);
  t.tm_wday = static_cast<int>(((unixDays % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.tm_yday = static_cast<int>(unixDays - DaysFromCivil(y, 1, 1));
  t.tm_isdst = -1;
  return true;
}

int COleDateTime::FieldOf(int tm::*field, int offset) const {
  struct tm t;
  return Split(t) ? t.*field + offset : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetYear() const { return FieldOf(&tm::tm_year, 1900); }
int COleDateTime::GetMonth() const { return FieldOf(&tm::tm_mon, 1); }
int COleDateTime::GetDay() const { return FieldOf(&tm::tm_mday, 0); }
int COleDateTime::GetHour() const { return FieldOf(&tm::tm_hour, 0); }
int COleDateTime::GetMinute() const { return FieldOf(&tm::tm_min, 0); }
int COleDateTime::GetSecond() const { return FieldOf(&tm::tm_sec, 0); }
int COleDateTime::GetDayOfWeek() const { return FieldOf(&tm::tm_wday, 1); }
int COleDateTime::GetDayOfYear() const { return FieldOf(&tm::tm_yday, 1); }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm t;
  if (!Split(t)) return false;
  st.wYear = static_cast<WORD>(t.tm_year + 1900);
  st.wMonth = static_cast<WORD>(t.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st.wDay = static_cast<WORD>(t.tm_mday);
  st.wHour = static_cast<WORD>(t.tm_hour);
  st.wMinute = static_cast<WORD>(t.tm_min);
  st.wSecond = static_cast<WORD>(t.tm_sec);
  st.wMilliseconds = 0;
  return true;
}

BOOL COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, DWORD lcid) {
  (void)lcid;
  const char* p = lpszDate ? lpszDate : "";
  while (IsBlank(*p)) ++p;
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
  bool haveDate = ParseDatePart(p, y, mo, d);
  bool haveTime = false;
  if (haveDate) {
    const char* q = p;
    if (*q == 'T' || IsBlank(*q)) {
      bool wasT = *q == 'T';
      ++q;
      while (!wasT && IsBlank(*q)) ++q;
      if (ParseTimePart(q, h, mi, s)) {
        haveTime = true;
        p = q;
      } else if (wasT) {
        p = q - 1;  // a 'T' must be followed by a time
      }
    }
  } else {
    haveTime = ParseTimePart(p, h, mi, s);
  }
  while (IsBlank(*p)) ++p;
  if ((!haveDate && !haveTime) || *p != '\0' || !FieldsValid(y, mo, d, h, mi, s)) {
    m_dt = 0;
    m_status = invalid;
    return FALSE;
  }
  if (dwFlags & VAR_DATEVALUEONLY) h = mi = s = 0;
  if (dwFlags & VAR_TIMEVALUEONLY) y = 1899, mo = 12, d = 30;
  SetDateTime(y, mo, d, h, mi, s);
  return TRUE;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const {
  if (m_status == null) return CString();
  struct tm t;
  if (!Split(t)) return CString("Invalid DateTime");
  if (lpszFormat == nullptr || *lpszFormat == '\0') return CString();
  for (size_t size = 256; size <= 65536; size *= 4) {
    CString out;
    size_t n = std::strftime(out.GetBuffer(static_cast<int>(size)), size, lpszFormat, &t);
    out.ReleaseBuffer(static_cast<int>(n));
    if (n > 0) return out;
  }
  return CString();
}

CString COleDateTime::Format(DWORD dwFlags, DWORD lcid) const {
  if (m_status != valid) return Format("%x");
  double lin = ToLinear(m_dt);
  bool noTime = (dwFlags & VAR_DATEVALUEONLY) || std::llround((lin - std::floor(lin)) * kSecondsPerDay) % 86400 == 0;
  bool noDate = (dwFlags & VAR_TIMEVALUEONLY) || (lin >= 0 && lin < 1);
  const char* format = noDate && !noTime ? "%X" : noTime ? "%x" : "%x %X";
  if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT) {
    struct tm t;
    CString out;
    if (Split(t) && FormatInUserLocale(t, format, out)) return out;
  }
  return Format(format);
}

bool COleDateTime::operator==(const COleDateTime& date) const {
  return m_status == date.m_status && (m_status != valid || Ticks(m_dt) == Ticks(date.m_dt));
}
bool COleDateTime::operator!=(const COleDateTime& date) const { return !(*this == date); }
bool COleDateTime::operator<(const COleDateTime& date) const { return Ticks(m_dt) < Ticks(date.m_dt); }
bool COleDateTime::operator>(const COleDateTime& date) const { return Ticks(m_dt) > Ticks(date.m_dt); }
bool COleDateTime::operator<=(const COleDateTime& date) const { return Ticks(m_dt) <= Ticks(date.m_dt); }
bool COleDateTime::operator>=(const COleDateTime& date) const { return Ticks(m_dt) >= Ticks(date.m_dt); }

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const {
  COleDateTime r;
  if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid) {
    r.m_status = invalid;
    return r;
  }
  r = FromLinear(ToLinear(m_dt) + dateSpan.m_span);
  return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const { return *this + (-dateSpan); }

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& dateSpan) { return *this = *this + dateSpan; }

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& dateSpan) { return *this = *this - dateSpan; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
  COleDateTimeSpan r(ToLinear(m_dt) - ToLinear(date.m_dt));
  if (m_status != valid || date.m_status != valid) r.m_status = COleDateTimeSpan::invalid;
  return r;
}

// ---- COleDateTimeSpan -----------------------------------------------------------------

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  m_span = lDays + (nHours * 3600.0 + nMins * 60.0 + nSecs) / kSecondsPerDay;
  m_status = valid;
}

namespace {
// The span's magnitude in whole seconds and its sign.
long long SpanSeconds(double span, int& sign) {
  sign = span < 0 ? -1 : 1;
  return std::llround(std::fabs(span) * kSecondsPerDay);
}
}  // namespace

LONG COleDateTimeSpan::GetDays() const {
  int sign;
  long long s = SpanSeconds(m_span, sign);
  return static_cast<LONG>(sign * (s / 86400));
}
LONG COleDateTimeSpan::GetHours() const {
  int sign;
  long long s = SpanSeconds(m_span, sign);
  return static_cast<LONG>(sign * (s % 86400 / 3600));
}
LONG COleDateTimeSpan::GetMinutes() const {
  int sign;
  long long s = SpanSeconds(m_span, sign);
  return static_cast<LONG>(sign * (s % 3600 / 60));
}
LONG COleDateTimeSpan::GetSeconds() const {
  int sign;
  long long s = SpanSeconds(m_span, sign);
  return static_cast<LONG>(sign * (s % 60));
}
