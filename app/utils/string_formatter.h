#pragma once

#include <QString>

// Normalises personal names before they are sent, and turns backend timestamps into the one display form.
class StringFormatter {
public:
    // Surrounding blanks removed, every run of white space made one blank, and each hyphen-separated piece
    // of a word written with its first letter upper-case and the rest lower-case ("mary-jane" becomes
    // "Mary-Jane"). A blank text gives "".
    static QString capitalizeWords(const QString& text);

    // The timestamp in the local time zone as "5 Mar 2025, 02:07 PM". A time without a zone is taken as
    // UTC, since that is how the backend stores it; a date alone means local midnight. A blank text gives
    // "N/A"; a text that is not a date is returned unchanged.
    static QString formatToLocaleString(const QString& text);
};
