#pragma once
// CNewDialog: the base of every dialog and view. It builds its controls from a dialog
// template (resources/dialog_templates.h), turning each into the program's own class by
// the caption tags (controls/caption_registry.h), finds and hides the panel placeholder
// 1000 and paints the background, the rounded panel and the header bitmap.
//
// Writing a dialog:
//
//   class CFooDlg : public CNewDialog {
//   public:
//       explicit CFooDlg(QWidget* parent = nullptr) : CNewDialog(176, parent) {}
//   protected:
//       void OnInitDialog() override {
//           CNewDialog::OnInitDialog();        // controls exist from here on
//           SetDlgItemText(1038, "...");
//           Item<QComboBox>(1099)->addItem("...");
//       }
//       void DoDataExchange(bool save) override { ... }   // member data <-> controls
//       void OnCommand(int id) override { if (id == 1040) ...; else CNewDialog::OnCommand(id); }
//   };
//   CFooDlg dlg(parent); if (dlg.exec() == IDOK) ...
//
// Controls are found by their template id (GetDlgItem, Item<T>). A click of a control with
// a "clicked()" signal calls OnCommand(id); ids 1 and 2 are OK and Cancel. Escape and the
// close box cancel (result 2). Initialisation runs once, just before the dialog is first
// shown, or when EnsureInitialized() is called. A view sets SetViewMode(true) before that:
// it then takes the views' colours, is an ordinary child widget and ignores Escape. A
// property page does the same and then SetColours(DialogPaletteColours()).
#include <map>
#include <vector>

#include <QDialog>
#include <QPixmap>

#include "controls/caption_registry.h"
#include "controls/dialog_units.h"
#include "resources/dialog_templates.h"

class CNewDialog : public QDialog {
    Q_OBJECT
public:
    // By template id (FindDialogTemplate); an unknown id gives an empty dialog.
    explicit CNewDialog(int templateId, QWidget* parent = nullptr);
    explicit CNewDialog(const DlgTemplate* dialogTemplate, QWidget* parent = nullptr);

    void EnsureInitialized();
    bool IsInitialized() const { return initialized_; }

    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* Item(int id) const {
        return qobject_cast<T*>(GetDlgItem(id));
    }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // Puts another widget in a control's place (geometry, id, visibility); deletes the old one.
    bool ReplaceDlgItem(int id, QWidget* replacement);
    // Ids of the controls in template order.
    std::vector<int> ControlIds() const;

    // Options, to be set before initialisation.
    void SetViewMode(bool viewMode);
    bool ViewMode() const { return viewMode_; }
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

    // Moves member data into the controls (false) or out of them (true); false stops OK.
    bool UpdateData(bool saveAndValidate = true);
    void EndDialog(int result) { done(result); }

    void setVisible(bool visible) override;

signals:
    // Commands other than OK and Cancel, for owners that do not subclass.
    void command(int id);

protected:
    // Builds the controls (the caption pass) and finds the panel; subclasses call it first.
    virtual void OnInitDialog();
    virtual void DoDataExchange(bool saveAndValidate);
    virtual void OnCommand(int id);
    virtual void OnOK();
    virtual void OnCancel();
    void reject() override;  // Escape and the close box

    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private slots:
    void ControlClicked();

private:
    void CreateControl(const DlgControl& control);
    void Adopt(int id, QWidget* widget);

    const DlgTemplate* template_ = nullptr;
    DialogBaseUnits base_;
    DialogColours colours_;
    std::map<int, QWidget*> controls_;
    std::vector<int> order_;
    QRect panel_;
    QPixmap header_;
    int headerBitmapId_ = 0;
    int defaultButton_ = 0;
    int lastListView_ = 0;
    bool viewMode_ = false;
    bool convertListViews_ = true;
    bool convertCombos_ = true;
    bool pictureList_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
};
