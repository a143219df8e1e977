/*
 * Builds a dialog's widgets from a template and routes their signals into one command path. The
 * constructor sets font, base units, size and colours. The first setVisible runs
 * EnsureInitialized, which calls the virtual OnInitDialog once. The base OnInitDialog creates each
 * control, stores it by template id, records its kind and connects its signals, so every user
 * action reaches Notify as an id and a code. Notify calls OnCommand and then emits notified; OK
 * and Cancel clicks go on to the data exchange and done(). In view mode, geometry recorded after
 * initialisation is rescaled on every resize.
 */
#include "framework/new_dialog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVariant>

#include "app/ui_port.h"
#include "controls/caption_controls.h"
#include "controls/dialog_bitmaps.h"
#include "controls/fonts.h"

namespace {
// Template id of the frame whose rectangle becomes the painted panel.
constexpr int kPanelId = 1000;
constexpr int kMaxEditHeight = 20;
}  // namespace

// Only the first failure is kept; later calls still return false without moving it, so the focus
// goes to the earliest invalid control.
bool CDataExchange::Fail(int controlId) {
    if (!failed_) {
        failed_ = true;
        failedId_ = controlId;
    }
    return false;
}

CNewDialog::CNewDialog(const DlgTemplate& t, QWidget* parent) : QDialog(parent), template_(t) {
    colours_ = DialogPaletteColours();
    QFont font = ProgramFont(QLatin1String(t.fontFace), t.fontPoints);
    setFont(font);
    base_ = BaseUnitsOf(font);
    setWindowTitle(QString::fromUtf8(t.caption));
    // The template size is in dialog units, converted with the base units of the dialog's own
    // font.
    resize(DluToPixels(QSize(t.cx, t.cy), base_));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The whole client area is painted here; no system background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The controls die with the QWidget base, after this class is gone: they must not
// report focus loss or selection changes to it on the way.
CNewDialog::~CNewDialog() {
    // Only connections whose receiver is this dialog are cut; the controls' other connections
    // stay.
    for (auto& [id, w] : controls_) {
        w->disconnect(this);
        w->removeEventFilter(this);
    }
}

// Must come before the first show, because EnsureInitialized reads stretch_ to decide whether to
// record the layout. Leaving view mode also turns stretching off and returns to the dialog
// colours.
void CNewDialog::SetViewMode(bool viewMode) {
    viewMode_ = viewMode;
    stretch_ = viewMode;
    colours_ = viewMode ? ViewPaletteColours() : DialogPaletteColours();
    if (viewMode && parentWidget()) setWindowFlags(Qt::Widget);
}

// Every way of showing, exec() and show() included, passes here, so the controls exist before the
// first paint.
void CNewDialog::setVisible(bool visible) {
    if (visible) EnsureInitialized();
    QDialog::setVisible(visible);
}

void CNewDialog::EnsureInitialized() {
    // initializing_ stops a show from inside OnInitDialog from starting it a second time.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    OnInitDialog();
    initializing_ = false;
    initialized_ = true;
    // Recorded after the subclass's OnInitDialog, so the positions it set are the ones that scale.
    if (stretch_) RecordLayout();
}

void CNewDialog::OnInitDialog() {
    // All controls are created before the coupling, because a column header may come before its
    // list view in the template.
    for (const DlgControl& control : template_.controls) CreateControl(control);
    // A column header window belongs to the dialog's list view, wherever it stands.
    if (lastListView_)
        for (auto& [id, w] : controls_)
            if (auto* columns = qobject_cast<CColumnWnd*>(w)) columns->CoupleTo(lastListView_);
    initialized_ = true;
    // Loads member values into the new controls; a failure here records lastFailed_ but moves no
    // focus.
    UpdateData(false);
}

void CNewDialog::CreateControl(const DlgControl& t) {
    CaptionControl c;
    c.parent = this;
    c.id = t.id;
    c.kind = t.kind;
    c.style = t.style;
    c.geometry = DluToPixels(QRect(t.x, t.y, t.cx, t.cy), base_);
    c.colours = colours_;
    c.pictureList = pictureList_;
    ClassifyCaption(c, QString::fromUtf8(t.caption ? t.caption : ""));
    // With conversion off, the class name is forced to the plain one, whatever the caption tags
    // chose.
    if (t.kind == DlgKind::ListView && !convertListViews_) c.className = QStringLiteral("ListView");
    if (t.kind == DlgKind::ComboBox && !convertCombos_) c.className = QStringLiteral("ComboBox");
    // Single-line edits are at most 20 pixels high; their top stays.
    if (t.kind == DlgKind::Edit && !(t.style & dlgstyle::MultiLine) && c.geometry.height() > kMaxEditHeight)
        c.geometry.setHeight(kMaxEditHeight);

    // An unknown class has been reported loudly by the registry; the dialog goes on
    // without that control rather than with a stand-in that looks right and is not.
    QWidget* w = CreateCaptionControl(c);
    // A control that could not be made is not registered, so GetDlgItem and Item<> return null for
    // its id.
    if (!w) return;
    w->setProperty("captionClass", c.className);
    if (w->parentWidget() != this) w->setParent(this);
    // A combo box's template height includes its drop-down list; the box itself is as
    // high as its font needs.
    if (t.kind == DlgKind::ComboBox) c.geometry.setHeight(std::min(c.geometry.height(), w->sizeHint().height()));
    w->setGeometry(c.geometry);
    w->setEnabled(!(t.style & dlgstyle::Disabled));
    // The first default push button in template order wins; later ones do not replace it.
    if (t.kind == DlgKind::DefPushButton && !defaultButton_) defaultButton_ = t.id;
    // The last list view in template order wins, and column headers couple to it.
    if (t.kind == DlgKind::ListView) lastListView_ = t.id;

    bool hidden = (t.style & dlgstyle::Hidden) != 0;
    // The placeholder is hidden; paintEvent draws the panel in its rectangle instead.
    if (t.id == kPanelId && t.kind == DlgKind::Frame) {
        panel_ = c.geometry;
        hidden = true;
    }
    w->setVisible(!hidden);
    // Tab visits only the controls marked as tab stops; the others still take a click.
    if (t.style & dlgstyle::TabStop)
        w->setFocusPolicy(Qt::StrongFocus);
    else if (w->focusPolicy() & Qt::TabFocus)
        w->setFocusPolicy(Qt::ClickFocus);
    // Set before Adopt, because ConnectNotifications reads the kind to tell list boxes from list
    // views.
    kinds_[t.id] = t.kind;
    Adopt(t.id, w);
    order_.push_back(t.id);
}

// The controlId property lets ControlClicked, ControlNotified, eventFilter and RecordLayout map a
// widget back to its id. A second control with the same id replaces the first in controls_.
void CNewDialog::Adopt(int id, QWidget* w) {
    controls_[id] = w;
    w->setProperty("controlId", id);
    w->setObjectName(QStringLiteral("ctl%1").arg(id));
    ConnectNotifications(id, w);
}

void CNewDialog::ConnectNotifications(int id, QWidget* w) {
    auto notify = [this, id](int code) { return [this, id, code] { Notify(id, code); }; };
    // A class of its own may report anything through notify(int).
    if (w->metaObject()->indexOfSignal("notify(int)") >= 0)
        connect(w, SIGNAL(notify(int)), this, SLOT(ControlNotified(int)));

    // Branches are tried in order, so a widget gets the connections of the first type it matches.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this, notify(BN_CLICKED));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // activated: the user's choice only, as the system reports it.
        connect(combo, &QComboBox::activated, this, notify(CBN_SELCHANGE));
        connect(combo, &QComboBox::editTextChanged, this, notify(CBN_EDITCHANGE));
        // Only combo boxes and the two edit types get the event filter, so only they report focus
        // changes.
        w->installEventFilter(this);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textChanged, this, notify(EN_CHANGE));
        w->installEventFilter(this);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        connect(text, &QPlainTextEdit::textChanged, this, notify(EN_CHANGE));
        w->installEventFilter(this);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        // List boxes and list views report in their own codes, whatever class shows them.
        auto kind = kinds_.find(id);
        const bool listBox = kind != kinds_.end() && kind->second == DlgKind::ListBox;
        const int selChange = listBox ? LBN_SELCHANGE : LVN_ITEMCHANGED;
        // Other item views report only double clicks.
        if (auto* list = qobject_cast<QListWidget*>(w))
            connect(list, &QListWidget::itemSelectionChanged, this, notify(selChange));
        else if (auto* tree = qobject_cast<QTreeWidget*>(w))
            connect(tree, &QTreeWidget::itemSelectionChanged, this, notify(selChange));
        connect(view, &QAbstractItemView::doubleClicked, this, notify(listBox ? LBN_DBLCLK : NM_DBLCLK));
    } else if (w->metaObject()->indexOfSignal("clicked()") >= 0) {
        connect(w, SIGNAL(clicked()), this, SLOT(ControlClicked()));
    }
}

void CNewDialog::ControlClicked() {
    // A sender without controlId reports id 0.
    if (QObject* s = sender()) Notify(s->property("controlId").toInt(), BN_CLICKED);
}

void CNewDialog::ControlNotified(int notification) {
    if (QObject* s = sender()) Notify(s->property("controlId").toInt(), notification);
}

// OnCommand runs first, even when it closes the dialog, and notified follows in every case.
void CNewDialog::Notify(int id, int notification) {
    OnCommand(id, notification);
    emit notified(id, notification);
}

bool CNewDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut || type == QEvent::FocusIn) {
        const bool out = type == QEvent::FocusOut;
        const int id = watched->property("controlId").toInt();
        // Combo boxes get the combo codes; every other filtered widget is an edit and gets the
        // edit codes.
        if (qobject_cast<QComboBox*>(watched))
            Notify(id, out ? CBN_KILLFOCUS : CBN_SETFOCUS);
        else
            Notify(id, out ? EN_KILLFOCUS : EN_SETFOCUS);
    }
    // The event is passed on, not consumed, so the control still handles its own focus change.
    return QDialog::eventFilter(watched, event);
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
    // Other widgets answer through a "text" property; one without it gives an empty string.
    return w->property("text").toString();
}

void CNewDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    // For a widget without a text property, Qt's setProperty adds a dynamic one.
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
    // Nothing changes and false is returned for an unknown id, a null replacement or the same
    // widget.
    if (!old || !replacement || old == replacement) return false;
    replacement->setParent(this);
    // The replacement takes the old control's place in the tab order (the template's),
    // not the end of it.
    QWidget* before = old->previousInFocusChain();
    if (before && before != replacement && replacement->focusPolicy() != Qt::NoFocus) {
        const Qt::FocusPolicy policy = before->focusPolicy();
        if (policy == Qt::NoFocus) before->setFocusPolicy(Qt::TabFocus);  // setTabOrder skips such widgets
        // setTabOrder puts the replacement directly after the old control's predecessor.
        QWidget::setTabOrder(before, replacement);
        before->setFocusPolicy(policy);
    }
    replacement->setGeometry(old->geometry());
    replacement->setEnabled(old->isEnabled());
    replacement->setProperty("captionClass", QString::fromLatin1(replacement->metaObject()->className()));
    // The old text is carried over only when the replacement has none of its own.
    if (replacement->property("text").toString().isEmpty()) replacement->setProperty("text", old->property("text"));
    // Read before hide(), which would make it false every time.
    const bool visible = !old->isHidden();
    old->disconnect(this);
    old->removeEventFilter(this);
    old->hide();
    // Deleted from the event loop, so code further up the current call stack may still use the old
    // widget.
    old->deleteLater();
    // The kind recorded for the id stays, so the replacement's notifications follow the old
    // control's kind.
    controls_.erase(id);
    Adopt(id, replacement);
    replacement->setVisible(visible);
    return true;
}

void CNewDialog::SetHeaderBitmap(int bitmapId) {
    headerBitmapId_ = bitmapId;
    // Id 0 clears the header.
    header_ = bitmapId ? WithMaskColour(LoadBitmapResource(bitmapId)) : QPixmap();
    update();
}

void CNewDialog::SetHeaderBitmap(const QPixmap& bitmap) {
    header_ = WithMaskColour(bitmap);
    update();
}

void CNewDialog::SetDefaultButton(int id) {
    defaultButton_ = id;
    // Each button with a "default" property gets it, true only for this id; Enter uses
    // defaultButton_ in keyPressEvent.
    for (auto& [cid, w] : controls_) {
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->metaObject()->indexOfProperty("default") >= 0)
            b->setProperty("default", cid == id);
    }
}

bool CNewDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(*this, saveAndValidate);
    // Both the override's return value and the recorded failure must say valid. Example: a failure
    // recorded on control 1005 sets lastFailed_ to 1005 and, when saving, puts the focus there.
    const bool ok = DoDataExchange(dx) && dx.Ok();
    lastFailed_ = ok ? 0 : dx.FailedControl();
    if (!ok && saveAndValidate) FocusControl(lastFailed_);
    return ok;
}

void CNewDialog::FocusControl(int id) {
    if (QWidget* w = GetDlgItem(id)) {
        w->setFocus(Qt::OtherFocusReason);
        // An edit's text is selected so that typing replaces the invalid value.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
}

bool CNewDialog::DoDataExchange(CDataExchange& dx) { return dx.Ok(); }

void CNewDialog::OnCommand(int id, int notification) {
    // Overrides pass unhandled notifications here, so OK and Cancel keep working and the rest
    // reach the command signal.
    if (notification == BN_CLICKED && id == IDOK)
        OnOK();
    else if (notification == BN_CLICKED && id == IDCANCEL)
        OnCancel();
    else
        emit command(id, notification);
}

void CNewDialog::OnOK() {
    // A failed exchange leaves the dialog open.
    if (UpdateData(true)) done(IDOK);
}

// Closes without an exchange, so member data keeps its values.
void CNewDialog::OnCancel() { done(IDCANCEL); }

// Whoever calls accept() gets the same checks as the OK button; a view has no OK.
void CNewDialog::accept() {
    if (!viewMode_) OnOK();
}

// A view is not closed by Escape or the close box; a dialog is cancelled.
void CNewDialog::reject() {
    if (!viewMode_) OnCancel();
}

// Walks the children, not order_. Windows are skipped, and so are widgets that are no longer the
// current control for their id, such as a replaced one awaiting deletion. At most
// kMaxLayoutEntries are kept.
void CNewDialog::RecordLayout() {
    layout_.clear();
    layoutClient_ = size();
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || layout_.size() >= kMaxLayoutEntries) continue;
        const int id = w->property("controlId").toInt();
        auto kind = kinds_.find(id);
        if (kind == kinds_.end() || GetDlgItem(id) != w) continue;
        // Combo boxes keep their height, pictures their whole size.
        layout_.push_back({id, w->geometry(), kind->second == DlgKind::ComboBox, kind->second == DlgKind::Picture});
    }
}

void CNewDialog::ApplyLayout() {
    // Nothing is scaled before a layout with a nonzero size was recorded.
    if (layoutClient_.width() <= 0 || layoutClient_.height() <= 0) return;
    const QSize now = size();
    for (const LayoutEntry& e : layout_) {
        QWidget* w = GetDlgItem(e.id);
        if (!w) continue;
        // Example: recorded width 400, now 600: a control at x 100 and 50 wide goes to x 150 and
        // 75 wide. The 64-bit product keeps large sizes from overflowing.
        auto sx = [&](int v) { return int(qint64(v) * now.width() / layoutClient_.width()); };
        auto sy = [&](int v) { return int(qint64(v) * now.height() / layoutClient_.height()); };
        QRect r(sx(e.rect.x()), sy(e.rect.y()), sx(e.rect.width()), sy(e.rect.height()));
        if (e.keepHeight || e.keepSize) r.setHeight(e.rect.height());
        if (e.keepSize) r.setWidth(e.rect.width());
        w->setGeometry(r);
        // The panel follows its placeholder, so paintEvent draws it at the new size.
        if (e.id == kPanelId && kinds_[e.id] == DlgKind::Frame) panel_ = r;
    }
}

void CNewDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Before initialisation there is no recorded layout to apply.
    if (stretch_ && initialized_) ApplyLayout();
}

void CNewDialog::keyPressEvent(QKeyEvent* e) {
    // A view ignores these keys, so they go on to its parent widget.
    if (viewMode_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)) {
        e->ignore();
        return;
    }
    // Enter without modifiers clicks the default button when it is enabled and shown; otherwise
    // QDialog handles the key.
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
    // Without a panel the whole area takes the panel colour.
    if (panel_.isEmpty()) {
        p.fillRect(rect(), colours_.panel);
    } else {
        p.fillRect(rect(), colours_.background);
        // Antialiasing off keeps the one-pixel outline sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(colours_.border);
        p.setBrush(colours_.panel);
        // Corner ellipses of 10 x 10 pixels; the outline is one pixel inside the rectangle.
        p.drawRoundedRect(QRectF(panel_).adjusted(0, 0, -1, -1), 5, 5);
    }
    // The header is drawn on top of the panel.
    if (!header_.isNull()) p.drawPixmap(8, 6, header_);
}
