#pragma once
// A name field with a completion drop-down: while the user types, the names of its
// list that begin with the text (case ignored) drop down below the field.
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

// The drop-down: at most five rows of 14 pixels; it never takes the focus.
class CNewBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 14;
    static constexpr int kMaxRows = 5;
    explicit CNewBox(QWidget* parent = nullptr);
signals:
    void picked(const QString& name);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class CNewEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNewEdit(QWidget* parent = nullptr);
    ~CNewEdit() override;
    void SetNames(const QStringList& names) { names_ = names; }
    const QStringList& Names() const { return names_; }
    bool DropDownShown() const;
    CNewBox* DropDown() const { return box_; }
    // Shows the names that begin with the text; hides the drop-down when none does.
    void UpdateDropDown();
    void CloseDropDown();

signals:
    // Enter with the drop-down closed: the field's button should act.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Take(const QString& name);
    QStringList names_;
    CNewBox* box_;
};
