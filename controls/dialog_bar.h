#pragma once
// CNewDialogBar: the navigation bar docked at the left of the main window: a fixed-width
// bar (109 dialog units) filled with palette entry 7, holding the group list (id 40002)
// with a one-pixel inset. It has no title and cannot be moved or closed.
#include <QDockWidget>

class CNewGroupList;

class CNewDialogBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kWidthDialogUnits = 109;
    static constexpr int kGroupListId = 40002;

    explicit CNewDialogBar(QWidget* parent = nullptr);
    CNewGroupList* GroupList() const { return list_; }

private:
    CNewGroupList* list_;
};
