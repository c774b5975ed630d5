#pragma once
// The faces a dialog template's font name stands for on this platform.

#include <QFont>

// Sets the families (the template's face first where it can be used) and the matching
// strategy of `font` for a template that names `family`.
void ChooseTemplateFace(QFont& font, const char* family);
