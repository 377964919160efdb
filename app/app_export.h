/*
 * Exports app symbols: dllexport when building, dllimport when using, otherwise default
 * visibility.
 */
#pragma once

#if defined(_WIN32)
#if defined(ROLLVANE_APP_BUILDING)
#define ROLLVANE_APP_EXPORT __declspec(dllexport)
#else
#define ROLLVANE_APP_EXPORT __declspec(dllimport)
#endif
#else
#define ROLLVANE_APP_EXPORT __attribute__((visibility("default")))
#endif
