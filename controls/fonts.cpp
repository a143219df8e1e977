/*
 * Points the Windows dialog faces at Liberation Sans through Qt's substitution table, sets the
 * application font and builds fonts by face, size, weight and underline.
 */
#include "controls/fonts.h"

#include <QApplication>

void InstallProgramFonts() {
    for (const char* family : {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Arial", "Helvetica"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
    QApplication::setFont(ProgramFont(QStringLiteral("Liberation Sans"), 8));
}

QFont ProgramFont(const QString& face, int points, bool bold, bool underline) {
    QFont f(face);
    f.setPointSize(points);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}
