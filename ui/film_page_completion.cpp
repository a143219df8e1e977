/*
 * Implements the completion drop-down. Each user edit refilters the names into a list box, which
 * moves into the field's top-level window and is placed below or above the field. Keys in the
 * field steer the box while the focus stays in the field. A pick by mouse or Enter copies the name
 * into the field and closes the box. The edit creates the box without a parent and deletes it in
 * its destructor.
 */
#include "ui/film_page_completion.h"

#include <QKeyEvent>
#include <QMouseEvent>

CNewBox::CNewBox(QWidget* parent) : QListWidget(parent) {
    // Without focus, clicks on the list leave the caret in the edit, which keeps handling the
    // arrow keys.
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("QListWidget { background: white; } QListWidget::item { height: %1px; }")
                      .arg(kRowHeight));
    hide();
}

void CNewBox::mouseReleaseEvent(QMouseEvent* e) {
    QListWidget::mouseReleaseEvent(e);
    // Only a release over an item picks it; a release over empty space does nothing.
    if (QListWidgetItem* it = itemAt(e->position().toPoint())) emit picked(it->text());
}

CNewEdit::CNewEdit(QWidget* parent) : QLineEdit(parent), box_(new CNewBox) {
    // textEdited comes only from user input, so setText in Take does not reopen the list.
    connect(this, &QLineEdit::textEdited, this, &CNewEdit::UpdateDropDown);
    connect(box_, &CNewBox::picked, this, &CNewEdit::Take);
}

CNewEdit::~CNewEdit() { delete box_; }

bool CNewEdit::DropDownShown() const { return box_->isVisible(); }

void CNewEdit::UpdateDropDown() {
    const QString typed = text();
    box_->clear();
    // An empty text matches nothing, so clearing the field closes the drop-down.
    if (!typed.isEmpty())
        for (const QString& name : names_)
            if (name.startsWith(typed, Qt::CaseInsensitive)) box_->addItem(name);
    if (box_->count() == 0) {
        CloseDropDown();
        return;
    }
    // The first match is preselected, so Enter takes it at once.
    box_->setCurrentRow(0);
    // The drop-down lives in the field's window, so it can reach below the field.
    QWidget* host = window();
    if (box_->parentWidget() != host) box_->setParent(host);
    const int rows = std::min(box_->count(), CNewBox::kMaxRows);
    // Seven matches still show five rows: 70 pixels plus the frame at top and bottom, with the
    // scroll bar for the rest.
    const int h = rows * CNewBox::kRowHeight + 2 * box_->frameWidth();
    QPoint at = mapTo(host, QPoint(0, height()));
    // Near the window's bottom edge the list opens above the field instead.
    if (at.y() + h > host->height()) at = mapTo(host, QPoint(0, -h));
    // Clamping at 0 keeps a list that opens upward from starting above the window's top.
    box_->setGeometry(at.x(), std::max(0, at.y()), width(), h);
    box_->show();
    box_->raise();
}

void CNewEdit::CloseDropDown() { box_->hide(); }

void CNewEdit::Take(const QString& name) {
    setText(name);
    CloseDropDown();
    setFocus();
}

void CNewEdit::keyPressEvent(QKeyEvent* e) {
    const bool open = DropDownShown();
    switch (e->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (open) {
            const int step = e->key() == Qt::Key_Down ? 1 : -1;
            // Up and down stop at the first and last rows instead of wrapping.
            box_->setCurrentRow(std::clamp(box_->currentRow() + step, 0, box_->count() - 1));
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (open) {
            if (QListWidgetItem* it = box_->currentItem()) Take(it->text());
        } else {
            emit enterPressed();
        }
        // Enter is always consumed here and never passed to the base handler, so the dialog does
        // not act on it as well.
        e->accept();
        return;
    case Qt::Key_Escape:
        if (open) {
            CloseDropDown();
            e->accept();
            return;
        }
        // With the list closed, Escape goes to the base handler as usual.
        break;
    default: break;
    }
    QLineEdit::keyPressEvent(e);
}

void CNewEdit::focusOutEvent(QFocusEvent* e) {
    CloseDropDown();
    QLineEdit::focusOutEvent(e);
}
