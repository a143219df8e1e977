#pragma once
// Shows bitmaps in a dialog's unlabelled picture controls, which have no id of
// their own to find them by.
#include <initializer_list>

class CNewDialog;

// The n-th unlabelled picture of the template gets the n-th bitmap.
void SetTemplatePictures(CNewDialog& dialog, std::initializer_list<int> bitmapIds);
