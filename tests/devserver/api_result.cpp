/*
 * Status, a space and at most 400 raw body bytes.
 */
#include "api_result.h"

QByteArray ApiResult::describe() const {
    return QByteArray::number(status) + ' ' + raw.left(400);
}
