/*
 * Gives the path id at `index`, or 0 when the path captured fewer ids.
 */
#include "request_context.h"

qint64 RequestContext::id(int index) const {
    return index < pathIds.size() ? pathIds.at(index) : 0;
}
