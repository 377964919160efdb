#pragma once

#include <QJsonObject>

class QueryParams;

// "page" and "limit" of a list request, and the paging totals of its answer.
class Pager {
public:
    static constexpr int kDefaultLimit = 10;
    static constexpr int kMaxLimit = 100;

    explicit Pager(const QueryParams& query);

    int page() const { return m_page; }
    int limit() const { return m_limit; }
    qint64 offset() const { return static_cast<qint64>(m_page - 1) * m_limit; }
    QJsonObject meta(qint64 total) const;

private:
    int m_page;
    int m_limit;
};
