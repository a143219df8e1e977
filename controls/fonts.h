#pragma once
// The program's fonts: the Windows dialog faces are mapped to Liberation Sans,
// which has the same metrics as Arial, so layouts measure the same everywhere.
#include <QFont>
#include <QString>

// Substitutes "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Arial" and
// "Helvetica" with Liberation Sans and makes Liberation Sans 8 pt the application
// font. Call once after the QApplication exists.
void InstallProgramFonts();

// A font of the given face and point size (96 dpi screen metrics, like the dialogs').
QFont ProgramFont(const QString& face = QStringLiteral("MS Shell Dlg"), int points = 8,
                  bool bold = false, bool underline = false);
