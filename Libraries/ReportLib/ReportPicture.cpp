// ReportPicture.cpp - pictures from resources or files, fitted into their
// box and anchored at (x, y). In the report library.
#include "StdAfx.h"

#include "ReportPicture.h"

#include "Report.h"
#include "ReportPage.h"
#include "ReportXml_p.h"

#include "win/Kernel.h"
#include "win/Picture.h"

#include <cstring>
#include <string>
#include <vector>

// The vertical alignment starts at 0, which is the LEFT value of the shared enum. Load and the
// anchor maths treat any value other than CENTER or BOTTOM as TOP, so it behaves as TOP.
CReportPicture::CReportPicture()
    : m_width(0), m_height(0), m_mode(STRETCH), m_alignx(LEFT), m_aligny(0), m_pPicture(nullptr) {
  m_typename = "picture";
}

// Each holder owns one reference to the decoded picture, whether it loaded the picture or received
// it through CopyTo. Releasing that reference here is what balances the AddRef in CopyTo.
CReportPicture::~CReportPicture() {
  if (m_pPicture != nullptr) m_pPicture->Release();
}

BOOL CReportPicture::Save(TiXmlElement* pElement) {
  if (!CReportItem::Save(pElement)) return FALSE;
  pElement->SetAttribute("width", m_width);
  pElement->SetAttribute("height", m_height);
  pElement->SetAttribute("filename", static_cast<LPCTSTR>(m_filename));
  pElement->SetAttribute("mode", m_mode == STRETCH ? "STRETCH" : "BEST_FIT");
  pElement->SetAttribute("alignx", m_alignx == RIGHT ? "RIGHT" : m_alignx == CENTER ? "CENTER" : "LEFT");
  pElement->SetAttribute("aligny", m_aligny == CENTER ? "CENTER" : m_aligny == BOTTOM ? "BOTTOM" : "TOP");
  return TRUE;
}

BOOL CReportPicture::Load(TiXmlElement* pElement) {
  if (!HasElementName(pElement) || !CReportItem::Load(pElement)) return FALSE;
  // The box size goes through ParseIntExpression, so the attribute may hold an expression rather
  // than only a literal.
  m_width = ParseIntExpression(pElement->Attribute("width"));
  m_height = ParseIntExpression(pElement->Attribute("height"));
  // A picture box larger than the largest page is refused.
  if (m_width > REPORT_MAX_PAGE_SIZE || m_height > REPORT_MAX_PAGE_SIZE || m_width < -REPORT_MAX_PAGE_SIZE ||
      m_height < -REPORT_MAX_PAGE_SIZE)
    return FALSE;
  m_filename = reportxml::Text(pElement, "filename");
  m_mode = reportxml::Upper(pElement, "mode") == "STRETCH" ? STRETCH : BEST_FIT;
  CString ax = reportxml::Upper(pElement, "alignx");
  m_alignx = ax == "RIGHT" ? RIGHT : ax == "CENTER" ? CENTER : LEFT;
  CString ay = reportxml::Upper(pElement, "aligny");
  m_aligny = ay == "BOTTOM" ? BOTTOM : ay == "CENTER" ? CENTER : TOP;
  // The result of LoadImage is ignored on purpose. A missing or unreadable image leaves m_pPicture
  // NULL, and Draw and ComputeFitRect then do nothing, but the element still loads.
  LoadImage();
  UpdateGeometry();
  return TRUE;
}

void CReportPicture::CopyTo(CReportObject* pTarget) {
  auto* t = static_cast<CReportPicture*>(pTarget);
  if (t == nullptr || t == this) return;
  t->m_width = m_width;
  t->m_height = m_height;
  t->m_filename = m_filename;
  t->m_mode = m_mode;
  t->m_alignx = m_alignx;
  t->m_aligny = m_aligny;
  // The decoded picture is shared, not loaded again.
  if (m_pPicture != nullptr) m_pPicture->AddRef();
  if (t->m_pPicture != nullptr) t->m_pPicture->Release();
  t->m_pPicture = m_pPicture;
  CReportItem::CopyTo(pTarget);
}

CReportObject* CReportPicture::Clone() {
  auto* p = new CReportPicture;
  CopyTo(p);
  return p;
}

void CReportPicture::ComputeFitRect(int& x, int& y, int& w, int& h) const {
  if (m_pPicture == nullptr) return;
  int iw = 0, ih = 0;
  GetImageSize(iw, ih);
  if (m_mode == STRETCH) {
    w = m_width;
    h = m_height;
  } else {
    // An image without size fits as nothing rather than dividing by zero.
    double fx = iw > 0 ? static_cast<double>(m_width) / iw : 0.0;
    double fy = ih > 0 ? static_cast<double>(m_height) / ih : 0.0;
    double s = fx < fy ? fx : fy;
    w = static_cast<int>(iw * s);
    h = static_cast<int>(ih * s);
  }
  // The anchor (x, y) is moved against the size. With RIGHT the image ends at x, and with CENTER x
  // drops by half the width. In the example above, CENTER subtracts 200 from x.
  if (m_alignx == RIGHT)
    x -= w;
  else if (m_alignx == CENTER)
    x -= w / 2;
  if (m_aligny == BOTTOM)
    y -= h;
  else if (m_aligny == CENTER)
    y -= h / 2;
}

void CReportPicture::UpdateRegion(double scale) {
  m_region.DeleteObject();
  // w and h start at 0. Without a picture, ComputeFitRect leaves them at 0, so the region is an
  // empty rectangle at the anchor.
  int px = m_x, py = m_y, w = 0, h = 0;
  ComputeFitRect(px, py, w, h);
  m_region.CreateRectRgn(ToDeviceX(px, scale), ToDeviceY(py + h, scale), ToDeviceX(px + w, scale),
                         ToDeviceY(py, scale));
}

void CReportPicture::ClampTo(int left, int top, int right, int bottom) {
  ClampBoxTo(m_width, m_height, left, top, right, bottom);
}

// ---- the picture object ----------------------------------------------------------------------

namespace {
// The bytes of a .bmp file for a packed DIB (info header, colour table or
// masks, pixels); empty when the header does not fit the size.
std::vector<BYTE> BitmapFileFromPackedDib(const BYTE* dib, DWORD size) {
  BITMAPINFOHEADER h;
  if (size < sizeof h) return {};
  std::memcpy(&h, dib, sizeof h);
  // biSize may be larger than the basic header, as with the V4 and V5 headers, but never larger
  // than the data. It is what locates the colour table.
  if (h.biSize < sizeof h || h.biSize > size) return {};
  // Example: an 8-bit DIB with biClrUsed 0 has 256 colours, so the table is 1024 bytes. bfOffBits
  // is then 14 + 40 + 1024 = 1078. Three BI_BITFIELDS masks add 12 bytes, but only after a basic
  // 40-byte header; larger headers hold the masks inside them.
  DWORD colours = h.biClrUsed != 0 ? h.biClrUsed : (h.biBitCount <= 8 ? 1u << h.biBitCount : 0u);
  DWORD masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof h ? 12 : 0;
  // Compared before multiplying: a count of billions wrapped the table size.
  if (colours > (size - h.biSize) / 4) return {};
  DWORD table = colours * 4 + masks;
  if (table > size - h.biSize || size > 0x7FFFFFFF - sizeof(BITMAPFILEHEADER)) return {};
  BITMAPFILEHEADER f = {};
  f.bfType = 0x4D42;  // "BM"
  f.bfSize = static_cast<DWORD>(sizeof f + size);
  f.bfOffBits = static_cast<DWORD>(sizeof f + h.biSize + table);
  std::vector<BYTE> out(sizeof f + size);
  std::memcpy(out.data(), &f, sizeof f);
  std::memcpy(out.data() + sizeof f, dib, size);
  return out;
}
}  // namespace

BOOL CReportPicture::LoadImage() {
  if (m_pPicture != nullptr) {
    m_pPicture->Release();
    m_pPicture = nullptr;
  }
  if (!m_filename.IsEmpty() && m_filename[0] == '$') {
    CString name = m_filename;
    // TrimLeft removes every leading '$', not only the first one.
    name.TrimLeft('$');
    HINSTANCE module = AfxGetResourceHandle();
    const BYTE* bytes = nullptr;
    DWORD size = 0;
    bool packedDib = false;
    // RT_RCDATA is tried first because it holds a complete image file in any format. RT_BITMAP is
    // the fallback and needs a file header added in front.
    if (!GetResourceBytes(module, name, RT_RCDATA, &bytes, &size)) {
      if (!GetResourceBytes(module, name, RT_BITMAP, &bytes, &size)) return FALSE;
      packedDib = true;
    }
    if (packedDib) {
      // A bitmap resource is a DIB without its file header, which no image
      // reader takes: the header is put back in front.
      std::vector<BYTE> file = BitmapFileFromPackedDib(bytes, size);
      if (!file.empty()) LoadFromMemory(file.data(), static_cast<DWORD>(file.size()));
    } else {
      LoadFromMemory(bytes, size);
    }
    return m_pPicture != nullptr;
  }
  CString path = m_filename;
  // A relative file name is joined to the owning report's base directory. A page without an owner,
  // or an item without a page, uses the name as it is.
  if (m_pParent != nullptr && m_pParent->m_pOwner != nullptr) path = m_pParent->m_pOwner->m_basedir + m_filename;
  // Read whole through the platform (a FIFO under the name never blocks);
  // pictures beyond 256 MB are not what a report template holds.
  std::string bytes;
  if (!ReadFileContents(path, 256u << 20, &bytes) || bytes.empty()) return FALSE;
  LoadFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
  return m_pPicture != nullptr;
}

BOOL CReportPicture::LoadFromMemory(const void* pData, DWORD length) {
  if (pData == nullptr || length == 0) return FALSE;
  // OleLoadPicture reads from a stream, so the bytes are copied into a movable global block. With
  // TRUE, the stream frees that block when it is released; the block is freed by hand only when no
  // stream could be made.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length);
  if (block == nullptr) return FALSE;
  void* p = GlobalLock(block);
  if (p == nullptr) {
    GlobalFree(block);
    return FALSE;
  }
  std::memcpy(p, pData, length);
  GlobalUnlock(block);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK || stream == nullptr) {
    GlobalFree(block);
    return FALSE;
  }
  IPicture* picture = nullptr;
  HRESULT hr =
      OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture, reinterpret_cast<LPVOID*>(&picture));
  stream->Release();
  if (hr != S_OK || picture == nullptr) return FALSE;
  // The previous picture is replaced only after a successful decode. A failed call leaves any
  // earlier picture in place; LoadImage clears it beforehand.
  if (m_pPicture != nullptr) m_pPicture->Release();
  m_pPicture = picture;
  return TRUE;
}

BOOL CReportPicture::GetImageSize(int& width, int& height) const {
  if (m_pPicture == nullptr) return FALSE;
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  m_pPicture->get_Width(&w);
  m_pPicture->get_Height(&h);
  // The HIMETRIC extent is scaled by 100/2540, so 2540 becomes 100. For a bitmap, the handle's
  // pixel size below replaces this value.
  width = MulDiv(w, 100, 2540);
  height = MulDiv(h, 100, 2540);
  SHORT type = PICTYPE_NONE;
  m_pPicture->get_Type(&type);
  if (type != PICTYPE_BITMAP) return FALSE;
  OLE_HANDLE handle = 0;
  BITMAP bm;
  if (m_pPicture->get_Handle(&handle) == S_OK &&
      ::GetObject(reinterpret_cast<HGDIOBJ>(handle), sizeof bm, &bm) == static_cast<int>(sizeof bm)) {
    width = bm.bmWidth;
    height = bm.bmHeight;
  }
  return TRUE;
}

void CReportPicture::Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) {
  if (pDC == nullptr || m_pPicture == nullptr || !CheckDisplayCondition() || m_width < 1 || m_height < 1) return;
  OLE_XSIZE_HIMETRIC hmWidth = 0;
  OLE_YSIZE_HIMETRIC hmHeight = 0;
  m_pPicture->get_Width(&hmWidth);
  m_pPicture->get_Height(&hmHeight);
  int px = m_x, py = m_y, w = 0, h = 0;
  ComputeFitRect(px, py, w, h);
  // A picture with a zero HIMETRIC extent, or a fitted size under one unit, draws nothing and
  // shows no handles.
  if (w < 1 || h < 1 || hmWidth == 0 || hmHeight == 0) return;
  int cx = static_cast<int>(scale * w + 0.5);
  int cy = static_cast<int>(scale * h + 0.5);
  // The source rectangle starts at hmHeight and has a negative height, and the destination height
  // is -cy. Together these make IPicture::Render place the image upright under the page's mapping.
  m_pPicture->Render(pDC->GetSafeHdc(), ToDeviceX(px, scale), ToDeviceY(py, scale), cx, -cy, 0, hmHeight, hmWidth,
                     -hmHeight, nullptr);
  if (bShowHandles) {
    // The handles mark the four corners of the fitted rectangle, not of the whole box, so with
    // BEST_FIT they show where the image actually is.
    DrawHandle(pDC, ToDeviceX(px, scale), ToDeviceY(py, scale));
    DrawHandle(pDC, ToDeviceX(px + w, scale), ToDeviceY(py, scale));
    DrawHandle(pDC, ToDeviceX(px + w, scale), ToDeviceY(py + h, scale));
    DrawHandle(pDC, ToDeviceX(px, scale), ToDeviceY(py + h, scale));
  }
  if (bSelected) FrameSelection(pDC, scale);
}
