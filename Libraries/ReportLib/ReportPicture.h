// ReportPicture.h - CReportPicture, an image from a resource ("$name") or a
// file beside the template, stretched to its box or fitted into it.
//
// In the report library. Made by the factory from "picture"; the PDF writer
// uses ComputeFitRect and the picture's pixels. Invariant: the decoded
// picture is shared by reference between an element and its clones; each
// holder releases its reference when destroyed.
#pragma once

#include "ReportItem.h"

struct IPicture;

class CReportPicture : public CReportItem {
 public:
  CReportPicture();
  ~CReportPicture() override;

  BOOL Save(TiXmlElement* pElement) override;
  // Reads the attributes and loads the image (a failed image still loads the
  // element: it draws nothing); FALSE for a width or height beyond
  // REPORT_MAX_PAGE_SIZE.
  BOOL Load(TiXmlElement* pElement) override;
  void Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) override;
  // Shares the picture, does not reload it.
  void CopyTo(CReportObject* pTarget) override;
  CReportObject* Clone() override;
  void UpdateRegion(double scale) override;
  void ClampTo(int left, int top, int right, int bottom) override;

  // (Re)loads the picture from the file name; TRUE when one exists after.
  BOOL LoadImage();
  BOOL LoadFromMemory(const void* pData, DWORD length);
  // The image's size in pixels for a bitmap (TRUE); for other kinds the
  // extent converted from 0.01 mm, and FALSE.
  BOOL GetImageSize(int& width, int& height) const;
  // From the anchor (x, y): the rectangle the image occupies, report units.
  // Nothing changes without a picture.
  void ComputeFitRect(int& x, int& y, int& w, int& h) const;

  enum { STRETCH = 0, BEST_FIT = 1 };
  enum { LEFT = 0, RIGHT = 1, CENTER = 2, TOP = 3, BOTTOM = 4 };

  CString m_filename;  // "$" + resource name, or relative to the base dir
  int m_width;
  int m_height;
  int m_mode;            // STRETCH, BEST_FIT
  int m_alignx;          // LEFT, RIGHT, CENTER
  int m_aligny;          // CENTER, TOP, BOTTOM; anything else acts as TOP
  IPicture* m_pPicture;  // shared, reference counted; NULL when none
};
