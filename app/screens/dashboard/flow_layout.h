#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right at their preferred sizes, starting a new line when the next item no
// longer fits. Its height follows from its width.
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` when `apply` is set; answers the height they need.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> _items;
};
