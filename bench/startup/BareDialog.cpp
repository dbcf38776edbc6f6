// BareDialog.cpp - the floor of a start: a Qt Widgets program that shows one
// dialog with a label and a button and quits once it is shown.
#include <QApplication>

#include "OneDialog.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return ShowOneDialog();
}
