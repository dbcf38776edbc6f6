// Picture.h - OLE pictures decoded from memory: the COM base interface
// (IUnknown), memory streams (IStream, CreateStreamOnHGlobal), the picture
// interface (IPicture) and its loader (OleLoadPicture).
//
// In the platform layer (platform/include; implemented in platform/qt over
// the toolkit's image readers). Used by the report library's picture element
// (decode, size, render) and by the PDF writer (the picture's bitmap and its
// pixels through GetObject and GetBitmapBits, Gdi.h).
//
// Objects are reference counted: every pointer handed out holds one
// reference, Release drops it and the last Release deletes the object.
// OleLoadPicture reads BMP (1, 4, 8, 24 and 32 bits per pixel), JPEG, GIF
// and PNG data and always yields a bitmap picture (PICTYPE_BITMAP) whose
// handle is an HBITMAP owned by the picture (valid until its last Release).
// The bitmap keeps the depth of the data: a 24-bit BMP, a JPEG and a PNG
// without transparency are 24-bit; a palette BMP or a GIF keeps its palette
// depth (1, 4 or 8); a 32-bit BMP and a PNG with transparency are 32-bit.
// Its GetObject reports that depth and its pixel memory (bmBits). The
// pixels an RLE bitmap leaves out (skipped, or after its end code) are its
// first colour, as in a new DIB.
// The picture's size is its pixel size at 96 dots per inch, in 0.01 mm
// (HIMETRIC), whatever resolution the data claim.
#pragma once

#include "win/Geometry.h"
#include "win/GlobalMemory.h"
#include "win/Handles.h"
#include "win/Types.h"

// ---- interface identifiers ----------------------------------------------------------------
struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
extern const IID IID_IUnknown;
extern const IID IID_IStream;
extern const IID IID_IPicture;

#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define CTL_E_INVALIDPICTURE ((HRESULT)0x800A01E1L)
#define STG_E_INVALIDFUNCTION ((HRESULT)0x80030001L)

// ---- COM base -----------------------------------------------------------------------------
struct IUnknown {
  // S_OK with an added reference in *ppvObject, or E_NOINTERFACE.
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  // The references left; 0 means the object is gone.
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

// ---- streams ------------------------------------------------------------------------------
union LARGE_INTEGER {
  LONGLONG QuadPart;
};
union ULARGE_INTEGER {
  ULONGLONG QuadPart;
};
#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

struct IStream : IUnknown {
  // Reads up to cb bytes; *pcbRead (when not NULL) gets the bytes read.
  // S_OK, or S_FALSE when fewer than cb were left.
  virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
  // Writes cb bytes at the position, growing the block as needed.
  virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
  // STG_E_INVALIDFUNCTION for a position before the start.
  virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER libNewSize) = 0;
};
typedef IStream* LPSTREAM;

// A stream over a global memory block (hGlobal NULL: a new, empty one). The
// stream's size starts as the block's size; with fDeleteOnRelease the block
// is freed when the stream goes. E_INVALIDARG for a handle that is not a
// live block or a NULL ppstm.
HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm);
// The block under a stream made by CreateStreamOnHGlobal.
HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal);

// ---- pictures -----------------------------------------------------------------------------
typedef LONG OLE_XPOS_HIMETRIC;
typedef LONG OLE_YPOS_HIMETRIC;
typedef LONG OLE_XSIZE_HIMETRIC;
typedef LONG OLE_YSIZE_HIMETRIC;
// Wide enough for our handles (they are pointers): cast to HBITMAP.
typedef UINT_PTR OLE_HANDLE;

#define PICTYPE_UNINITIALIZED (-1)
#define PICTYPE_NONE 0
#define PICTYPE_BITMAP 1
#define PICTYPE_METAFILE 2
#define PICTYPE_ICON 3
#define PICTYPE_ENHMETAFILE 4

struct IPicture : IUnknown {
  // The HBITMAP of a bitmap picture (owned by the picture).
  virtual HRESULT get_Handle(OLE_HANDLE* pHandle) = 0;
  // No palette (0).
  virtual HRESULT get_hPal(OLE_HANDLE* phPal) = 0;
  virtual HRESULT get_Type(SHORT* pType) = 0;
  // The size in 0.01 mm.
  virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* pWidth) = 0;
  virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* pHeight) = 0;
  // Draws the source rectangle of the picture (in 0.01 mm, y counted upwards
  // from the picture's bottom edge, so (0, height, width, -height) is the
  // whole picture upright) into the destination rectangle (x, y, cx, cy) in
  // hdc's logical units. Either extent may be negative: the picture is
  // mirrored when the signs of source and destination (as they appear on
  // the device) disagree. pRcWBounds is not used. E_INVALIDARG for a zero
  // extent or a DC that cannot draw.
  virtual HRESULT Render(HDC hdc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                         OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, const RECT* pRcWBounds) = 0;
  // The toolkit-independent attributes: 0 (neither scalable nor transparent).
  virtual HRESULT get_Attributes(DWORD* pDwAttr) = 0;
};
typedef IPicture* LPPICTURE;

// Reads an image of lSize bytes (0: the rest of the stream) from the
// stream's position and returns a new picture (one reference) in *lplpvObj
// for riid IID_IPicture or IID_IUnknown. CTL_E_INVALIDPICTURE for data no
// reader accepts and for data that claim more than they hold (a PNG chunk
// longer than the bytes left, the rows of an uncompressed BMP beyond its
// end; the stream position is then undefined), E_NOINTERFACE for another
// riid, E_POINTER for NULL arguments. fRunmode is not used.
HRESULT OleLoadPicture(LPSTREAM lpstream, LONG lSize, BOOL fRunmode, REFIID riid, LPVOID* lplpvObj);
