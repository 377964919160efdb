/*
 * Begins on construction; destruction rolls back unless commit() ran first.
 */
#include "transaction.h"

#include "database.h"

Transaction::Transaction(Database& db) : m_db(db) {
    m_db.begin();
}

Transaction::~Transaction() {
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit() {
    m_db.commit();
    m_done = true;
}
