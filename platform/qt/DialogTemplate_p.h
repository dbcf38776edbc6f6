// DialogTemplate_p.h - reading dialog templates: the extended form
// (DLGTEMPLATEEX, what our resource compiler writes for DIALOGEX) and the
// classic DLGTEMPLATE (built in memory), into one description.
//
// Private to platform/qt; toolkit-neutral. Invariant: the reader never reads
// past the size it is given; a template that does not fit, or whose texts
// are not terminated inside it, is refused.
#pragma once

#include "win/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zel {

// A string-or-ordinal field of a template.
struct TemplateName {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;  // Windows-1252
  bool empty() const { return !isOrdinal && text.empty(); }
};

struct TemplateItem {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  TemplateName windowClass;
  TemplateName title;
  std::vector<BYTE> creationData;
};

struct DialogDescription {
  bool extended = false;
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  TemplateName menu;
  TemplateName windowClass;
  std::string title;
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::string typeface;
  std::vector<TemplateItem> items;
};

// cbSize 0: the size is unknown (a template built by the program itself);
// the reader then trusts the template's own structure.
bool ReadDialogTemplate(const void* pTemplate, size_t cbSize, DialogDescription* pOut);

// The window class name of a predefined class ordinal ("Button", ...).
std::string PredefinedClassName(WORD ordinal);

}  // namespace zel
