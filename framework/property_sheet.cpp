/*
 * Lays out and runs the tabbed dialog. AddPage parents and hides each page, and Arrange sizes the
 * tab row, pages and buttons. SetActivePage shows exactly one page, and only while the sheet
 * itself is visible. The tab row's currentChanged signal and the Ctrl+Tab keys both lead into
 * SetActivePage, and OK runs every page's data exchange before the sheet closes.
 */
#include "framework/property_sheet.h"

#include <algorithm>

#include <QPainter>

#include "app/ui_port.h"
#include "controls/bg_tab_ctrl.h"
#include "controls/button_ctrl.h"
#include "controls/palette.h"
#include "controls/tab_ctrl.h"

namespace {
constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
}  // namespace

CBgPropertyPage::CBgPropertyPage(const DlgTemplate& t, const QString& tabCaption, QWidget* parent)
    : CNewDialog(t, parent), caption_(tabCaption) {
    // A child of the sheet: Enter and Escape go on to the sheet; dialog colours.
    SetViewMode(true);
    SetStretchControls(false);
    SetColours(DialogPaletteColours());
}

CBgPropertySheet::CBgPropertySheet(const QString& caption, QWidget* parent)
    : QDialog(parent), tabs_(new CBgTabCtrl(this)), ok_(new CNewButtonCtrl2(this)), cancel_(new CNewButtonCtrl2(this)) {
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (CNewButtonCtrl2* b : {ok_, cancel_}) b->SetBackground(GetColor(pal::SheetBackground));
    ok_->SetCaption(QStringLiteral("OK"));
    ok_->setDefault(true);
    cancel_->SetCaption(QStringLiteral("Abbrechen"));
    connect(ok_, &QAbstractButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QAbstractButton::clicked, this, [this] { OnCancel(); });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { SetActivePage(index); });
    // Ctrl+Tab and Ctrl+PgDn page on (wrapping round), the focus going into the page.
    InstallTabSwitchKeys(this, [this](int step) {
        // Modulo keeps the index in range and wraps: with three pages, step -1 from page 0 gives
        // (0 - 1 + 3) % 3 = 2. The early return avoids a division by zero when there are no pages.
        if (PageCount() == 0) return;
        SetActivePage((active_ + step + PageCount()) % PageCount());
        FocusFirstControl(GetPage(active_));
    });
}

void CBgPropertySheet::AddPage(CBgPropertyPage* page) {
    // Qt::Widget makes the page a plain child of the sheet rather than a window of its own; it
    // stays hidden until SetActivePage picks it.
    page->setParent(this, Qt::Widget);
    page->hide();
    pages_.push_back(page);
    tabs_->addTab(page->TabCaption());
    Arrange();
}

CBgPropertyPage* CBgPropertySheet::GetPage(int index) const {
    return index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr;
}

void CBgPropertySheet::SetActivePage(int index) {
    // An index out of range is ignored, and active_ keeps its old value.
    if (!GetPage(index)) return;
    active_ = index;
    // setCurrentIndex emits currentChanged, which calls back into this method; the check stops
    // that second pass from setting the index again.
    if (tabs_->currentIndex() != index) tabs_->setCurrentIndex(index);
    // Before the sheet is shown every page stays hidden; setVisible calls this again once the
    // dialog itself is visible.
    for (int i = 0; i < PageCount(); ++i) pages_[size_t(i)]->setVisible(i == index && isVisible());
}

void CBgPropertySheet::setVisible(bool visible) {
    if (visible) {
        // Runs on every show, before Arrange measures the pages.
        for (CBgPropertyPage* page : pages_) page->EnsureInitialized();
        Arrange();
        // Tab goes through the page, then the buttons, then the tab row.
        setTabOrder(ok_, cancel_);
        setTabOrder(cancel_, tabs_);
    }
    QDialog::setVisible(visible);
    if (!visible) return;
    SetActivePage(active_);
    // The user starts typing in the page, not on the tab row.
    if (CBgPropertyPage* page = GetPage(active_)) FocusFirstControl(page);
}

void CBgPropertySheet::FocusFirstControl(QWidget* page) {
    // Walks the focus chain from the page until it wraps back to it. It takes the first enabled,
    // visible descendant that accepts Tab focus; with none, the focus stays where it is.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Tabs on top, the pages below them at their template size, the buttons bottom right.
void CBgPropertySheet::Arrange() {
    QSize page(0, 0);
    // With pages of 300x200 and 280x220 and a tab row hinting 350 by 24, the pages get 350x220 at
    // (7, 31). The buttons sit at y = 258, with Cancel at x = 282 and OK at x = 201, and the sheet
    // is fixed at 364x288.
    for (CBgPropertyPage* p : pages_) page = page.expandedTo(p->size());
    // Every tab label is shown whole: the pages widen with the tab row.
    page.setWidth(std::max(page.width(), tabs_->sizeHint().width()));
    const int tabHeight = tabs_->sizeHint().height();
    tabs_->setGeometry(kMargin, kMargin, page.width(), tabHeight);
    const QRect area(kMargin, kMargin + tabHeight, page.width(), page.height());
    for (CBgPropertyPage* p : pages_) p->setGeometry(area);
    const int buttonsTop = area.bottom() + 1 + kMargin;
    cancel_->setGeometry(area.right() + 1 - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight);
    ok_->setGeometry(cancel_->x() - kButtonGap - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight);
    setFixedSize(area.right() + 1 + kMargin, buttonsTop + kButtonHeight + kMargin);
}

void CBgPropertySheet::OnOK() {
    for (int i = 0; i < PageCount(); ++i) {
        CBgPropertyPage* page = pages_[size_t(i)];
        // Initialises pages added after the sheet was shown. The exchange stops at the first
        // failure, so later pages are not read.
        page->EnsureInitialized();
        if (!page->UpdateData(true)) {
            SetActivePage(i);
            page->FocusControl(page->LastFailedControl());
            return;
        }
    }
    done(IDOK);
}

void CBgPropertySheet::OnCancel() { done(IDCANCEL); }

// QDialog sends Escape and the close box to reject(). Overriding both keeps every way of closing
// on OnOK and OnCancel.
void CBgPropertySheet::accept() { OnOK(); }

void CBgPropertySheet::reject() { OnCancel(); }

void CBgPropertySheet::paintEvent(QPaintEvent*) {
    // WA_OpaquePaintEvent keeps Qt from clearing the background, so the whole rectangle is filled
    // here.
    QPainter(this).fillRect(rect(), GetColor(pal::SheetBackground));
}
