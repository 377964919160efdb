#pragma once

class Database;

// Groups the writes of one change. Unless commit() is reached, leaving the scope (normally by a
// thrown ApiError) rolls every write back.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_done = false;
};
