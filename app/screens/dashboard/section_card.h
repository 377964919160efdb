#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class ElidedLabel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A flat bordered card with a header (a bold one-line title and a small text button on the right) above a
// list of rows separated by thin lines, or a centred muted message while the list is empty.
class SectionCard : public QWidget {
    Q_OBJECT
public:
    SectionCard(const QString& title, const QString& actionText, const QString& emptyMessage,
                std::function<void()> onAction, QWidget* parent = nullptr);

    void setActionText(const QString& text);
    // Replaces the rows; the card takes them over. No rows shows the empty message.
    void setRows(const QList<QWidget*>& rows);

    QString actionText() const;
    QList<QWidget*> rows() const { return _rows; }
    bool isShowingEmptyMessage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* _title;
    QPushButton* _action;
    QLabel* _emptyMessage;
    QVBoxLayout* _rowsLayout;
    QList<QWidget*> _rows;
};
