#pragma once
// Dialog 182 "Barcode einlesen": takes an EAN code from a keyboard-wedge
// scanner (or the digit keys), searches it online and passes the chosen
// record through the preview.
#include <functional>
#include <string>

#include "framework/new_dialog.h"
#include "online/online_client.h"
#include "ui/online_task.h"

class CBarcodeDlg : public CNewDialog {
    Q_OBJECT
public:
    // initialCode: a code already read (from the serial scanner); searched at once.
    explicit CBarcodeDlg(QWidget* parent = nullptr, std::string initialCode = {});
    ~CBarcodeDlg() override;

    COnlineSuche Suche;
    COnlineFilm Film;  // the accepted record, with its cover
    std::string Code;  // the scanned code
    std::string UnknownCode;  // the last code no database knew (for entering the film by hand)
    bool AcceptingKeys() const { return accepting_; }
    bool Loading() const { return task_.Busy(); }
    // A code read elsewhere (the serial scanner) while the dialog waits for
    // one; false when it is busy with another.
    bool TakeCode(const std::string& code);

    std::function<bool(const COnlineFilm&)> RunPreview;

    // The digits typed so far, kept across dialogs until a code is completed.
    static std::string& TypedDigits();

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    COnlineFilm hit_;  // the hit being fetched
    bool CaptureKey(int key, Qt::KeyboardModifiers modifiers);
    void StartSearch();
    void SearchDone(OnlineSearchResult result);
    void StartTakeOver(int uid);
    void TakeOverDone(bool ok, COnlineFilm record);
    void WaitForNextCode();
    void SetCodeDisplay(const std::string& digits);
    void Show(int id, bool shown);
    void Enable(int id, bool enabled);

    bool accepting_ = true;
    COnlineTask task_;
};
