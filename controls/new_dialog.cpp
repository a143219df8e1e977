/*
 * Builds a dialog or view from a dialog template and manages its controls. The constructor sets
 * the font, base units, title and size. The first setVisible(true) or EnsureInitialized call runs
 * OnInitDialog, which creates each control through the caption pass, records the default button,
 * the last list view and the panel placeholder, and then loads the data. Controls are kept by id
 * in controls_ and, in creation order, in order_. Clicks are routed to OnCommand, which handles OK
 * and Cancel and emits everything else as command(id). Painting fills the whole client area with
 * the colours and optional rounded panel, then draws the header bitmap.
 */
#include "controls/new_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVariant>

#include "app/ui_port.h"
#include "controls/caption_controls.h"
#include "controls/dialog_bitmaps.h"
#include "controls/fonts.h"

namespace {
constexpr int kPanelId = 1000;
constexpr int kMaxEditHeight = 20;
}  // namespace

// Resolves the template by id and delegates to the constructor that takes a template. A null
// template leaves an empty dialog.
CNewDialog::CNewDialog(int templateId, QWidget* parent) : CNewDialog(FindDialogTemplate(templateId), parent) {}

// Without a template, the dialog still gets a default 8-point font and base units, but keeps its
// title and size as they were.
CNewDialog::CNewDialog(const DlgTemplate* t, QWidget* parent) : QDialog(parent), template_(t) {
    colours_ = DialogPaletteColours();
    QFont font = ProgramFont(QLatin1String(t ? t->fontFace : "MS Shell Dlg"), t ? t->fontPoints : 8);
    setFont(font);
    base_ = BaseUnitsOf(font);
    if (t) {
        setWindowTitle(QString::fromUtf8(t->caption));
        // The template's width and height are in dialog units and are converted with base units
        // measured from the dialog's own font.
        resize(DluToPixels(QSize(t->cx, t->cy), base_));
    }
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The whole client area is painted here; no system background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CNewDialog::SetViewMode(bool viewMode) {
    viewMode_ = viewMode;
    colours_ = viewMode ? ViewPaletteColours() : DialogPaletteColours();
    // Clearing the window flags turns the dialog into a plain child widget. This only happens when
    // there is a parent to hold it.
    if (viewMode && parentWidget()) setWindowFlags(Qt::Widget);
}

void CNewDialog::setVisible(bool visible) {
    if (visible) EnsureInitialized();
    QDialog::setVisible(visible);
}

void CNewDialog::EnsureInitialized() {
    // The initializing_ flag stops a nested call, such as one made by showing the dialog from
    // inside OnInitDialog, from running OnInitDialog a second time.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    OnInitDialog();
    initializing_ = false;
    initialized_ = true;
}

void CNewDialog::OnInitDialog() {
    if (template_) {
        for (int i = 0; i < template_->controlCount; ++i) CreateControl(template_->controls[i]);
    }
    // A column header window belongs to the dialog's list view, wherever it stands.
    if (lastListView_)
        for (auto& [id, w] : controls_)
            if (auto* columns = qobject_cast<CColumnWnd*>(w)) columns->CoupleTo(lastListView_);
    // The flag is set before UpdateData(false), so code called during the data exchange already
    // sees the dialog as initialized.
    initialized_ = true;
    UpdateData(false);
}

void CNewDialog::CreateControl(const DlgControl& t) {
    CaptionControl c;
    c.parent = this;
    c.id = t.id;
    c.kind = t.kind;
    c.style = t.style;
    // Dialog-unit geometry is converted once, and the edit height clamp below works on pixels.
    c.geometry = DluToPixels(QRect(t.x, t.y, t.cx, t.cy), base_);
    c.colours = colours_;
    c.pictureList = pictureList_;
    ClassifyCaption(c, QString::fromUtf8(t.caption ? t.caption : ""));
    // With conversion turned off, the class name is forced back to the plain kind, so the caption
    // tag does not choose the program's own class.
    if (t.kind == DlgKind::ListView && !convertListViews_) c.className = QStringLiteral("ListView");
    if (t.kind == DlgKind::ComboBox && !convertCombos_) c.className = QStringLiteral("ComboBox");
    // Single-line edits are at most 20 pixels high; their top stays.
    if (t.kind == DlgKind::Edit && !(t.style & dlgstyle::MultiLine) && c.geometry.height() > kMaxEditHeight)
        c.geometry.setHeight(kMaxEditHeight);

    QWidget* w = CreateCaptionControl(c);
    // If no widget can be made for a template entry, it is skipped: it gets no id entry and no
    // place in order_.
    if (!w) return;
    w->setProperty("captionClass", c.className);
    if (w->parentWidget() != this) w->setParent(this);
    w->setGeometry(c.geometry);
    w->setEnabled(!(t.style & dlgstyle::Disabled));
    // The first default push button in the template wins. Later ones do not replace it.
    if (t.kind == DlgKind::DefPushButton && !defaultButton_) defaultButton_ = t.id;
    if (t.kind == DlgKind::ListView) lastListView_ = t.id;

    bool hidden = (t.style & dlgstyle::Hidden) != 0;
    // Control 1000, when it is a frame, is only a marker. Its rectangle becomes the panel that
    // paintEvent draws, and the widget itself stays hidden.
    if (t.id == kPanelId && t.kind == DlgKind::Frame) {
        panel_ = c.geometry;
        hidden = true;
    }
    w->setVisible(!hidden);
    Adopt(t.id, w);
    order_.push_back(t.id);
}

void CNewDialog::Adopt(int id, QWidget* w) {
    controls_[id] = w;
    w->setProperty("controlId", id);
    w->setObjectName(QStringLiteral("ctl%1").arg(id));
    // Route the control's click notification to OnCommand.
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    else if (w->metaObject()->indexOfSignal("clicked()") >= 0)
        connect(w, SIGNAL(clicked()), this, SLOT(ControlClicked()));
}

void CNewDialog::ControlClicked() {
    if (QObject* s = sender()) OnCommand(s->property("controlId").toInt());
}

QWidget* CNewDialog::GetDlgItem(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

std::vector<int> CNewDialog::ControlIds() const { return order_; }

QString CNewDialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (!w) return {};
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    // Widgets other than plain-text edits and combo boxes answer through a "text" property. A
    // widget without one gives an empty string.
    return w->property("text").toString();
}

void CNewDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentText(text);
    else
        w->setProperty("text", text);
    w->update();
}

bool CNewDialog::ReplaceDlgItem(int id, QWidget* replacement) {
    QWidget* old = GetDlgItem(id);
    // Fails for an unknown id, a null replacement, or a widget that is already in place.
    if (!old || !replacement || old == replacement) return false;
    replacement->setParent(this);
    replacement->setGeometry(old->geometry());
    replacement->setEnabled(old->isEnabled());
    replacement->setProperty("captionClass", QString::fromLatin1(replacement->metaObject()->className()));
    // The old text is carried over only when the replacement has none of its own.
    if (replacement->property("text").toString().isEmpty()) replacement->setProperty("text", old->property("text"));
    const bool visible = !old->isHidden();
    old->hide();
    // Deletion is deferred to the event loop. The old widget is hidden at once and removed from
    // controls_ before the replacement is adopted under the same id.
    old->deleteLater();
    controls_.erase(id);
    Adopt(id, replacement);
    replacement->setVisible(visible);
    return true;
}

void CNewDialog::SetHeaderBitmap(int bitmapId) {
    headerBitmapId_ = bitmapId;
    // Bitmap id 0 clears the header.
    header_ = bitmapId ? WithMaskColour(LoadBitmapResource(bitmapId)) : QPixmap();
    update();
}

void CNewDialog::SetHeaderBitmap(const QPixmap& bitmap) {
    header_ = WithMaskColour(bitmap);
    update();
}

void CNewDialog::SetDefaultButton(int id) {
    defaultButton_ = id;
    for (auto& [cid, w] : controls_) {
        // Only buttons that have a "default" property are updated. The chosen one is switched on
        // and every other is switched off.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->metaObject()->indexOfProperty("default") >= 0)
            b->setProperty("default", cid == id);
    }
}

bool CNewDialog::UpdateData(bool saveAndValidate) {
    // Always reports success here. A subclass that validates overrides UpdateData to return false
    // and block OnOK.
    DoDataExchange(saveAndValidate);
    return true;
}

void CNewDialog::DoDataExchange(bool) {}

void CNewDialog::OnCommand(int id) {
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else
        emit command(id);
}

void CNewDialog::OnOK() {
    // The dialog closes with IDOK only if saving the control data succeeds.
    if (UpdateData(true)) done(IDOK);
}

void CNewDialog::OnCancel() { done(IDCANCEL); }

// A view is not closed by Escape or the close box; a dialog is cancelled.
void CNewDialog::reject() {
    if (!viewMode_) OnCancel();
}

void CNewDialog::keyPressEvent(QKeyEvent* e) {
    // Only a plain Enter is taken. It presses the default button if that button is enabled and
    // visible; otherwise, and for every other key, QDialog handles the key.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(defaultButton_));
        if (b && b->isEnabled() && b->isVisibleTo(this)) {
            b->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void CNewDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // WA_OpaquePaintEvent is set, so every pixel must be painted here. Without a panel, the whole
    // area takes the panel colour.
    if (panel_.isEmpty()) {
        p.fillRect(rect(), colours_.panel);
    } else {
        p.fillRect(rect(), colours_.background);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(colours_.border);
        p.setBrush(colours_.panel);
        // Corner ellipses of 10 x 10 pixels; the outline is one pixel inside the rectangle.
        p.drawRoundedRect(QRectF(panel_).adjusted(0, 0, -1, -1), 5, 5);
    }
    if (!header_.isNull()) p.drawPixmap(8, 6, header_);
}
