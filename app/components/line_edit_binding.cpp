/*
 * Keeps a line edit and an observable string equal in both directions, starting from the field's
 * value.
 */
#include "line_edit_binding.h"

#include <QLineEdit>

void LineEditBinding::bind(QLineEdit* editor, Observable<QString>& field) {
    editor->setText(field.value());
    QObject::connect(editor, &QLineEdit::textEdited, &field,
                     [&field](const QString& text) { field.set(text); });
    QObject::connect(&field, &ObservableBase::changed, editor, [editor, &field] {
        // Identical text is skipped, so the user's own edits do not reset the cursor.
        if (editor->text() != field.value()) {
            editor->setText(field.value());
        }
    });
}
