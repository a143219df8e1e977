#pragma once
// The main window's pieces and windows for cinaro-gallery.
#include <QString>

// Renders into the output folder; returns the number of files that could not be written.
int RenderMainWindowGallery(const QString& outDir);
