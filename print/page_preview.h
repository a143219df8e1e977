#pragma once
// The print preview: shows a page document fitted into the control. It replaces an
// owner-drawn button of a dialog; the owner calls update() after a new layout.
#include <QColor>
#include <QWidget>

class CNewDialog;
class CPageDocument;

class CNewDCPreview : public QWidget {
    Q_OBJECT
public:
    explicit CNewDCPreview(QWidget* parent = nullptr);
    // Puts a preview in the place of the dialog's control (an owner-drawn button); nullptr
    // when the dialog has no such control.
    static CNewDCPreview* TakeOver(CNewDialog& dialog, int controlId);

    // Not owned; nullptr shows only the background.
    void SetDocument(CPageDocument* document) { document_ = document; }
    CPageDocument* Document() const { return document_; }
    QColor Background() const { return background_; }
    int ShownPage() const { return page_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    CPageDocument* document_ = nullptr;
    QColor background_;
    int page_ = 0;
};
