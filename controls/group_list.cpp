/*
 * Shows a scrollable list of titled, foldable groups whose entries (icon, wrapping text, command
 * number) emit commandChosen when clicked. Every change of content, folding or size runs Relayout.
 * Relayout stacks the groups top to bottom and stores each group's top and height and each entry's
 * height. Hit-testing and painting derive all rectangles from those stored values minus the scroll
 * position. hot_ and pressed_ hold (group, entry) pairs, with (-1, -1) meaning none.
 */
#include "controls/group_list.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/control_tables.h"
#include "controls/bitmaps.h"
#include "controls/fonts.h"
#include "controls/palette.h"

namespace {

enum : int {
    kEntryAreaFill = 11, kGroupOutline = 12, kHeaderLine = 13, kEntryText = 14, kHotText = 15,
    kHeaderFill = 16, kHeaderText = 17, kListBackground = 10,
};

constexpr int kTextLeft = 34;       // entry text starts here
constexpr int kWrapLeft = 35;       // and wraps between here
constexpr int kWrapRight = 5;       // and this far from the right
constexpr int kIconLeft = 10;
constexpr int kHeaderTextLeft = 10;
constexpr int kFoldButtonRight = 20;
constexpr int kFoldButtonTop = 3;
constexpr int kEntryPadding = 6;
// Together with the padding, split 3 above and 3 below the text, this keeps an entry at least 16 +
// 6 = 22 pixels high, room for the 16-pixel icon centred in it.
constexpr int kMinEntryText = 16;
// The padding of an expanded group is split evenly above and below its entries.
constexpr int kEntriesTop = CNewGroupList::kHeaderHeight + (CNewGroupList::kExpandedExtra - CNewGroupList::kHeaderHeight) / 2;

}  // namespace

// Hover works without a held button only because the viewport tracks the mouse. Auto-fill is off
// because paintEvent fills every pixel itself. Texts wrap to the width, so there is no horizontal
// scrolling.
CNewGroupList::CNewGroupList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kScrollStep);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
}

QFont CNewGroupList::HeaderFont() const { return ProgramFont(QStringLiteral("MS Sans Serif"), 8, true); }
QFont CNewGroupList::EntryFont(bool underline) const {
    return ProgramFont(QStringLiteral("MS Sans Serif"), 8, false, underline);
}

int CNewGroupList::AddGroup(const QString& title) {
    // A new group starts expanded; this returns -1 once kMaxGroups groups exist.
    if (GroupCount() >= kMaxGroups) return -1;
    groups_.push_back({title, false, {}});
    Relayout();
    return GroupCount() - 1;
}

int CNewGroupList::AddEntry(int group, int command, int icon, const QString& text) {
    if (group < 0 || group >= GroupCount()) return -1;
    auto& entries = groups_[group].entries;
    // Returns -1 for a full group (kMaxEntries entries) or an out-of-range group; otherwise the
    // entry's index in its group.
    if (int(entries.size()) >= kMaxEntries) return -1;
    entries.push_back({command, icon, text});
    Relayout();
    return int(entries.size()) - 1;
}

void CNewGroupList::Clear() {
    groups_.clear();
    // Old indices would point into the new content, so hover and press are reset.
    hot_ = pressed_ = {-1, -1};
    viewport()->unsetCursor();
    Relayout();
}

int CNewGroupList::EntryCount(int group) const {
    return group >= 0 && group < GroupCount() ? int(groups_[group].entries.size()) : 0;
}

QString CNewGroupList::GroupTitle(int group) const {
    return group >= 0 && group < GroupCount() ? groups_[group].title : QString();
}

int CNewGroupList::EntryCommand(int group, int entry) const {
    return entry >= 0 && entry < EntryCount(group) ? groups_[group].entries[entry].command : 0;
}

QString CNewGroupList::EntryText(int group, int entry) const {
    return entry >= 0 && entry < EntryCount(group) ? groups_[group].entries[entry].text : QString();
}

bool CNewGroupList::IsFolded(int group) const { return group >= 0 && group < GroupCount() && groups_[group].folded; }

void CNewGroupList::SetFolded(int group, bool folded) {
    if (group < 0 || group >= GroupCount() || groups_[group].folded == folded) return;
    groups_[group].folded = folded;
    // Folding moves the entries below it, so the hover pair is dropped until the mouse moves
    // again.
    hot_ = {-1, -1};
    viewport()->unsetCursor();
    Relayout();
}

int CNewGroupList::GroupWidth() const { return std::max(0, viewport()->width() - 2 * kMargin); }

void CNewGroupList::Relayout() {
    const int width = GroupWidth();
    const QFontMetrics fm(EntryFont(false));
    // Kept at least 1 so a too-narrow list still measures. Entry text wraps 35 pixels from the
    // left and 5 from the right.
    const int wrapWidth = std::max(1, width - kWrapLeft - kWrapRight);
    int y = kMargin;
    for (Group& g : groups_) {
        g.top = y;
        if (g.folded) {
            g.height = kHeaderHeight;
        } else {
            g.height = kExpandedExtra;
            for (Entry& e : g.entries) {
                const int textHeight =
                    fm.boundingRect(QRect(0, 0, wrapWidth, 10000), Qt::TextWordWrap, e.text).height();
                e.height = std::max(kMinEntryText, textHeight) + kEntryPadding;
                g.height += e.height;
            }
        }
        // Each group is followed by a margin, so the content height includes the margin after the
        // last group. An empty list is 0 high.
        y += g.height + kMargin;
    }
    contentHeight_ = groups_.empty() ? 0 : y;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // The scroll range is the part that doesn't fit: 500 content pixels in a 300-pixel viewport
    // give 0..200, and shorter content gives 0..0.
    bar->setRange(0, std::max(0, contentHeight_ - viewport()->height()));
    viewport()->update();
}

int CNewGroupList::ContentHeight() const { return contentHeight_; }

QRect CNewGroupList::GroupRect(int group) const {
    if (group < 0 || group >= GroupCount()) return {};
    const Group& g = groups_[group];
    return QRect(kMargin, g.top - verticalScrollBar()->value(), GroupWidth(), g.height);
}

QRect CNewGroupList::EntryRect(int group, int entry) const {
    // Returns an empty rectangle for an entry out of range or in a folded group, so folded entries
    // never match a hit-test. Entries start kEntriesTop below the group top and follow each other
    // by their stored heights.
    if (entry < 0 || entry >= EntryCount(group) || groups_[group].folded) return {};
    const QRect g = GroupRect(group);
    int y = g.top() + kEntriesTop;
    for (int i = 0; i < entry; ++i) y += groups_[group].entries[i].height;
    return QRect(g.left(), y, g.width(), groups_[group].entries[entry].height);
}

QRect CNewGroupList::FoldButtonRect(int group) const {
    const QRect g = GroupRect(group);
    if (g.isNull()) return {};
    // A 16 × 16 square placed 20 pixels left of the group's right edge and 3 pixels below its top.
    return QRect(g.left() + g.width() - kFoldButtonRight, g.top() + kFoldButtonTop, 16, 16);
}

QRect CNewGroupList::TextRect(const QRect& entryRect) const {
    // The text starts 34 pixels in, is as wide as Relayout measured it, and is inset by half the
    // padding at top and bottom.
    return QRect(entryRect.left() + kTextLeft, entryRect.top() + kEntryPadding / 2,
                 std::max(1, entryRect.width() - kWrapLeft - kWrapRight), entryRect.height() - kEntryPadding);
}

std::pair<int, int> CNewGroupList::EntryAt(QPoint p) const {
    for (int g = 0; g < GroupCount(); ++g)
        for (int e = 0; e < EntryCount(g); ++e)
            if (EntryRect(g, e).contains(p)) return {g, e};
    return {-1, -1};
}

int CNewGroupList::FoldButtonAt(QPoint p) const {
    for (int g = 0; g < GroupCount(); ++g)
        if (FoldButtonRect(g).contains(p)) return g;
    return -1;
}

void CNewGroupList::SetHot(std::pair<int, int> hot) {
    if (hot == hot_) return;
    hot_ = hot;
    if (hot_.first >= 0)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    viewport()->update();
}

void CNewGroupList::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), GetColor(kListBackground));
    const QFontMetrics headerMetrics(HeaderFont());
    for (int gi = 0; gi < GroupCount(); ++gi) {
        const Group& g = groups_[gi];
        const QRect r = GroupRect(gi);
        if (!r.intersects(viewport()->rect())) continue;
        const QRect header(r.left(), r.top(), r.width(), kHeaderHeight);
        p.fillRect(header, GetColor(kHeaderFill));
        if (!g.folded) {
            // Below the header, the entry area gets its own fill and a line on the header's last
            // row.
            p.fillRect(QRect(r.left(), header.bottom() + 1, r.width(), r.height() - kHeaderHeight),
                       GetColor(kEntryAreaFill));
            p.setPen(GetColor(kHeaderLine));
            p.drawLine(r.left(), header.bottom(), r.right(), header.bottom());
        }
        p.setFont(HeaderFont());
        p.setPen(GetColor(kHeaderText));
        // The title stops 22 pixels before the right edge, clear of the fold button.
        p.drawText(header.adjusted(kHeaderTextLeft, 0, -kFoldButtonRight - 2, 0),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, g.title);
        ControlSlotImages(5).Draw(p, g.folded ? 0 : 1, FoldButtonRect(gi).topLeft());
        if (!g.folded) {
            for (int ei = 0; ei < EntryCount(gi); ++ei) {
                const Entry& e = g.entries[ei];
                const QRect er = EntryRect(gi, ei);
                // A negative icon draws nothing. Icons are centred vertically, so a 22-pixel entry
                // puts its icon 3 pixels down.
                if (e.icon >= 0) CommandIconStrip().Draw(p, e.icon, {er.left() + kIconLeft, er.top() + (er.height() - 16) / 2});
                const bool hot = hot_ == std::make_pair(gi, ei);
                p.setFont(EntryFont(hot));
                p.setPen(GetColor(hot ? kHotText : kEntryText));
                p.drawText(TextRect(er), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, e.text);
            }
        }
        p.setPen(GetColor(kGroupOutline));
        p.setBrush(Qt::NoBrush);
        // The outline is drawn last so the fills don't cover it. It is shrunk by one so its right
        // and bottom lines stay inside the group.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// Also called for the viewport: a scroll bar appearing narrows it and the texts wrap again.
void CNewGroupList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void CNewGroupList::scrollContentsBy(int, int) {
    // Rectangles follow the scroll value, so after a scroll the hover is stale and the whole
    // viewport is painted anew.
    SetHot({-1, -1});
    viewport()->update();
}

void CNewGroupList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    // The fold button takes precedence: it toggles at once on press and cancels any entry press.
    const int fold = FoldButtonAt(p);
    if (fold >= 0) {
        SetFolded(fold, !IsFolded(fold));
        pressed_ = {-1, -1};
        return;
    }
    pressed_ = EntryAt(p);
}

void CNewGroupList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto released = EntryAt(event->position().toPoint());
    const auto pressed = pressed_;
    pressed_ = {-1, -1};
    // A command is emitted only when press and release land on the same entry. The press is
    // forgotten either way.
    if (released.first >= 0 && released == pressed) emit commandChosen(EntryCommand(released.first, released.second));
}

void CNewGroupList::mouseMoveEvent(QMouseEvent* event) { SetHot(EntryAt(event->position().toPoint())); }

void CNewGroupList::leaveEvent(QEvent* event) {
    SetHot({-1, -1});
    QAbstractScrollArea::leaveEvent(event);
}

void CNewGroupList::wheelEvent(QWheelEvent* event) {
    // One notch moves 10 pixels, whatever the desktop's scroll setting.
    const int notches = event->angleDelta().y() / 120;
    // A delta below one notch, such as 60 from a fine-grained wheel, gives 0 notches and the event
    // is passed on to the parent.
    if (notches == 0) {
        event->ignore();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // Wheel up (a positive delta) lowers the value toward the top. The scroll bar keeps the value
    // within its range.
    bar->setValue(bar->value() - notches * kScrollStep);
    event->accept();
}
