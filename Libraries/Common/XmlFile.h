// XmlFile.h - reading and writing XML documents safely, for every XML reader
// of the program (translator, settings store, user units, data files,
// report templates, skin definitions) and every XML writer (settings store,
// user units, data files, report documents).
//
// In the common library, below every library that reads XML: the
// translator, the skin and report libraries, the core and the program use
// it. Reading: the file is read whole through the platform's
// ReadFileContents with a size limit (a folder, a FIFO or a device is no
// XML file), line ends are made LF as TinyXML's own LoadFile does, and a
// scan that follows TinyXML's parser without recursing (XmlNesting.cpp)
// refuses a document that would nest deeper than XML_MAX_DEPTH before
// TinyXML's recursive parser sees it. Text
// is kept as written (blanks neither condensed nor trimmed) unless the
// caller asks for TinyXML's condensing. Writing: through the platform's
// ReplaceFileContents (a temporary file beside the real file with its mode
// and owner, synced and renamed over it; a link stays a link), so a full
// disk never leaves the old file cut off; a file rewritten in place because
// its folder is closed is logged.
#pragma once

#include "StdAfx.h"

// The deepest element nesting a document may have; readers that walk the
// elements recursively stay within it as well.
const int XML_MAX_DEPTH = 256;
// The largest XML file read.
const DWORD XML_MAX_FILE_SIZE = 16 << 20;

// The deepest element nesting that TinyXML's parser reaches on the text with
// the encoding given and its current white-space setting, counted the way
// the parser reads the text (XmlNesting.cpp), without recursion; nLimit + 1
// once deeper than nLimit. The text is terminated and followed by at least
// XML_TEXT_PADDING more zero bytes: TinyXML steps over a whole UTF-8 sequence
// or an end mark even where a zero byte ends the text early.
int XmlParseDepth(const char* pszText, TiXmlEncoding encoding, int nLimit);
const size_t XML_TEXT_PADDING = 8;

// TRUE when no element of the text would lie deeper than XML_MAX_DEPTH in the
// tree TinyXML builds from it (white space kept, as XmlParseText reads).
BOOL XmlIsNestingWithinLimit(const char* pszText, size_t nLength, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Parses the text into the document (emptied first), white space kept unless
// bCondenseWhiteSpace; FALSE with *pError (when given) set when the text is
// nested too deeply or is no well-formed XML.
BOOL XmlParseText(TiXmlDocument& doc, const char* pszText, size_t nLength, TiXmlEncoding encoding,
                  CString* pError = nullptr, BOOL bCondenseWhiteSpace = FALSE);
// The same for a text built into the program (one of the resources linked
// into it, as the translator's document): its nesting is fixed when the
// program is built, and the tests of those resources hold it within
// XML_MAX_DEPTH, so the nesting scan is left out. Never for a text that
// comes from a file, a resource pack or the user.
BOOL XmlParseBuiltInText(TiXmlDocument& doc, const char* pszText, size_t nLength, TiXmlEncoding encoding,
                         CString* pError = nullptr, BOOL bCondenseWhiteSpace = FALSE);
// Reads and parses a file as above (legacy encoding detection of TinyXML).
BOOL XmlLoadFile(TiXmlDocument& doc, LPCTSTR pszPath, CString* pError = nullptr, BOOL bCondenseWhiteSpace = FALSE);
// Prints the document and replaces the file with it safely (see above).
// bKeepUnchanged: a file that holds the printed bytes already is left as it
// is (TRUE without writing), for a file saved often and mostly as read,
// since replacing it waits for the disk (the syncs, and on some file systems
// the discard of the old blocks).
BOOL XmlSaveFile(const TiXmlDocument& doc, LPCTSTR pszPath, CString* pError = nullptr, BOOL bKeepUnchanged = FALSE);
// Replaces the file with the bytes safely (see above).
BOOL XmlReplaceFile(LPCTSTR pszPath, const void* pData, size_t nSize, CString* pError = nullptr);
