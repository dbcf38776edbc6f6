// HtmlLink.h - CHtmlLink, one link of a rendered HTML text: the region its
// text covers and its href.
//
// In the HtmlText library, made by CHtmlRenderer. Invariant: copies share
// the region (by reference), as the renderer hands out copies of its links.
#pragma once

#include "afx/Gdi.h"
#include "win/Afx.h"

#include <memory>

class CHtmlLink {
 public:
  CHtmlLink() = default;
  CHtmlLink(std::shared_ptr<CRgn> region, const CString& href) : m_region(std::move(region)), m_href(href) {}

  std::shared_ptr<CRgn> m_region;  // NULL for an empty link
  CString m_href;
};
