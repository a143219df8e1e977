#pragma once
// CMyMessageBoxDlg: the program's modal message box. A markup text beside a 32-pixel
// symbol on the rounded panel, one to three buttons, growing downwards to fit the text.
// Style and results follow the system message box (MB_* and ID* of app/ui_port.h).
#include <QPixmap>
#include <QString>

#include "framework/new_dialog.h"
#include "resources/dialogs/message_box.h"

class CNewHtmlCtrl;

class CMyMessageBoxDlg : public CNewDialog {
    Q_OBJECT
public:
    enum Symbol : int { Information = 0, Question = 1, Stop = 2, Warning = 3 };

    CMyMessageBoxDlg(const QString& text, unsigned style, QWidget* parent = nullptr);

    // Results of the first, second and third button; 0 = not shown.
    int ButtonResult(int index) const { return results_[index]; }
    CNewHtmlCtrl* Markup() const;

    static int SymbolFor(unsigned style);
    // 0, 1 or 2: the button that is the default.
    static int DefaultIndexFor(unsigned style);
    // The composed markup: "<img%d><tab40>" before the text, "<br><tab40>" for every "<br>".
    static QString ComposeText(const QString& text, int symbol);

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;

private:
    void ArrangeButtons();
    void FitToText();

    QString text_;
    unsigned style_;
    int results_[3] = {0, 0, 0};
};

// Shows the box modally over the parent (the main window) and returns the result.
int ShowMessageBox(const QString& text, unsigned style, QWidget* parent = nullptr);

// The four 32 x 32 symbols side by side (information, question, stop, warning), with
// transparency: the stored artwork, or symbols drawn here when it is missing.
QPixmap MessageBoxSymbols();
