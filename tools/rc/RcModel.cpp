// RcModel.cpp - the small helpers of the compiler's data model (RcModel.h).
#include "RcModel.h"

#include "CodePage1252.h"

namespace zelrc {

ResName ResName::Name(const std::string& s) {
  ResName r;
  r.isId = false;
  r.name = UpperAscii(s);
  return r;
}

}  // namespace zelrc
