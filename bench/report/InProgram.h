// InProgram.h - benchmarks that run inside the program: a copy of the
// benchmark binary, named as the program, starts in a scratch folder (its
// settings file and log stay there), and the benchmarks run in the main
// dialog's modal loop once it is up; then the program ends.
//
// The case is water at 20 degC, 2 bar, 10 m3/h, sized as the results page
// sizes it when the user enters it.
#pragma once

#include <string>

class CPageResults;

namespace inprogram {

// The scratch folder the program runs in.
const std::string& ScratchFolder();
// The case's process data set, as read from no file.
void SetCase();
CPageResults& ResultsPage();
// The first row selected as a click does, and everything painted.
void SelectFirstRowAndDraw();
// The case set, the results page entered and its first result selected.
void SelectResult();

}  // namespace inprogram
