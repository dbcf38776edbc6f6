// OneDialog.h - what the floor programs show: one dialog with a label and a
// button, shown and accepted at once; the result is the program's exit code.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

inline int ShowOneDialog() {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("ZEL EMF"));
  layout->addWidget(new QPushButton("OK"));
  dialog.show();
  QTimer::singleShot(0, &dialog, &QDialog::accept);
  return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
