// HtmlFontSize.h - the size of a "font" tag, read alike by the renderer
// (CHtmlRenderer) and the PDF writer's run list (CHtmlText).
//
// In the HtmlText library. The number is read by the platform's checked
// integer reader, so a size beyond the int range gives the nearer limit.
#pragma once

#include "win/Afx.h"

// The points that the value of a "size" attribute gives: a value of at least
// three characters ending in "pt" gives the integer before "pt" (any value,
// also 0 or less: the callers decide what they draw); otherwise the integer
// at the start of the value, when it is an HTML size 1 to 7, gives 8, 10, 12,
// 14, 16, 20 or 26 points. FALSE for any other value (the size is left).
BOOL ReadHtmlFontSize(const CString& value, int* pPoints);
