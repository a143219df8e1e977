#pragma once
// The tabbed dialog of the program (the film editor is its first user):
//
//   class CFilmNamePage : public CBgPropertyPage {
//   public:
//       CFilmNamePage() : CBgPropertyPage(FilmNamePage::kTemplate, QStringLiteral("Film")) {}
//   protected:
//       bool DoDataExchange(CDataExchange& dx) override { ...; return dx.Ok(); }
//   };
//   CBgPropertySheet sheet(QStringLiteral("Filmdaten"), parent);
//   sheet.AddPage(new CFilmNamePage);    // the sheet owns its pages
//   sheet.SetActivePage(startPage);
//   if (sheet.exec() == IDOK) ...        // every page's values are taken over
//
// OK (the button, Enter, accept()) runs the data exchange of every page in tab order;
// the first page that fails is opened with the focus on the offending control and the
// sheet stays open. Escape, the close box and "Abbrechen" (reject()) cancel. Pages are
// initialised when the sheet is first shown, so every page takes part in the exchange
// whether or not the user opened it.
#include <vector>

#include <QDialog>

#include "framework/new_dialog.h"

class CBgTabCtrl;
class CNewButtonCtrl2;

class CBgPropertyPage : public CNewDialog {
    Q_OBJECT
public:
    CBgPropertyPage(const DlgTemplate& dialogTemplate, const QString& tabCaption, QWidget* parent = nullptr);
    QString TabCaption() const { return caption_; }

private:
    QString caption_;
};

class CBgPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit CBgPropertySheet(const QString& caption, QWidget* parent = nullptr);

    void AddPage(CBgPropertyPage* page);
    int PageCount() const { return int(pages_.size()); }
    CBgPropertyPage* GetPage(int index) const;
    void SetActivePage(int index);
    int GetActiveIndex() const { return active_; }
    CBgPropertyPage* GetActivePage() const { return GetPage(active_); }
    CBgTabCtrl* TabCtrl() const { return tabs_; }
    CNewButtonCtrl2* OkButton() const { return ok_; }
    CNewButtonCtrl2* CancelButton() const { return cancel_; }

    void setVisible(bool visible) override;
    void accept() override;  // through OnOK
    void reject() override;  // through OnCancel

protected:
    // Exchanges every page; closes with IDOK only when all of them succeed.
    virtual void OnOK();
    virtual void OnCancel();
    void paintEvent(QPaintEvent*) override;

private:
    void Arrange();
    static void FocusFirstControl(QWidget* page);

    CBgTabCtrl* tabs_;
    CNewButtonCtrl2* ok_;
    CNewButtonCtrl2* cancel_;
    std::vector<CBgPropertyPage*> pages_;
    int active_ = 0;
};
