#pragma once
// CDruckenAuswahlDlg: the DVD-case insert of one film in a preview, the choice of the
// large ("XXL") cover, and printing, with an offer to fetch a large cover first when the
// picture is too small to print well.
#include "catalogue/film.h"
#include "framework/new_dialog.h"
#include "print/page_document.h"

class CNewDCPreview;

class CDruckenAuswahlDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CDruckenAuswahlDlg(int nummer, QWidget* parent = nullptr);

    const CPageDocument& Document() const { return document_; }
    CNewDCPreview* Preview() const { return preview_; }
    bool LowResolution() const { return lowResolution_; }
    bool UseLargeCover() const { return useLargeCover_; }
    // Whether anything was laid out (a film with a readable cover); printing needs it.
    bool LaidOut() const { return laidOut_; }
    // Whether "Drucken" went through to the printer (not cancelled in the print dialog).
    bool Printed() const { return printed_; }

    void reject() override;

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;

private:
    void LayOut();
    void ShowLargeCoverChoice(bool shown);
    // The resolution question and what follows it; false when the user stays in the dialog.
    bool ReadyToPrint();
    // Fetches the film's record and large cover; false when the dialog should stay open.
    bool FetchLargeCover();

    int nummer_;
    CFilm film_;
    bool loaded_ = false;
    CPageDocument document_;
    CNewDCPreview* preview_ = nullptr;
    bool useLargeCover_ = true;
    bool lowResolution_ = false;
    bool laidOut_ = false;
    bool printed_ = false;
    bool busy_ = false;  // a download runs; closing would pull the dialog from under it
};

// Opens the cover print dialog for the film with this Nummer, modal over the parent;
// true when the insert was printed.
bool ShowCoverPrintDialog(int nummer, QWidget* parent);
