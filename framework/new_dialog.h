#pragma once
// CNewDialog: the base of every dialog and view. It builds its controls from a dialog
// template (resources/dialogs/), turning each into the program's own class by the
// caption tags (controls/caption_registry.h), finds and hides the panel placeholder
// 1000 and paints the background, the rounded panel and the header bitmap.
//
// Writing a dialog:
//
//   #include "resources/dialogs/foo.h"   // namespace Dlg176, named FooDlg: kTemplate, enum Control
//   class CFooDlg : public CNewDialog {
//   public:
//       explicit CFooDlg(QWidget* parent = nullptr) : CNewDialog(FooDlg::kTemplate, parent) {}
//   protected:
//       void OnInitDialog() override {
//           CNewDialog::OnInitDialog();        // controls exist from here on
//           SetDlgItemText(FooDlg::Title, "...");
//           Item<CBitmapCombo>(FooDlg::Genre)->AddItem("...", 0, 1);
//       }
//       bool DoDataExchange(CDataExchange& dx) override {   // framework/data_exchange.h
//           DDX_Number(dx, FooDlg::Year, year_, 0, 9999);
//           DDX_Check(dx, FooDlg::Lent, lent_);
//           return dx.Ok();
//       }
//       void OnCommand(int id, int code) override {
//           if (id == FooDlg::Genre && code == CBN_SELCHANGE) ...;
//           else CNewDialog::OnCommand(id, code);
//       }
//   };
//   CFooDlg dlg(parent); if (dlg.exec() == IDOK) ...
//
// Controls are found by their template id (GetDlgItem, Item<T>). Every control reports
// to OnCommand(id, notification) (controls/notify_codes.h): buttons BN_CLICKED, combo
// boxes CBN_SELCHANGE / CBN_EDITCHANGE / CBN_KILLFOCUS, edits EN_CHANGE / EN_KILLFOCUS,
// list boxes LBN_SELCHANGE / LBN_DBLCLK, list views LVN_ITEMCHANGED / NM_DBLCLK, and a
// control class with a "notify(int)" signal whatever code it emits. The clicks of ids 1
// and 2 are OK and Cancel.
//
// OK, Enter on the default button and accept() all go through OnOK, which runs the data
// exchange and closes only when it succeeds; a failed exchange leaves the dialog open
// with the focus on the control that failed. Escape, the close box and reject() go
// through OnCancel. Initialisation runs once, just before the dialog is first shown, or
// when EnsureInitialized() is called. A view sets SetViewMode(true) before that: it then
// takes the views' colours, is an ordinary child widget, ignores Enter and Escape and
// stretches its controls with its size (combo boxes keep their height, pictures their
// size). A property page does the same and then SetColours(DialogPaletteColours()).
#include <map>
#include <vector>

#include <QDialog>
#include <QPixmap>

#include "controls/caption_registry.h"
#include "controls/dialog_units.h"
#include "controls/notify_codes.h"
#include "resources/dialog_templates.h"

class CNewDialog;

// One run of a dialog's data exchange: the direction and the first control whose
// value was not valid.
class CDataExchange {
public:
    CDataExchange(CNewDialog& dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}
    CNewDialog& Dialog() const { return dialog_; }
    bool Saving() const { return save_; }
    // Records the control whose value is invalid (the first one counts); returns false.
    bool Fail(int controlId);
    bool Ok() const { return !failed_; }
    int FailedControl() const { return failedId_; }

private:
    CNewDialog& dialog_;
    bool save_;
    bool failed_ = false;
    int failedId_ = 0;
};

class CNewDialog : public QDialog {
    Q_OBJECT
public:
    explicit CNewDialog(const DlgTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~CNewDialog() override;

    const DlgTemplate& Template() const { return template_; }

    void EnsureInitialized();
    bool IsInitialized() const { return initialized_; }

    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* Item(int id) const {
        return qobject_cast<T*>(GetDlgItem(id));
    }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // Puts another widget in a control's place (geometry, id, visibility, notifications);
    // deletes the old one.
    bool ReplaceDlgItem(int id, QWidget* replacement);
    // Ids of the controls in template order.
    std::vector<int> ControlIds() const;

    // Options, to be set before initialisation.
    void SetViewMode(bool viewMode);
    bool ViewMode() const { return viewMode_; }
    // A view stretches its controls with its size; a property page turns that off.
    void SetStretchControls(bool on) { stretch_ = on; }
    void SetColours(const DialogColours& colours) { colours_ = colours; }
    const DialogColours& Colours() const { return colours_; }
    void SetConvertListViews(bool on) { convertListViews_ = on; }
    void SetConvertOwnerDrawCombos(bool on) { convertCombos_ = on; }
    void SetUsePictureList(bool on) { pictureList_ = on; }
    int LastListView() const { return lastListView_; }

    // Picture drawn at (8, 6), (128,0,128) transparent.
    void SetHeaderBitmap(int bitmapId);
    void SetHeaderBitmap(const QPixmap& bitmap);
    int HeaderBitmapId() const { return headerBitmapId_; }

    // Panel rectangle in client pixels; empty when the template has no control 1000.
    QRect PanelRect() const { return panel_; }
    void SetPanelRect(const QRect& r) { panel_ = r; update(); }

    DialogBaseUnits BaseUnits() const { return base_; }
    QRect MapDialogRect(const QRect& dialogUnits) const { return DluToPixels(dialogUnits, base_); }

    // The button that Enter presses.
    void SetDefaultButton(int id);
    int DefaultButton() const { return defaultButton_; }

    // Moves member data into the controls (false) or out of them (true). Returns whether
    // every value was valid; when saving fails, the focus goes to the offending control.
    bool UpdateData(bool saveAndValidate = true);
    // The control the last failed exchange named; 0 after a successful one.
    int LastFailedControl() const { return lastFailed_; }
    // Puts the focus on a control (an edit's text selected), as a failed exchange does.
    void FocusControl(int id);
    void EndDialog(int result) { done(result); }

    // A view's proportional layout: one entry per control, recorded at initialisation.
    struct LayoutEntry {
        int id;
        QRect rect;  // pixels, at the initial client size
        bool keepHeight;
        bool keepSize;
    };
    static constexpr int kMaxLayoutEntries = 199;
    const std::vector<LayoutEntry>& LayoutTable() const { return layout_; }

    void setVisible(bool visible) override;
    void accept() override;  // through OnOK
    void reject() override;  // Escape and the close box, through OnCancel

signals:
    // Notifications that OnCommand did not handle, for owners that do not subclass.
    void command(int id, int notification);
    // Every control notification, after OnCommand had it (the command router's cue to
    // ask for enabled states again).
    void notified(int id, int notification);

protected:
    // Builds the controls (the caption pass) and finds the panel; subclasses call it first.
    virtual void OnInitDialog();
    // Member data <-> controls; returns whether the values were valid (dx.Ok()).
    virtual bool DoDataExchange(CDataExchange& dx);
    virtual void OnCommand(int id, int notification);
    virtual void OnOK();
    virtual void OnCancel();

    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void ControlClicked();
    void ControlNotified(int notification);

private:
    void CreateControl(const DlgControl& control);
    void Adopt(int id, QWidget* widget);
    void ConnectNotifications(int id, QWidget* widget);
    void Notify(int id, int notification);
    void RecordLayout();
    void ApplyLayout();

    const DlgTemplate& template_;
    DialogBaseUnits base_;
    DialogColours colours_;
    std::map<int, QWidget*> controls_;
    std::map<int, DlgKind> kinds_;
    std::vector<int> order_;
    std::vector<LayoutEntry> layout_;
    QSize layoutClient_;
    QRect panel_;
    QPixmap header_;
    int headerBitmapId_ = 0;
    int defaultButton_ = 0;
    int lastListView_ = 0;
    int lastFailed_ = 0;
    bool viewMode_ = false;
    bool stretch_ = false;
    bool convertListViews_ = true;
    bool convertCombos_ = true;
    bool pictureList_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
};
