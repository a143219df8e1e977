#pragma once
#include <QFont>
#include <QtGlobal>

// Maps the dialog fonts to Liberation Sans and filters the offscreen plugin's
// harmless size-hint warning. The program does the same at start (controls/).
inline void InstallTestFonts() {
    for (const char* family : {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Arial", "Helvetica"})
        QFont::insertSubstitution(family, "Liberation Sans");
    QFont f("Liberation Sans");
    f.setPointSize(8);
    QApplication::setFont(f);
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext& c, const QString& m) {
        if (m.contains("propagateSizeHints")) return;
        if (previous) previous(t, c, m);
    });
}
