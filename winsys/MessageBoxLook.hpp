#pragma once
// A message box drawn as the system draws its warnings: the warning icon, the text, and
// one plain OK button centred below them.

class QMessageBox;

void LookAsSystemWarning(QMessageBox& box);
