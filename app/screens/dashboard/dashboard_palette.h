#pragma once

#include <QColor>

// The colours of the dashboard: the accents of the figures, the open/other distinction of meetings, and
// the neutral tones of cards and text.
class DashboardPalette {
public:
    static inline const QColor navy{0x1E, 0x3A, 0x8A};
    static inline const QColor green{0x16, 0xA3, 0x4A};
    static inline const QColor amber{0xD9, 0x77, 0x06};
    static inline const QColor violet{0x7C, 0x3A, 0xED};
    static inline const QColor skyBlue{0x02, 0x84, 0xC7};
    static inline const QColor slate{0x64, 0x74, 0x8B};

    static inline const QColor openText{0x15, 0x80, 0x3D};
    static inline const QColor openTint{0xDC, 0xFC, 0xE7};
    static inline const QColor otherText{0x47, 0x55, 0x69};
    static inline const QColor otherTint{0xF1, 0xF5, 0xF9};

    static inline const QColor surface{0xFF, 0xFF, 0xFF};
    static inline const QColor hover{0xF8, 0xFA, 0xFC};
    static inline const QColor border{0xE2, 0xE8, 0xF0};
    static inline const QColor borderHover{0xCB, 0xD5, 0xE1};
    static inline const QColor text{0x0F, 0x17, 0x2A};
    static inline const QColor mutedText{0x64, 0x74, 0x8B};
    static inline const QColor lightButton{0xE2, 0xE8, 0xF0};

    // The accent at 12 % opacity, behind an icon in that accent.
    static QColor tint(const QColor& accent) {
        QColor tinted = accent;
        tinted.setAlphaF(0.12f);
        return tinted;
    }
};
