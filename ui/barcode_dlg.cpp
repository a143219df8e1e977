/*
 * Takes an EAN code in one of three ways: as the constructor's initial code, through TakeCode, or
 * as keystrokes caught by an application-wide event filter. StartSearch runs the online search
 * through task_. SearchDone then branches on the number of hits: with none it reports and waits,
 * with one it fetches that record at once, and with several it shows the hit list. StartTakeOver
 * fetches the chosen record, and TakeOverDone passes it through RunPreview, closing with IDOK when
 * the preview is accepted. accepting_ is false from the moment a code is complete until
 * WaitForNextCode resets the controls.
 */
#include "ui/barcode_dlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>

#include "app/ui_port.h"
#include "controls/text_1252.h"
#include "controls/text_wnd.h"
#include "online/online_sources.h"
#include "print/list_ctrl.h"
#include "resources/dialogs/barcode.h"
#include "ui/dialog_pictures.h"
#include "ui/hit_list.h"
#include "ui/preview_dlg.h"

CBarcodeDlg::CBarcodeDlg(QWidget* parent, std::string initialCode)
    : CNewDialog(BarcodeDlg::kTemplate, parent), Code(std::move(initialCode)) {
    // The default preview is the modal preview dialog; RunPreview is public, so a caller can put
    // another check in its place.
    RunPreview = [this](const COnlineFilm& record) { return CVorschauDlg(record, this).exec() == IDOK; };
}

// Matches the installEventFilter call in OnInitDialog.
CBarcodeDlg::~CBarcodeDlg() { qApp->removeEventFilter(this); }

// A function-local static, so digits typed before the dialog closed are still there in the next
// one; it is cleared only when a code is completed or a code arrives in another way.
std::string& CBarcodeDlg::TypedDigits() {
    static std::string digits;
    return digits;
}

void CBarcodeDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    SetTemplatePictures(*this, {183});
    if (auto* list = Item<CNewListCtrl3>(BarcodeDlg::Hits)) SetUpHitColumns(*list);
    // The line above the hits may take the panel's width: in some fonts it
    // does not fit its own and would lose its last word.
    if (QWidget* several = GetDlgItem(BarcodeDlg::Several); several && !PanelRect().isEmpty())
        several->setFixedWidth(PanelRect().right() - several->x() - 8);
    // Keys reach whichever control has the focus; the scanner's digits must
    // land in the code whatever that is.
    qApp->installEventFilter(this);
    // With an initial code, stray typed digits are dropped and key capture stops while the search
    // runs; the search is posted so it starts from the event loop rather than inside
    // initialisation.
    if (!Code.empty()) {
        TypedDigits().clear();
        SetCodeDisplay(Code);
        accepting_ = false;
        QMetaObject::invokeMethod(this, [this] { OnCommand(BarcodeDlg::Search, BN_CLICKED); }, Qt::QueuedConnection);
    } else {
        SetCodeDisplay(TypedDigits());
    }
}

bool CBarcodeDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses while a code is awaited and the dialog is visible, and only those aimed at
    // a widget in this dialog's window; returning true swallows the key.
    if (event->type() == QEvent::KeyPress && accepting_ && isVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (CaptureKey(key->key(), key->modifiers())) return true;
        }
    }
    return CNewDialog::eventFilter(watched, event);
}

bool CBarcodeDlg::CaptureKey(int key, Qt::KeyboardModifiers modifiers) {
    // Escape is not taken, so it reaches the dialog and can close it.
    if (key == Qt::Key_Escape) return false;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Number-pad digits are not what a scanner types.
        if (modifiers & Qt::KeypadModifier) return true;
        TypedDigits().push_back(static_cast<char>('0' + (key - Qt::Key_0)));
        SetCodeDisplay(TypedDigits());
        return true;
    }
    // Example: 4, 0, 0, 6 and then Return make Code "4006", empty the typed digits, stop capture
    // and post the search.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Shift) {
        // A lone Shift is how some keyboards reach their digits: it completes
        // only a code that has digits. Enter without digits searches nothing
        // and says so.
        if (key == Qt::Key_Shift && TypedDigits().empty()) return true;
        Code = TypedDigits();
        TypedDigits().clear();
        accepting_ = false;
        QMetaObject::invokeMethod(this, [this] { OnCommand(BarcodeDlg::Search, BN_CLICKED); }, Qt::QueuedConnection);
        return true;
    }
    // Every other key is swallowed while a code is awaited, so nothing reaches the focused
    // control.
    return true;
}

// Refused while no code is awaited, while a request runs, or when the code is empty; unlike the
// key path, this starts the search at once.
bool CBarcodeDlg::TakeCode(const std::string& code) {
    if (!accepting_ || Loading() || code.empty()) return false;
    TypedDigits().clear();
    Code = code;
    SetCodeDisplay(Code);
    accepting_ = false;
    StartSearch();
    return true;
}

void CBarcodeDlg::OnCommand(int id, int notification) {
    if (id == BarcodeDlg::Search && notification == BN_CLICKED)
        StartSearch();
    else if (id == BarcodeDlg::Hits && notification == NM_DBLCLK)
        OnOK();
    else
        CNewDialog::OnCommand(id, notification);
}

void CBarcodeDlg::OnOK() {
    // OK does nothing while a code is awaited or a request runs, and it takes a hit only while the
    // hit list is shown.
    if (Loading() || accepting_) return;
    auto* list = Item<CNewListCtrl3>(BarcodeDlg::Hits);
    if (list && list->isVisible()) StartTakeOver(SelectedHitUid(*list, true));
}

void CBarcodeDlg::OnCancel() {
    // The user may leave while a request runs: its answer is dropped, and its
    // time-outs end the worker.
    task_.Abandon();
    CNewDialog::OnCancel();
}

void CBarcodeDlg::Show(int id, bool shown) {
    if (QWidget* w = GetDlgItem(id)) w->setVisible(shown);
}

void CBarcodeDlg::Enable(int id, bool enabled) {
    if (QWidget* w = GetDlgItem(id)) w->setEnabled(enabled);
}

void CBarcodeDlg::SetCodeDisplay(const std::string& digits) {
    if (auto* display = Item<CTextWnd>(BarcodeDlg::Code)) display->SetText(FromCp1252(digits));
}

void CBarcodeDlg::StartSearch() {
    // An empty code (Enter with no digits) reports that nothing was found and goes straight back
    // to waiting.
    if (Loading()) return;
    if (Code.empty()) {
        SetCodeDisplay({});
        NewMessageBox(kTextNothingFoundOnline, MB_ICONINFORMATION);
        WaitForNextCode();
        return;
    }
    Enable(BarcodeDlg::Prompt, false);
    Show(BarcodeDlg::Loading, true);
    // Painted at once so the loading sign is visible before the request starts.
    if (QWidget* w = GetDlgItem(BarcodeDlg::Loading)) w->repaint();
    Suche.Clear();
    task_.Search(this, Code, true, [this](OnlineSearchResult result) { SearchDone(std::move(result)); });
}

void CBarcodeDlg::SearchDone(OnlineSearchResult result) {
    Show(BarcodeDlg::Loading, false);
    // A failed search is handled like one with no hits.
    Suche = result.ok ? std::move(result.hits) : COnlineSuche();
    // Kept for entering the film by hand: the code no database knows.
    UnknownCode = Suche.Count() == 0 ? Code : std::string();
    if (Suche.Count() == 0) {
        Enable(BarcodeDlg::Close, true);
        Enable(BarcodeDlg::Prompt, true);
        SetCodeDisplay({});
        NewMessageBox(kTextNothingFoundOnline, MB_ICONINFORMATION);
        WaitForNextCode();
        return;
    }
    Enable(BarcodeDlg::Close, true);
    // A single hit is fetched directly, without showing the list.
    if (Suche.Count() == 1) {
        StartTakeOver(Suche.Filme[0].Uid);
        return;
    }
    if (auto* list = Item<CNewListCtrl3>(BarcodeDlg::Hits)) {
        FillHitList(*list, Suche, false);
        list->SelectRow(0);
    }
    Show(BarcodeDlg::Hits, true);
    Show(BarcodeDlg::Several, true);
    Show(BarcodeDlg::TakeOver, true);
    Enable(BarcodeDlg::TakeOver, true);
}

void CBarcodeDlg::StartTakeOver(int uid) {
    // A uid of zero or less is ignored. If no hit has the uid, hit_ stays an empty record.
    if (uid <= 0 || Loading()) return;
    Show(BarcodeDlg::Hits, false);
    Show(BarcodeDlg::Several, false);
    Show(BarcodeDlg::Loading, true);
    Enable(BarcodeDlg::TakeOver, false);
    hit_ = COnlineFilm();
    for (const COnlineFilm& f : Suche.Filme)
        if (f.Uid == uid) hit_ = f;
    task_.Get(this, hit_.Quelle, uid, [this](bool ok, COnlineFilm record) { TakeOverDone(ok, std::move(record)); });
}

void CBarcodeDlg::TakeOverDone(bool ok, COnlineFilm record) {
    // The code and the medium of the scanned product stay with the film.
    if (ok) CarryScanData(hit_, record);
    if (!ok)
        NewMessageBox(kTextFetchFailed, 0);
    else if (RunPreview(record)) {
        Film = std::move(record);
        done(IDOK);
        return;
    }
    WaitForNextCode();
}

// The only place that turns key capture back on after a code has been completed.
void CBarcodeDlg::WaitForNextCode() {
    Show(BarcodeDlg::Loading, false);
    Show(BarcodeDlg::Hits, false);
    Show(BarcodeDlg::Several, false);
    Show(BarcodeDlg::TakeOver, false);
    Enable(BarcodeDlg::Prompt, true);
    Enable(BarcodeDlg::Close, true);
    SetCodeDisplay({});
    Code.clear();
    accepting_ = true;
}
