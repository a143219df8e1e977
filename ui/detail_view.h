#pragma once
// The film detail view: the cover and age-rating pictures on a panel at the left,
// the film's data as a tagged two-column list, the description below. Every part
// opens the film editor at the page that edits it.
//
//   RegisterDetailView();                     // once at start: ShowView(kViewDetail, nummer)
//   auto* view = new CDetailDlg(parentWidget);  // or standalone
//   view->SetCommandRouter(&router);          // context menu 161 (the frame sets its own)
//   view->SetFilm(nummer);                    // fills the view
//   connect(view, &CDetailDlg::showListRequested, frame, [](int mode) { ... ShowView(list, mode) ... });
#include <functional>
#include <vector>

#include <QColor>
#include <QString>

#include "framework/main_child_dlg.h"

class CCommandRouter;
class CFilm;
class CImageControl;
class CNewHtmlCtrl;
class CNewListCtrl3;

// One row of the data list: the two cells and the editor page that edits it.
struct DetailRow {
    QString label;
    QString value;
    int page = 0;
    int valueImage = -1;  // sub-item image of the value cell
};
std::vector<DetailRow> DetailRows(const CFilm& film);

// Opens the cover print dialog for a film; the program installs the real one.
using CoverPrintHandler = std::function<void(int nummer, QWidget* parent)>;
void SetCoverPrintHandler(CoverPrintHandler handler);

class CDetailDlg : public CMainChildDlg {
    Q_OBJECT
public:
    static constexpr QColor kPanelColour{230, 235, 255};
    static constexpr int kNoCoverBitmap = 146;

    explicit CDetailDlg(QWidget* parent = nullptr);
    CDetailDlg(int nummer, QWidget* parent) : CDetailDlg(parent) { nummer_ = nummer > 0 ? nummer : 0; }
    ~CDetailDlg() override;

    // The current film (its Nummer; 0 = none); fills the view.
    void SetFilm(int nummer);
    int Film() const { return nummer_; }
    // The context menu of the list routes through this router (the frame's, once the
    // view is current; without one the list has no context menu).
    void SetCommandRouter(CCommandRouter* router) override { router_ = router; }
    // The keyboard starts on the data list (its rows, its context menu key).
    void OnBecomeCurrent() override;

    void Fill();
    // Loads the film, runs the editor at the page and, after OK, saves and fills again.
    bool EditPage(int page);
    void PrintCover();
    void RefreshFromOnlineDatabase();
    void SearchDirectorFilms();
    void BuyOnline();

    CNewListCtrl3* DataList() const;
    CImageControl* CoverPicture() const;
    CImageControl* AgePicture() const;
    CNewHtmlCtrl* DescriptionCtrl() const { return description_; }

signals:
    // "Regie suchen": the frame shows the film list in this mode (6, the search).
    void showListRequested(int mode);

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void DeclareCommands(CommandMap& map) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitColumns();
    QRect LeftPanel() const;
    int nummer_ = 0;
    CCommandRouter* router_ = nullptr;
    CNewHtmlCtrl* description_ = nullptr;
};

// Registers the view as type 1 (kViewDetail) for the main frame's ShowView; its
// "Regie suchen" then shows the film list in search mode there.
void RegisterDetailView();
