#pragma once

#include <QString>

#include "framework/observable.h"

class QLineEdit;

// Ties an editor to a controller's text field in both directions: what the user types is stored in the
// field, and a change the controller makes (clearing a password) shows in the editor at once. The tie
// ends with the editor.
class LineEditBinding {
public:
    static void bind(QLineEdit* editor, Observable<QString>& field);
};
