#pragma once
// The command icon image list read by menus, toolbars and the navigation bar:
// 16x16 images cut from the bitmap of control bitmap slot 6, built on the first
// call and kept until released (before the QApplication goes).
class ImageStrip;

const ImageStrip& CommandIconImages();
void ReleaseCommandIconImages();
