#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// The footer under every paged table: "Showing {start}-{end} of {total}" on the left, previous / page tile /
// next on the right. It draws one fixed state; the owning screen builds a new footer when its paging state
// changes. With no items at all it draws nothing and takes no space.
class UnifiedTablePagination : public QWidget {
    Q_OBJECT
public:
    UnifiedTablePagination(int currentPage, int totalPages, int totalItems, int itemCount, int pageSize,
                           std::function<void(int)> onPageChanged, bool isLoading, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build(int currentPage, int totalPages, int totalItems, int itemCount, int pageSize, bool isLoading);
    QPushButton* buildPageButton(const QString& name, const QString& tooltip, bool next, int targetPage,
                                 bool enabled);

    std::function<void(int)> _onPageChanged;
    bool _isEmpty;
};
