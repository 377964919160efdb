/*
 * Gives every caller the same function-local Platform, created empty on first use.
 */
#include "platform.h"

Platform& Platform::current() {
    static Platform platform;
    return platform;
}
