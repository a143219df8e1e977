#pragma once
// The print preview: shows a page document fitted into the control. It replaces an
// owner-drawn button of a dialog; the owner calls update() after a new layout.
#include <QColor>
#include <QWidget>

class CPageDocument;

class CNewDCPreview : public QWidget {
    Q_OBJECT
public:
    explicit CNewDCPreview(QWidget* parent = nullptr);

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
