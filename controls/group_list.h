#pragma once
// CNewGroupList: the navigation bar's list of foldable groups of command entries
// (one group per popup of the navigation menu). Groups are stacked from 10 pixels below
// the top, 10 pixels in from both sides, 10 pixels apart; a folded group is its 24-pixel
// header, an expanded one 36 pixels plus its entries, each entry as high as its
// word-wrapped text (at least 16) plus 6. The fold button folds or expands a group;
// pressing and releasing the mouse on the same entry emits commandChosen(id). The
// entry under the mouse is underlined and shows the hand cursor. A vertical scroll bar
// appears when the groups are higher than the list; wheel and arrows move 10 pixels.
#include <QAbstractScrollArea>
#include <QString>
#include <vector>

class CNewGroupList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMaxGroups = 20;
    static constexpr int kMaxEntries = 50;
    static constexpr int kMargin = 10;       // top, sides and between groups
    static constexpr int kHeaderHeight = 24;
    static constexpr int kExpandedExtra = 36;  // header and the padding around the entries
    static constexpr int kScrollStep = 10;

    explicit CNewGroupList(QWidget* parent = nullptr);

    // Index of the new group, -1 when the list is full.
    int AddGroup(const QString& title);
    // Index of the new entry in the group, -1 when the group is unknown or full.
    // icon: index into the command icon strip, -1 for none.
    int AddEntry(int group, int command, int icon, const QString& text);
    void Clear();

    int GroupCount() const { return int(groups_.size()); }
    int EntryCount(int group) const;
    QString GroupTitle(int group) const;
    int EntryCommand(int group, int entry) const;
    QString EntryText(int group, int entry) const;

    bool IsFolded(int group) const;
    void SetFolded(int group, bool folded);

    // Geometry in viewport coordinates (the scroll position applied); empty when unknown.
    QRect GroupRect(int group) const;
    QRect EntryRect(int group, int entry) const;
    QRect FoldButtonRect(int group) const;
    // Height of all groups with their margins.
    int ContentHeight() const;
    // The entry under the mouse as (group, entry); (-1, -1) for none.
    std::pair<int, int> HotEntry() const { return hot_; }

    // Which navigation menu the list was built from (0: none).
    int MenuId() const { return menuId_; }
    void SetMenuId(int id) { menuId_ = id; }

signals:
    void commandChosen(int command);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Entry {
        int command;
        int icon;
        QString text;
        int height = 0;
    };
    struct Group {
        QString title;
        bool folded = false;
        std::vector<Entry> entries;
        int top = 0;  // content coordinates
        int height = 0;
    };

    void Relayout();
    int GroupWidth() const;
    QRect TextRect(const QRect& entryRect) const;
    std::pair<int, int> EntryAt(QPoint p) const;
    int FoldButtonAt(QPoint p) const;
    void SetHot(std::pair<int, int> hot);
    QFont HeaderFont() const;
    QFont EntryFont(bool underline) const;

    std::vector<Group> groups_;
    std::pair<int, int> hot_{-1, -1};
    std::pair<int, int> pressed_{-1, -1};
    int contentHeight_ = 0;
    int menuId_ = 0;
};
