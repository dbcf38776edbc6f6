// DateTime.h - dates and times of the platform layer: DATE, COleDateTime,
// COleDateTimeSpan and CTime.
//
// In the platform layer (platform/include, implemented in
// platform/base/DateTime.cpp; what needs the time zone, CTime and the
// current time in platform/posix/LocalTime.cpp). Used by the record set (dates
// from the database), the log manager and the reports. Invariants: a DATE is
// days since 1899-12-30 00:00 with the time of day as the fraction; before
// that day the value is negative and the fraction still counts forward into
// the day (-1.25 is 1899-12-29 06:00), as OLE defines it. Valid years are
// 100 to 9999. A COleDateTime whose status is not valid answers -1 to every
// field query; a malformed text or impossible date never becomes a valid
// zero date.
#pragma once

#include "win/String.h"
#include "win/Types.h"

#include <ctime>

typedef double DATE;
struct SYSTEMTIME;  // Kernel.h

#define AFX_OLE_DATETIME_ERROR (-1)
// ParseDateTime flags.
#define VAR_TIMEVALUEONLY ((DWORD)0x00000001)
#define VAR_DATEVALUEONLY ((DWORD)0x00000002)
#define LOCALE_NOUSEROVERRIDE 0x80000000

class COleDateTimeSpan;

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  // The zero date (1899-12-30 00:00), valid.
  COleDateTime() = default;
  COleDateTime(DATE dtSrc);  // NOLINT: MFC converts implicitly
  // Local time of the moment t.
  COleDateTime(time_t timeSrc);                // NOLINT
  COleDateTime(const SYSTEMTIME& systimeSrc);  // NOLINT
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

  // Now (the clock of Clock.h), in local time.
  static COleDateTime GetCurrentTime();

  COleDateTime& operator=(DATE dtSrc);
  COleDateTime& operator=(time_t timeSrc);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  operator DATE() const { return m_dt; }  // NOLINT

  // 0 on success; 1 with status invalid (and m_dt 0) for a field out of
  // range (month 1-12, day within the month, hour 0-23, minute and second
  // 0-59, year 100-9999).
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay);
  // The time on the zero day.
  int SetTime(int nHour, int nMin, int nSec);

  int GetYear() const;
  int GetMonth() const;  // 1-12
  int GetDay() const;    // 1-31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
  int GetDayOfYear() const;  // 1 = 1 January
  // Fills st (day of week 0 = Sunday); FALSE when not valid.
  bool GetAsSystemTime(SYSTEMTIME& st) const;

  // Accepts "YYYY-MM-DD", "YYYY/MM/DD", "DD.MM.YYYY", each optionally
  // followed by a blank or 'T' and "HH:MM" or "HH:MM:SS", and a time alone
  // ("HH:MM[:SS]", on the zero day); blanks around the text are ignored.
  // VAR_DATEVALUEONLY drops the time, VAR_TIMEVALUEONLY the date. Anything
  // else: FALSE with status invalid.
  BOOL ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, DWORD lcid = 0);
  // strftime formatting of the fields; "" for a null and "Invalid DateTime"
  // for an invalid value.
  CString Format(LPCTSTR lpszFormat) const;
  // The date and time ("%x %X"), the date alone at midnight (or with
  // VAR_DATEVALUEONLY), the time alone on day zero (or with
  // VAR_TIMEVALUEONLY). LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT format
  // in the user's locale, the one the environment names for times (LC_ALL,
  // LC_TIME, LANG), whatever C locale the program has set; any other lcid,
  // or an environment naming no installed locale, in the current C locale.
  CString Format(DWORD dwFlags = 0, DWORD lcid = 0) const;

  // Compared at millisecond resolution (and by status).
  bool operator==(const COleDateTime& date) const;
  bool operator!=(const COleDateTime& date) const;
  bool operator<(const COleDateTime& date) const;
  bool operator>(const COleDateTime& date) const;
  bool operator<=(const COleDateTime& date) const;
  bool operator>=(const COleDateTime& date) const;

  COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
  COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
  COleDateTime& operator+=(const COleDateTimeSpan& dateSpan);
  COleDateTime& operator-=(const COleDateTimeSpan& dateSpan);
  COleDateTimeSpan operator-(const COleDateTime& date) const;

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;

 private:
  // Splits m_dt into fields; false when not valid.
  bool Split(struct tm& tmOut) const;
  // One field of the split date plus offset; -1 when not valid.
  int FieldOf(int tm::*field, int offset) const;
};

class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}  // NOLINT
  COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

  void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);
  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }

  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const { return m_span * 24.0; }
  double GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
  double GetTotalSeconds() const { return m_span * 24.0 * 60.0 * 60.0; }
  // Whole days, and the hours (0-23), minutes and seconds of the rest, each
  // with the sign of the span.
  LONG GetDays() const;
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;
  operator double() const { return m_span; }  // NOLINT

  COleDateTimeSpan operator+(const COleDateTimeSpan& other) const { return COleDateTimeSpan(m_span + other.m_span); }
  COleDateTimeSpan operator-(const COleDateTimeSpan& other) const { return COleDateTimeSpan(m_span - other.m_span); }
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) {
    m_span += other.m_span;
    return *this;
  }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) {
    m_span -= other.m_span;
    return *this;
  }
  COleDateTimeSpan operator-() const { return COleDateTimeSpan(-m_span); }
  bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
  bool operator!=(const COleDateTimeSpan& other) const { return m_span != other.m_span; }
  bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
  bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
  bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
  bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

  double m_span = 0.0;  // days
  DateTimeSpanStatus m_status = valid;
};

// A moment in whole seconds since 1970-01-01 00:00 UTC; its fields and
// Format are in local time. The current time comes from the clock
// (Clock.h).
class CTime {
 public:
  CTime() = default;
  CTime(time_t t) : m_time(t) {}  // NOLINT: MFC converts implicitly
  static CTime GetCurrentTime();
  time_t GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;  // 1-12
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // strftime of the local time ("%Y%m%d%H%M%S" ...).
  CString Format(LPCTSTR lpszFormat) const;
  bool operator==(const CTime& other) const { return m_time == other.m_time; }
  bool operator!=(const CTime& other) const { return m_time != other.m_time; }

 private:
  time_t m_time = 0;
};
