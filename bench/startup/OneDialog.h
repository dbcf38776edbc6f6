// OneDialog.h - what the floor programs show: one dialog with a label and a
// button, shown, painted once and accepted; the result is the program's exit
// code (0 once it was painted).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "PaintWatch.h"

inline int ShowOneDialog() {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("ZEL EMF"));
  layout->addWidget(new QPushButton("OK"));
  PaintWatch watch;
  dialog.show();
  const bool painted = watch.WaitForPaint();
  dialog.accept();
  return painted ? 0 : 1;
}
